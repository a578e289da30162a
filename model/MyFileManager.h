#pragma once

#include <string>

#include "SettingsFile.h"

class MyFileManager {
 public:
  // Creates every missing folder of the path, first component first; failures are ignored.
  static void CreateDirectoryRecursive(const std::string& path);
  // A leading "~" becomes the user's home folder ($HOME).
  static std::string ExpandTilde(const std::string& path);
  static bool FileExists(const std::string& path);
  // Whole-file atomic copy of a settings file; false when the source cannot be read or the
  // target written.
  static bool CopyFile(const std::string& from, const std::string& to);
  // First use of a per-user document: when nothing is at the user path (not even a dangling
  // link) and the shipped file exists, create the user folder and copy the shipped file there
  // atomically. The copy is made only of a shipped file that reads as a property-list
  // dictionary (holding a dictionary under rootKey when one is given), so a damaged shipped
  // file or a full disk leaves no per-user file behind. Answers what went wrong, if anything.
  static SettingsFile::Status CopyShippedIfMissing(const std::string& userPath, const std::string& shippedPath,
                                                   const char* rootKey = nullptr);
};
