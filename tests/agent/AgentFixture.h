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

  // The element tree of the shipped catalogue's devices: one usage page 13 collection
  // holding, per report ID, one usage 0xEE collection of eight one-byte elements.
  // Cookie of kind k (0 pen, 1 board, 2 tablet mouse, 3 command) at position i: 0x100*(k+1)+i.
  static std::vector<HidElement> StandardTree(std::initializer_list<uint32_t> reportIDs = {2, 3, 4, 7}) {
    HidElement top;
    top.usagePage = 0x0D;
    top.usage = 0x05;
    top.cookie = 1;
    uint32_t kind = 0;
    for (uint32_t id : reportIDs) {
      if (id != 0) {
        HidElement collection;
        collection.usagePage = 0xFF00;
        collection.usage = 0xEE;
        collection.cookie = 0x10 + kind;
        for (uint32_t i = 0; i < 8; ++i) {
          HidElement e;
          e.usagePage = 0xFF00;
          e.usage = 0x30 + i;
          e.cookie = 0x100 * (kind + 1) + i;
          e.reportID = id;
          collection.children.push_back(e);
        }
        top.children.push_back(collection);
      }
      ++kind;
    }
    return {top};
  }
  static uint32_t Cookie(int kind, int position) { return 0x100 * (kind + 1) + position; }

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
