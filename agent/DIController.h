#pragma once

#include <cstdint>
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

  // Device IDs whose reload is pending, in the order first asked for.
  const std::vector<uint32_t>& PendingReloads() const { return pendingReloads_; }

  bool TimerRunning() const { return m_CheckAppTimer != 0; }

 private:
  AgentPlatform& platform_;
  Clock::TimerId m_CheckAppTimer = 0;
  std::vector<Notifications::ObserverId> observers_;
  bool terminated_ = false;

  // A burst of requests for one device is served by one reload: requests are collected until
  // the loop is next free, then each device named is reloaded once.
  void ReloadPendingDevices();
  void StopReloadTimer();
  std::vector<uint32_t> pendingReloads_;
  Clock::TimerId reloadTimer_ = 0;
};

// "%@_%@" of the prefix and a base name; the base name alone without a prefix.
std::string AgentNotificationName(const std::string& baseName);
