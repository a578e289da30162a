#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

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
#include "FakeTabletTree.h"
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
          Locations::UnderRoot(root.Path())});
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

  // The standard element tree of a catalogued device (see FakeTabletTree).
  static std::vector<HidElement> StandardTree(std::vector<uint32_t> ids = {2, 3, 4, 7}) {
    return FakeTabletTree::Build(ids[0], ids[1], ids[2], ids[3]);
  }
  static uint32_t Cookie(int kind, int position) { return FakeTabletTree::Cookie(kind, position); }

  void Plug(uint32_t location, uint16_t product = 0x0010, bool hid = true) {
    usb.Plug(UsbDeviceInfo{location, 0x1234, product, 0x100},
             hid ? std::optional<std::vector<HidElement>>(StandardTree()) : std::nullopt);
  }
  // One report of a kind: bytes 1..7 as queued values of positions 1..7, one wake-up.
  void Report(uint32_t location, int kind, std::vector<uint8_t> bytes) {
    std::vector<HidValue> values;
    for (size_t i = 0; i < bytes.size(); ++i) values.push_back({Cookie(kind, static_cast<int>(i) + 1), bytes[i]});
    usb.Deliver(location, values);
  }
  int AttachedCount() const {
    int n = 0;
    for (const auto& d : g_TabletDevice) n += d ? 1 : 0;
    return n;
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
