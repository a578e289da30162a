#pragma once

#include <string>

// The user's file manager and the desktop's own file search, reached over the desktop's
// services (never by typing into a window).
class FileManager {
 public:
  virtual ~FileManager() = default;
  // Shows the folder (a file URL) in the file manager; false when no file manager answers
  // for the desktop's file-manager service.
  virtual bool ShowFolder(const std::string& folderUrl) = 0;
  // Opens the desktop's file search, with the text as its query when there is one; false
  // when the desktop has no file search that can be reached.
  virtual bool OpenFileSearch(const std::string& text) = 0;
};
