#include "FunctionGeneral.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "AgentGlobals.h"
#include "AgentLog.h"
#include "CTabletDevice.h"
#include "DIController.h"
#include "FunctionCatalogue.h"
#include "FunctionParam.h"
#include "FunctionXml.h"
#include "VirtualMouse.h"

namespace {

struct ClickButton {
  std::string_view name;
  uint8_t mouseButton;
};
constexpr ClickButton kClickButtons[] = {
    {"Button1", 0x01}, {"Button2", 0x02}, {"Button3", 0x04}, {"Button4", 0x08}, {"Button5", 0x10},
};
constexpr uint8_t kLeftButton = 0x01;

// A plain step scrolls one line; a wheel passes its level as the amount.
struct ScrollDirection {
  std::string_view name;
  int vertical;    // sign of the vertical amount, 0 for none
  int horizontal;  // sign of the horizontal amount
};
constexpr ScrollDirection kScrollDirections[] = {
    {"ScrollUp", 1, 0},
    {"ScrollDown", -1, 0},
    {"ScrollLeft", 0, 1},
    {"ScrollRight", 0, -1},
};

// The scroll event carries 16-bit amounts: larger ones saturate instead of wrapping
// round to the opposite direction.
int16_t ScrollAmount(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

bool IsPress(const TagButtonEventData* event) { return event->bPress; }

// Whether any device still holds a click lock after a change by this device.
void RecomputeClickLock(uint32_t deviceID, uint32_t locationID) {
  g_bSetMouseButton1Lock = g_VirtualMouse->HaveLockButton(deviceID, locationID);
}

void ReleaseClickLock(uint32_t deviceID, uint32_t locationID) {
  g_VirtualMouse->RemoveAllMouseLockButton();
  RecomputeClickLock(deviceID, locationID);
}

void PostKey(uint16_t key, bool down) {
  if (g_Platform) g_Platform->keys.PostKey(key, down);
}

// The user information of a notification posted on a press, built in place in a dictionary
// kept for the process: once a message of its kind went out, a press allocates nothing.
// A post that comes back into the agent while one is delivered builds a dictionary of its own.
class MessageBuffer {
 public:
  template <class Fill>
  void Post(const std::string& name, Fill fill) {
    if (busy_) {
      PlistDict own;
      fill(own);
      g_Platform->notifications.Post(name, own);
      return;
    }
    busy_ = true;
    fill(info_);
    g_Platform->notifications.Post(name, info_);
    busy_ = false;
  }

 private:
  PlistDict info_;
  bool busy_ = false;
};

// Hands a function, given as its dictionary, to the function manager.
void PostFunctionMessage(const PlistDict& function) {
  if (g_FuncMsgName.empty() || !g_Platform) {
    LogAbove(5, Log::Sink::System, "can not post function message");
    return;
  }
  static MessageBuffer message;
  message.Post(g_FuncMsgName, [&function](PlistDict& info) {
    PlistValue& slot = info["Function"];
    if (!slot.AsDict()) slot = PlistValue(PlistDict{});
    plist::AssignInPlace(*slot.AsDict(), function);
  });
}

void PostFunctionMessage(FunctionXml& function) { PostFunctionMessage(function.GetFuncDic()); }

// Presses and releases mouse button 1 the given number of times.
void Clicks(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, uint32_t modifiers, int count) {
  for (int i = 0; i < count; ++i) {
    g_VirtualMouse->AddButton(deviceID, locationID, event->ButtonType, event->ButtonIndex, kLeftButton, modifiers,
                              event->pDeviceState, 0);
    g_VirtualMouse->RemoveButton(deviceID, locationID, event->ButtonType, event->ButtonIndex, event->pDeviceState);
  }
}

// The mean of the recent raw pressures without the newest, which the press itself may
// already have changed.
int32_t PressureBeforePress(CTabletDevice* device) {
  const CTabletDevice::PressureHistory& history = device->GetPressureArray();
  const size_t n = history.size();
  if (n < 2) return device->GetParseData().Pen.Pressure;
  int64_t sum = 0;
  for (size_t i = 0; i + 1 < n; ++i) sum += history[i];
  return static_cast<int32_t>(sum / static_cast<int64_t>(n - 1));
}

}  // namespace

void FunctionGeneral(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function,
                     CTabletDevice* device, bool bAllowPress) {
  if (!event || !function) return;
  const std::string& group = function->GetFuncGroup();
  if (group.empty()) return;

  // Any other function releases the click lock first, even a press that is dropped below.
  if (IsPress(event) && g_bSetMouseButton1Lock && group != "Click" && g_VirtualMouse)
    ReleaseClickLock(deviceID, locationID);

  if (!bAllowPress && IsPress(event)) return;

  if (group == "T_SET")
    FuncTCompanyGroup(deviceID, locationID, event, function);
  else if (group == "Click")
    FuncClickGroup(deviceID, locationID, event, function);
  else if (group == "Scroll")
    FuncScrollGroup(deviceID, locationID, event, function);
  else if (group == "Scroll2")
    FuncScroll2Group(deviceID, locationID, event, function);
  else if (group == "Pen")
    FuncPenGroup(deviceID, locationID, event, function, device);
  else
    FuncAnotherGroup(deviceID, locationID, event, function);
}

void FuncTCompanyGroup(uint32_t deviceID, uint32_t, const TagButtonEventData* event, FunctionXml* function) {
  if (!IsPress(event) || function->GetFuncName() != "PostButtonMessage" || !g_Platform) return;
  // The full name is made again only when the prefix changed.
  static std::string prefix, name;
  if (name.empty() || prefix != g_PreMainWord) {
    prefix = g_PreMainWord;
    name = AgentNotificationName("T_Interface_Button_Push");
  }
  static MessageBuffer message;
  message.Post(name, [&](PlistDict& info) {
    info["DeviceID"] = PlistValue(static_cast<int>(static_cast<int32_t>(deviceID)));
    info["Index"] = PlistValue(event->ButtonIndex);
    plist::WriteString(info, "Type", event->ButtonType);
    info["Value"] = PlistValue(0);
  });
}

void FuncClickGroup(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function) {
  const std::string& name = function->GetFuncName();
  if (name.empty() || event->ButtonType.empty() || !g_VirtualMouse) return;
  const uint32_t modifiers = FunctionParam::ClickModifierMask(function->GetFuncParam1());

  for (const ClickButton& button : kClickButtons) {
    if (name != button.name) continue;
    if (IsPress(event)) {
      g_VirtualMouse->AddButton(deviceID, locationID, event->ButtonType, event->ButtonIndex, button.mouseButton,
                                modifiers, event->pDeviceState, 0);
      // After the press, so that "Button1" keeps mouse button 1 down through the change.
      if (g_bSetMouseButton1Lock) ReleaseClickLock(deviceID, locationID);
    } else {
      g_VirtualMouse->RemoveButton(deviceID, locationID, event->ButtonType, event->ButtonIndex, event->pDeviceState);
    }
    return;
  }

  if (!IsPress(event)) return;
  if (name == "DoubleClick" || name == "TripleClick") {
    if (g_bSetMouseButton1Lock) ReleaseClickLock(deviceID, locationID);
    Clicks(deviceID, locationID, event, modifiers, name == "DoubleClick" ? 2 : 3);
  } else if (name == "ClickLock") {
    if (!g_bSetMouseButton1Lock) {
      g_VirtualMouse->SetLockButton(deviceID, locationID, event->ButtonType, event->ButtonIndex, kLeftButton,
                                    modifiers, event->pDeviceState);
      RecomputeClickLock(deviceID, locationID);
    } else {
      ReleaseClickLock(deviceID, locationID);
    }
  }
}

void FuncScrollGroup(uint32_t, uint32_t, const TagButtonEventData* event, FunctionXml* function) {
  if (!IsPress(event) || !g_VirtualMouse) return;
  const std::string& name = function->GetFuncName();
  for (const ScrollDirection& direction : kScrollDirections) {
    if (name != direction.name) continue;
    int64_t amount = event->Value1;
    if (amount < 0) amount = -amount;
    if (amount == 0) amount = 1;
    g_VirtualMouse->PostMouseScrollEvent(ScrollAmount(direction.vertical * amount),
                                         ScrollAmount(direction.horizontal * amount));
    return;
  }
}

void FuncScroll2Group(uint32_t, uint32_t, const TagButtonEventData* event, FunctionXml* function) {
  if (!IsPress(event)) return;
  const std::string& name = function->GetFuncName();
  if (name.empty()) return;
  const int32_t v1 = event->Value1;
  const int32_t v2 = event->Value2;

  if (const Scroll2Forward* forward = FunctionCatalogue::FindScroll2Forward(name)) {
    // The translated function's dictionary, as a function record would write it.
    static PlistDict translated;
    plist::WriteString(translated, "Group", v1 > 0 ? forward->positiveGroup : forward->otherGroup);
    plist::WriteString(translated, "Name", v1 > 0 ? forward->positiveName : forward->otherName);
    plist::WriteString(translated, "Param1", "");
    plist::WriteString(translated, "Param2", "");
    PostFunctionMessage(translated);
    return;
  }

  if (!g_VirtualMouse) return;
  if (name == "ScrollUpDown") {
    if (v1 != 0) g_VirtualMouse->PostMouseScrollEvent(ScrollAmount(v1), 0);
  } else if (name == "ScrollLeftRight") {
    if (v1 != 0) g_VirtualMouse->PostMouseScrollEvent(0, ScrollAmount(v1));
  } else if (name == "Scroll8Way") {
    if (v1 != 0 || v2 != 0) g_VirtualMouse->PostMouseScrollEvent(ScrollAmount(v1), ScrollAmount(v2));
  }
}

void FuncPenGroup(uint32_t, uint32_t, const TagButtonEventData* event, FunctionXml* function, CTabletDevice* device) {
  const std::string& name = function->GetFuncName();
  if (name.empty() || !device) return;
  TagSpecFunctionData& special = device->GetSpecFunctionData();

  if (name == "PressureHold") {
    if (IsPress(event)) {
      special.bPressureHold = 1;
      special.HoldPressure = PressureBeforePress(device);
      special.PressureHoldButtonIndex = event->ButtonIndex;
      special.PressureHoldButtonType.assign(event->ButtonType);
    } else {
      special.bPressureHold = 0;
      special.PressureHoldButtonIndex = 0;
    }
  } else if (name == "PenEraser") {
    if (!IsPress(event)) return;
    special.bPenChangeEraserMode = 1;
    special.PenPointerType = special.PenPointerType == 1 ? 3 : 1;
  } else if (name == "ModeSwitch") {
    if (!IsPress(event)) return;
    if (event->Source == 3)
      special.bChangeTMouseMode = !special.bChangeTMouseMode;
    else
      special.bChangePenMode = !special.bChangePenMode;
  }
}

void FuncAnotherGroup(uint32_t, uint32_t, const TagButtonEventData* event, FunctionXml* function) {
  if (function->GetFuncGroup().empty() || function->GetFuncName().empty()) return;

  if (function->GetFuncGroup() == "System" && function->GetFuncName() == "SwitchApp") {
    if (IsPress(event)) {
      g_bSetLockButton = true;
      PostKey(kSwitchAppHeldKey, true);
      PostKey(kSwitchAppTabKey, true);
      PostKey(kSwitchAppTabKey, false);
    } else {
      PostKey(kSwitchAppHeldKey, false);
    }
    return;
  }

  if (IsPress(event)) PostFunctionMessage(*function);
}

void ReleaseAllLockButton() {
  if (g_bSetLockButton) {
    g_bSetLockButton = false;
    PostKey(kSwitchAppHeldKey, false);
  }
  if (g_bSetMouseButton1Lock) {
    g_bSetMouseButton1Lock = false;
    if (g_VirtualMouse) g_VirtualMouse->RemoveAllMouseLockButton();
  }
}
