#pragma once

#include <string>

class Clipboard;
class Clock;
class KeyPoster;
class Log;
class ProcessList;
class Workspace;

// Browser actions: searching the selected text (on the web or in the Finder) and the
// add-bookmark shortcut.
class BrowserFunc {
 public:
  BrowserFunc(KeyPoster& keys, Clipboard& clipboard, Clock& clock, Workspace& workspace, ProcessList& processes,
              Log& log);

  // Language and engine keys as stored in the function's parameter; unknown keys do nothing.
  void SmartSearch(const std::string& language, const std::string& engine);
  void AddFavorite();

 private:
  std::string CopySelectionAsQuery();

  KeyPoster& m_Keys;
  Clipboard& m_Clipboard;
  Clock& m_Clock;
  Workspace& m_Workspace;
  ProcessList& m_Processes;
  Log& m_Log;
};
