#pragma once

#include <string>

class FileManager;
class Log;
class Workspace;

// The file functions on Linux: the user's file manager and the desktop's file search over
// their desktop services, never keys typed into whatever window has the focus.
class DesktopFiles {
 public:
  DesktopFiles(FileManager& fileManager, Workspace& workspace, Log& log, std::string homeFolder);

  // The home folder in the file manager, else through the desktop's handler for folders.
  void ShowHomeFolder();
  // The desktop's own file search with the text as its query (empty: none), else the home
  // folder in the file manager.
  void SearchFiles(const std::string& text);

  const std::string& HomeFolderUrl() const { return homeFolderUrl_; }

 private:
  FileManager& fileManager_;
  Workspace& workspace_;
  Log& log_;
  std::string homeFolderUrl_;
  // Each fall-back is said once: it stays the same for the whole session.
  bool bFolderFallbackLogged_ = false;
  bool bSearchFallbackLogged_ = false;
};
