#pragma once

#include <string>

class MyFileManager {
 public:
  // Creates every missing folder of the path, first component first; failures are ignored.
  static void CreateDirectoryRecursive(const std::string& path);
  // A leading "~" becomes the user's home folder ($HOME).
  static std::string ExpandTilde(const std::string& path);
  static bool FileExists(const std::string& path);
  // Whole-file copy; false when the source cannot be read or the target written.
  static bool CopyFile(const std::string& from, const std::string& to);
  // First use of a per-user document: when the user copy is missing and the shipped one
  // exists, create the user folder and copy the shipped file there. Failures are silent.
  static void CopyShippedIfMissing(const std::string& userPath, const std::string& shippedPath);
};
