#pragma once

#include <string>

#include "DesktopFiles.h"

class Clipboard;
class Clock;
class FileManager;
class KeyPoster;
class Log;
class Workspace;

// Browser actions: searching the selected text (on the web or with the desktop's file
// search) and the add-bookmark shortcut.
class BrowserFunc {
 public:
  BrowserFunc(KeyPoster& keys, Clipboard& clipboard, Clock& clock, Workspace& workspace, FileManager& fileManager,
              Log& log, const std::string& homeFolder);

  // Language and engine keys as stored in the function's parameter; unknown keys do nothing.
  void SmartSearch(const std::string& language, const std::string& engine);
  void AddFavorite();

 private:
  // The selected text, cut to the length a search takes.
  std::u16string CopySelection();

  KeyPoster& keys_;
  Clipboard& clipboard_;
  Clock& clock_;
  Workspace& workspace_;
  DesktopFiles files_;
};
