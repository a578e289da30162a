#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AgentGlobals.h"
#include "DIController.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeEventPoster.h"
#include "FakeFrontApplication.h"
#include "FakeKeyPoster.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakeSystemEvents.h"
#include "FakeUsbHost.h"
#include "TestFolder.h"

// The agent on the fake platform over a private copy of the shipped data.
class AgentFixture : public ::testing::Test {
 protected:
  AgentFixture() { root.CopyShippedData(); }

  AgentPlatform& Platform() {
    if (!platform) {
      platform = std::make_unique<AgentPlatform>(AgentPlatform{
          clock, log, notifications, usb, events, keys, displays, front, system,
          Locations(root.File("Applications"), root.File("home"), root.File("Resources"))});
    }
    return *platform;
  }
  // Creates the controller and runs its start-up.
  DIController& Start() {
    controller = std::make_unique<DIController>(Platform());
    controller->awakeFromNib();
    return *controller;
  }
  void TearDown() override { controller.reset(); }

  void SetDebugLevel(int level) {
    root.Write("Applications/Tavrin/Borvale/Debug.xml",
               PlistText("<dict><key>InterfaceDebugLevel</key><integer>" + std::to_string(level) +
                         "</integer></dict>"));
  }

  TestFolder root;
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter notifications;
  FakeUsbHost usb;
  FakeEventPoster events;
  FakeKeyPoster keys;
  FakeDisplays displays;
  FakeFrontApplication front;
  FakeSystemEvents system;
  std::unique_ptr<AgentPlatform> platform;
  std::unique_ptr<DIController> controller;
};
