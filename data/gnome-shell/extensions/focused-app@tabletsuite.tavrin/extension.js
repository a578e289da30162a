// GNOME Shell tells no other client which window has the focus; the tablet driver agent
// needs the focused application to pick its per-application profile. This extension exports,
// on GNOME Shell's own session-bus name (org.gnome.Shell), read-only:
//   /org/tavrin/TabletSuite/FocusedApp  org.tavrin.TabletSuite.FocusedApp
//     GetFocusedApp() -> (s)        the focused application's id, "" when nothing has the focus
//     signal FocusedAppChanged(s)   the same id, whenever it changes
// The id is the desktop entry id without ".desktop" ("org.gimp.GIMP"); for a window of no
// installed application, its GTK application id or its class (a Wayland window's app_id).
import GLib from 'gi://GLib';
import Gio from 'gi://Gio';
import Shell from 'gi://Shell';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const PATH = '/org/tavrin/TabletSuite/FocusedApp';
const INTERFACE = `
<node>
  <interface name="org.tavrin.TabletSuite.FocusedApp">
    <method name="GetFocusedApp">
      <arg type="s" direction="out" name="appId"/>
    </method>
    <signal name="FocusedAppChanged">
      <arg type="s" name="appId"/>
    </signal>
  </interface>
</node>`;

function focusedAppId() {
    const window = global.display.focus_window;
    if (!window)
        return '';
    const app = Shell.WindowTracker.get_default().get_window_app(window);
    if (app && !app.is_window_backed()) {
        const id = app.get_id();
        if (id)
            return id.endsWith('.desktop') ? id.slice(0, -'.desktop'.length) : id;
    }
    return window.get_gtk_application_id() || window.get_wm_class() || '';
}

export default class FocusedAppExtension extends Extension {
    enable() {
        this._current = focusedAppId();
        this._exported = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this);
        this._exported.export(Gio.DBus.session, PATH);
        this._focusChanged = global.display.connect('notify::focus-window', () => this._update());
    }

    disable() {
        global.display.disconnect(this._focusChanged);
        this._focusChanged = 0;
        // The agent stops using what it was told last.
        this._current = '';
        this._exported.emit_signal('FocusedAppChanged', new GLib.Variant('(s)', ['']));
        this._exported.unexport();
        this._exported = null;
    }

    GetFocusedApp() {
        return this._current;
    }

    _update() {
        const id = focusedAppId();
        if (id === this._current)
            return;
        this._current = id;
        this._exported.emit_signal('FocusedAppChanged', new GLib.Variant('(s)', [id]));
    }
}
