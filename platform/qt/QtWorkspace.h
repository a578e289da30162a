#pragma once

#include "Workspace.h"

// Hands a URL to the desktop's handler (QDesktopServices), never to a shell. The string is
// taken exactly as given: one that is not a valid absolute URL opens nothing.
class QtWorkspace : public Workspace {
 public:
  bool OpenURL(const std::string& url) override;
};
