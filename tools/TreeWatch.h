#pragma once

#include <string>

#include "UniqueFd.h"

// Tells whether anything under a directory tree may have changed since the last call, so that
// a caller can skip walking an unchanged tree. The caller walks the tree after each yes,
// calling Rewatch() first and Watch() for every directory it meets (the root included).
// While any directory could not be watched (missing, out of watches, no inotify) every call
// answers yes.
class TreeWatch {
 public:
  TreeWatch();

  // Drains the pending changes; yes when there were any or when nothing can be known.
  bool Changed();
  // Starts a walk of the tree: what could not be watched before is tried again.
  void Rewatch() { blind_ = !fd_; }
  // Watches one directory of the tree; harmless to repeat.
  void Watch(const std::string& directory);
  // The walk did not reach every directory.
  void Lost() { blind_ = true; }

 private:
  UniqueFd fd_;
  bool blind_ = true;
};
