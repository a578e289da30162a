#pragma once

#include <functional>
#include <vector>

#include "Log.h"
#include "SdBusConnection.h"
#include "SdBusHandles.h"
#include "SdBusNameOwner.h"
#include "SystemEvents.h"

// Wake from sleep as logind announces it: PrepareForSleep(false) on the system bus, heard only
// from the owner of org.freedesktop.login1, on the program's own loop. Without a bus this logs
// once and never fires.
class LogindSystemEvents : public SystemEvents {
 public:
  // The connection (the system bus) must outlive this object.
  LogindSystemEvents(Log& log, SdBusConnection& bus);
  ~LogindSystemEvents() override;
  LogindSystemEvents(const LogindSystemEvents&) = delete;
  LogindSystemEvents& operator=(const LogindSystemEvents&) = delete;

  void OnWake(std::function<void()> handler) override;

 private:
  void OnPrepareForSleep(sd_bus_message* message);

  SdBusNameOwner login_;
  SdBusSlot match_;
  std::vector<std::function<void()>> handlers_;
};
