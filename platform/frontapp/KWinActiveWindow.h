#pragma once

#include <string>

#include "ActiveWindow.h"
#include "Clock.h"
#include "Log.h"
#include "RateLimitedLog.h"
#include "SdBusConnection.h"
#include "SdBusHandles.h"
#include "SdBusNameOwner.h"
#include "SdBusPendingCalls.h"

// The active window of KWin (KDE Plasma), which tells no client which window is active:
// a small KWin script, loaded through KWin's scripting interface on the session bus
// (org.kde.KWin /Scripting org.kde.kwin.Scripting: loadScript(s path, s plugin) -> (i),
// start(), unloadScript(s plugin) -> (b)), calls back on every activation, and once at once,
// with the active window's desktop file name, resource class and resource name (three
// strings, empty for no window):
//   <our unique name> kPath kInterface.WindowActivated(s, s, s)
// Calls from anyone but the owner of org.kde.KWin are refused. The script is unloaded again
// when this object goes. Works with the scripting of Plasma 5 and 6.
// The callback arrives on the program's own loop (an sd-bus connection, no reader thread), so
// a peer flooding it while the loop is busy only delays KWin's next report.
// A KWin that restarts gets the script again through calls whose answers come back on the
// event loop, which never waits for KWin then; until its first report no application is in
// front. What a restart or a refusal writes to the log is rate-limited, as anybody on the bus
// can take and drop KWin's name.
class KWinActiveWindow : public ActiveWindow {
 public:
  static constexpr const char* kService = "org.kde.KWin";
  static constexpr const char* kPath = "/org/tavrin/TabletSuite/ActiveWindow";
  static constexpr const char* kInterface = "org.tavrin.TabletSuite.ActiveWindow";
  static constexpr const char* kPluginName = "tabletsuite-active-window";
  static constexpr size_t kMaxName = 1024;

  // clock: the rate of log lines. The connection must outlive this object.
  KWinActiveWindow(Log& log, Clock& clock, SdBusConnection& bus);
  ~KWinActiveWindow() override;
  KWinActiveWindow(const KWinActiveWindow&) = delete;
  KWinActiveWindow& operator=(const KWinActiveWindow&) = delete;

  // Loads and starts the script, waiting for KWin's answers (at start-up, before the program's
  // loop runs); false, with the reason, when KWin is not there or does not take the script.
  bool Start(std::string& why);
  bool Current(ActiveWindowNames& names) override;

  // The script that calls back the given bus name.
  static std::string ScriptText(const std::string& receiver);

 private:
  // A file KWin reads the script from, removed with this object.
  struct ScriptFile {
    ~ScriptFile();
    bool Write(const std::string& text, std::string& why);
    std::string path;
  };

  bool LoadScript(std::string& why);
  // The same without waiting, for the KWin of this owner; the outcome is logged.
  void LoadScriptLater(const std::string& owner);
  // Makes a call of KWin's scripting: a, the plugin name, and b, a path, when given.
  SdBusMessage Scripting(const char* method, bool withPath);
  // Sends a scripting call; then(answer) runs on the loop unless a newer KWin came meanwhile.
  void CallLater(const char* method, bool withPath, SdBusPendingCalls::Then then);
  int OnCall(sd_bus_message* call, sd_bus_error* error);
  void OnKWinOwnerChanged(const std::string& newOwner);

  RateLimitedLog restarts_;
  SdBusConnection& bus_;
  ScriptFile script_;
  SdBusNameOwner kwin_;
  SdBusSlot object_;
  SdBusPendingCalls pending_;  // dropped when KWin changes: an older one's answers do not count
  bool loaded_ = false;
  bool known_ = false;
  ActiveWindowNames names_;
};
