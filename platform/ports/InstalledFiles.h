#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The files of an installation, named relative to its prefix ("bin/T_PenBridge"). Nothing
// outside the prefix is reached: no symbolic link is followed on the way, and no "..".
class InstalledFiles {
 public:
  virtual ~InstalledFiles() = default;
  // The text of a regular file of at most maxBytes; nothing for anything else.
  virtual std::optional<std::string> Read(const std::string& relative, size_t maxBytes) = 0;
  // Removes one file or symbolic link (the link itself); no for a folder or what is not there.
  virtual bool Remove(const std::string& relative) = 0;
  // Removes the folder and every folder below it that is, or becomes, empty.
  virtual void RemoveEmptyFolders(const std::string& relative) = 0;
};
