#pragma once

#include <string>

#include "Log.h"
#include "SdBusConnection.h"
#include "SdBusPendingCalls.h"
#include "SystemProcess.h"

// Shut-down, restart and sleep through systemd-logind on the system bus:
//   "shut" -> org.freedesktop.login1.Manager.PowerOff(false)
//   "rest" -> Reboot(false)
//   "slep" -> Suspend(false)
// (false: never ask the user for a password; a session that may not do it is refused.)
// The request goes out without waiting for the answer, so the event loop never stalls on
// logind; a refusal that comes back later is logged.
class LogindSystemProcess : public SystemProcess {
 public:
  // The classic codes: the system process cannot be reached; the request is not one of the three.
  static constexpr int kErrorNoSystemProcess = -600;
  static constexpr int kErrorUnknownRequest = -1708;

  // The connection (the system bus) must outlive this object.
  LogindSystemProcess(Log& log, SdBusConnection& bus);
  ~LogindSystemProcess() override;
  LogindSystemProcess(const LogindSystemProcess&) = delete;
  LogindSystemProcess& operator=(const LogindSystemProcess&) = delete;

  // 0 once the request is on the bus; no bus or an unknown request: one log line and an error.
  int Send(const std::string& eventId) override;

 private:
  Log& log_;
  SdBusConnection& bus_;
  SdBusPendingCalls pending_;
};
