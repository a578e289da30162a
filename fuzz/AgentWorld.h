#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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
                  Locations::UnderRoot(root_.Path())} {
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
    for (int i = 0; i < 2; ++i)
      for (int d = 0; d < 4; ++d) originals_[i][d] = ReadIfPresent(UserDocumentPath(i, d));
    Forget();
  }
  ~AgentWorld() { controller_.reset(); }

  static constexpr const char* kDocuments[4] = {"Pen", "Board", "TMouse", "Mapping"};
  static uint32_t DeviceID(int i) { return (0x1234u << 16) | kProducts[i]; }
  std::string UserDocumentPath(int tablet, int document) const {
    return root_.File("home/.config/Tavrin/Borvale/Database/" + std::to_string(DeviceID(tablet)) +
                      "/User/" + kDocuments[document] + ".xml");
  }

  // The settings application's "this device changed" message.
  void PostSetDevice(int tablet) {
    notifications.Post(AgentNotificationName("T_NivoCenter_SetDevice"),
                       PlistDict{{"Device", PlistValue(static_cast<int64_t>(DeviceID(tablet)))}});
  }

  // Puts back every user document an input edited (or the agent saved) and reloads the
  // tablets whose documents changed.
  void RestoreDocuments() {
    for (int i = 0; i < 2; ++i) {
      bool changed = false;
      for (int d = 0; d < 4; ++d) {
        const std::string path = UserDocumentPath(i, d);
        if (ReadIfPresent(path) == originals_[i][d]) continue;
        changed = true;
        if (originals_[i][d])
          root_.Write(path.substr(root_.Path().size() + 1), *originals_[i][d]);
        else
          std::filesystem::remove(path);
      }
      if (changed) PostSetDevice(i);
    }
  }

  static std::optional<std::string> ReadIfPresent(const std::string& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    return TestFolder::Read(path);
  }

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

  // One 9-byte step: a step byte, a position mask and bytes 1..7 of a report. Step byte:
  // bit 0 the tablet, bits 2-3 the report kind (pen, board, tablet mouse, command); a high
  // nibble of 15 advances the clock instead, 14 changes the front application, 13 changes
  // the displays. The mask leaves positions out of the wake-up (0 sends all seven).
  void Step(const uint8_t* s) {
    static constexpr const char* kFront[] = {"com.example.Sketch", "com.company.T_NivoCenter", "T_Global", "",
                                             "org.other"};
    const int tablet = s[0] & 1;
    const int kind = (s[0] >> 2) & 3;
    switch (s[0] >> 4) {
      case 15:
        clock.AdvanceBy(s[1] * 0.05);
        return;
      case 14:
        if (s[1] % 6 == 5)
          front.SetNone();
        else
          front.Set(kFront[s[1] % 6], static_cast<uint32_t>(s[2]) << 24 | s[3]);
        clock.AdvanceBy(1.0);
        return;
      case 13:
        displaysChanged_ = true;
        if (s[1] & 1)
          displays.ChangeDisplays({CGRectF{0, 0, 1920, 1080}, CGRectF{1920, 0, static_cast<float>(s[2]) * 8, 900}});
        else
          displays.ChangeDisplays({CGRectF{0, 0, static_cast<float>(s[2]) * 10 + 1, static_cast<float>(s[3]) * 10}});
        return;
      default:
        break;
    }
    std::vector<HidValue> values;
    const uint8_t mask = s[1] == 0 ? 0x7F : s[1];
    for (int position = 1; position <= 7; ++position)
      if (mask & (1 << (position - 1))) values.push_back(HidValue{FakeTabletTree::Cookie(kind, position), s[1 + position]});
    usb.Deliver(kLocations[tablet], values);
  }

  // Lets every timer run out, checks that everything held can be let go, and puts the
  // displays back.
  void EndInput() {
    clock.AdvanceBy(6.0);
    CheckReleased();
    if (displaysChanged_) displays.ChangeDisplays({CGRectF{0, 0, 1920, 1080}});
    displaysChanged_ = false;
    Forget();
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
    usb.ClearRequests();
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
  bool displaysChanged_ = false;
  std::optional<std::string> originals_[2][4];
};
