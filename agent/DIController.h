#pragma once

#include <string>
#include <vector>

#include "AgentPlatform.h"
#include "Clock.h"
#include "Notifications.h"
#include "PlistValue.h"

// The agent's one controller: sets up the process-wide state, starts discovery and the
// application timer, and shuts everything down in order.
class DIController {
 public:
  explicit DIController(AgentPlatform& platform);  // init
  ~DIController();  // dealloc

  void awakeFromNib();
  void CheckDebug();
  void LoadDeviceList();
  void StartTimer();
  void StopTimer();
  bool InitUSBDevice();
  void TimerCheckAppFunction();
  void receiveWakeNote(const std::string& name);
  void ScreenParameterChange();
  void GetAllDeviceMsgFunc(const PlistDict& userInfo);
  void GetSetDeviceMsgFunc(const PlistDict& userInfo);
  void applicationWillTerminate();

  bool TimerRunning() const { return m_CheckAppTimer != 0; }

 private:
  AgentPlatform& platform_;
  Clock::TimerId m_CheckAppTimer = 0;
  std::vector<Notifications::ObserverId> observers_;
  bool terminated_ = false;
};

// "%@_%@" of the prefix and a base name; the base name alone without a prefix.
std::string AgentNotificationName(const std::string& baseName);
