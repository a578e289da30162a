#pragma once

#include <string>

// Opens a URL (web address or file URL) with the desktop's handler. The URL is handed over
// as it is, as one argument: never through a shell or a command line built from it.
class Workspace {
 public:
  virtual ~Workspace() = default;
  virtual bool OpenURL(const std::string& url) = 0;
};
