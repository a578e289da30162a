// The same extension as focused-app@tabletsuite.tavrin, in the format GNOME Shell 43 and 44
// load (imports.*, init() answering an object with enable() and disable()); GNOME 45 loads
// only ES modules and one folder holds one format, so each format has its own uuid. Keep the
// two in step: the same bus interface, the same id for the same window.
//   /org/tavrin/TabletSuite/FocusedApp  org.tavrin.TabletSuite.FocusedApp (on org.gnome.Shell)
//     GetFocusedApp() -> (s)        the focused application's id, "" when nothing has the focus
//     signal FocusedAppChanged(s)   the same id, whenever it changes
'use strict';

const {GLib, Gio, Shell} = imports.gi;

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

class FocusedAppExtension {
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

/* exported init */
function init() {
    return new FocusedAppExtension();
}
