#pragma once

#include <string>

// Opens a URL (web address or file URL) with the desktop's handler.
class Workspace {
 public:
  virtual ~Workspace() = default;
  virtual bool OpenURL(const std::string& url) = 0;
};
