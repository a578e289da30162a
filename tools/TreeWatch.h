#pragma once

#include <string>

#include "UniqueFd.h"

// Tells whether anything under a directory tree may have changed since the last call, so that
// a caller can skip walking an unchanged tree. Directories are watched as the caller reports
// them; while the root itself is not watched (missing, or inotify unavailable) every call
// answers yes.
class TreeWatch {
 public:
  explicit TreeWatch(std::string root);

  // Drains the pending changes; yes when there were any or when nothing can be known.
  bool Changed();
  // Watches one directory of the tree (the root included); harmless to repeat.
  void Watch(const std::string& directory);

 private:
  std::string root_;
  UniqueFd fd_;
  int rootWatch_ = -1;
};
