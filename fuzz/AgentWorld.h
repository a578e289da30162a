#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "AgentGlobals.h"
#include "CTabletDevice.h"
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
#include "FunctionGeneral.h"
#include "TestFolder.h"
#include "VirtualMouse.h"

// The agent on the fake platform over a private copy of the shipped data, with both shipped
// tablets attached, kept for the whole fuzzing process: loading the documents for every
// input would cost more than the input. Between inputs the per-report state is cleared so
// that an input replays alone as it ran. Nothing posted is stored, so memory stays flat.
class AgentWorld {
 public:
  static constexpr uint32_t kLocations[2] = {0x100, 0x200};
  static constexpr uint16_t kProducts[2] = {0x0010, 0x0020};

  AgentWorld()
      : platform_{clock, log, notifications, usb, events, keys, displays, front, system,
                  Locations(root_.File("Applications"), root_.File("home"), root_.File("Resources"))} {
    root_.CopyShippedData();
    events.SetObserver(nullptr, false);
    controller_ = std::make_unique<DIController>(platform_);
    controller_->awakeFromNib();
    for (int i = 0; i < 2; ++i) {
      usb.Plug(UsbDeviceInfo{kLocations[i], 0x1234, kProducts[i], 0x100},
               FakeTabletTree::Build(2, 3, 4, 7));
      CTabletDevice* device = Device(i);
      if (!device || !device->GetBoardXml()) Abort("a shipped tablet did not attach");
      TouchScrollArray& strips = device->GetBoardXml()->GetTouchScrollArray();
      for (int32_t k = 0; k < strips.GetTouchScrollCount(); ++k)
        stripModes_[i].push_back(strips.GetTouchScrollXml(k)->GetTouchScrollModel());
    }
    Forget();
  }
  ~AgentWorld() { controller_.reset(); }

  static CTabletDevice* Device(int i) {
    for (auto& slot : g_TabletDevice)
      if (slot && slot->GetLoactionID() == kLocations[i]) return slot.get();
    return nullptr;
  }

  // Back to the state right after attaching, short of reloading the documents.
  void Reset() {
    front.SetNone();
    g_NowAppIdenfifier.clear();
    g_AppType = 0;
    for (int32_t& v : ScrollValueStatus) v = 0;
    for (int i = 0; i < 2; ++i) {
      CTabletDevice* device = Device(i);
      if (!device) Abort("a tablet went away");
      if (g_VirtualMouse) g_VirtualMouse->ResetButton(device->GetDeviceID(), device->GetLoactionID(), nullptr);
      device->initParseData();
      device->initSpecFuncData();
      device->GetPenRawData().fill(0);
      device->GetBoardRawData().fill(0);
      device->GetTMouseRawData().fill(0);
      device->GetCommandRawData().fill(0);
      device->GetPenRawData()[0] = 2;
      device->GetBoardRawData()[0] = 3;
      device->GetTMouseRawData()[0] = 4;
      device->GetCommandRawData()[0] = 7;
      device->SetPenRelativeStartPoint(false);
      device->SetTMouseRelativeStartPoint(false);
      device->GetPenRelativePtArray().clear();
      device->GetTMouseRelativePtArray().clear();
      device->GetPressureArray().clear();
      device->SetSendProximityData(true);
      device->SetDelaySetProximityData(5);
      if (BoardXml* board = device->GetBoardXml()) {
        TouchScrollArray& strips = board->GetTouchScrollArray();
        for (size_t k = 0; k < stripModes_[i].size(); ++k)
          if (TouchScrollXml* strip = strips.GetTouchScrollXml(static_cast<int32_t>(k)))
            strip->SetTouchScrollModel(stripModes_[i][k]);
      }
    }
    ReleaseAllLockButton();
    if (g_VirtualMouse) g_VirtualMouse->ResetAllDeviceButton();
  }

  // What reports made the agent hold must go with the release the agent does on a reload.
  void CheckReleased() {
    for (int i = 0; i < 2; ++i) {
      CTabletDevice* device = Device(i);
      if (device && g_VirtualMouse)
        g_VirtualMouse->ResetButton(device->GetDeviceID(), device->GetLoactionID(), nullptr);
    }
    ReleaseAllLockButton();
    if (g_VirtualMouse && (g_VirtualMouse->GetAllMouseButton() != 0 || g_VirtualMouse->GetAllModifyKey() != 0))
      Abort("a button or modifier is still held after its device released everything");
  }

  // Drops what the fakes kept of the last input.
  void Forget() {
    log.Clear();
    keys.Clear();
    notifications.ClearPosted();
  }

  [[noreturn]] static void Abort(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }

  TestFolder root_;
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter notifications;
  FakeUsbHost usb;
  FakeEventPoster events;
  FakeKeyPoster keys;
  FakeDisplays displays;
  FakeFrontApplication front;
  FakeSystemEvents system;

 private:
  AgentPlatform platform_;
  std::unique_ptr<DIController> controller_;
  std::vector<int32_t> stripModes_[2];
};
