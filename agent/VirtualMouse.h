#pragma once

#include "EventPoster.h"

// The single event sink of the agent. (Placeholder until event synthesis lands.)
class VirtualMouse {
 public:
  explicit VirtualMouse(EventPoster& poster);
  ~VirtualMouse();

 private:
  EventPoster& poster_;
};
