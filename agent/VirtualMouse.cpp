#include "VirtualMouse.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace nx;

namespace {

constexpr uint32_t kOptionSetFlags = 1;
constexpr uint32_t kOptionMoveCursor = 2;

template <typename Record>
void CopyTabletRecord(PostedEvent& event, const Record& record) {
  static_assert(sizeof(Record) <= sizeof(event.tablet));
  std::memcpy(event.tablet.data(), &record, sizeof(Record));
}

int16_t TruncateToShort(float value) {
  if (std::isnan(value)) return 0;
  // Inside the range the conversion itself truncates: no separate rounding step.
  if (!(value > -32768.0f)) return -32768;
  if (value >= 32767.0f) return 32767;
  return static_cast<int16_t>(value);
}

}  // namespace

VirtualMouse::VirtualMouse(EventPoster& poster) : eventPoster_(poster) {
  m_DeviceItemArray.reserve(5);
  OpenEventDriver();
}

VirtualMouse::~VirtualMouse() {
  m_DeviceItemArray.clear();
  // Nothing may stay held down after the agent is gone.
  ButtonNormalAction(0, 0, nullptr);
  m_PreviousModifyKey = 0;
  m_PreviousMouseButton = 0;
  RemoveEventDriver();
}

void VirtualMouse::OpenEventDriver() {
  if (m_eventDriver) RemoveEventDriver();
  m_eventDriver = eventPoster_.Connect();
}

void VirtualMouse::RemoveEventDriver() {
  if (m_eventDriver) eventPoster_.Disconnect();
  m_eventDriver = false;
}

void VirtualMouse::AddDevice(uint32_t deviceID, uint32_t locationID) {
  if (FindDevice(deviceID, locationID) != -1) return;
  m_DeviceItemArray.emplace_back().SetDeviceParam(deviceID, locationID);
}

void VirtualMouse::RemoveDevice(uint32_t deviceID, uint32_t locationID) {
  const int32_t index = FindDevice(deviceID, locationID);
  if (index == -1) return;
  m_DeviceItemArray.erase(m_DeviceItemArray.begin() + index);
  Remerge(nullptr);
}

int32_t VirtualMouse::FindDevice(uint32_t deviceID, uint32_t locationID) const {
  for (size_t i = 0; i < m_DeviceItemArray.size(); ++i)
    if (m_DeviceItemArray[i].IsSameDevice(deviceID, locationID)) return static_cast<int32_t>(i);
  return -1;
}

const DeviceItem* VirtualMouse::GetDevice(uint32_t deviceID, uint32_t locationID) const {
  const int32_t index = FindDevice(deviceID, locationID);
  return index == -1 ? nullptr : &m_DeviceItemArray[index];
}

void VirtualMouse::AddButton(uint32_t deviceID, uint32_t locationID, std::string_view buttonType,
                             int32_t buttonIndex, uint8_t mouseButton, uint32_t modifyKey,
                             const MyDeviceState* state, int32_t buttonFlag) {
  if (buttonType.empty()) return;
  int32_t index = FindDevice(deviceID, locationID);
  if (index == -1) {
    AddDevice(deviceID, locationID);
    index = FindDevice(deviceID, locationID);
  }
  m_DeviceItemArray[index].AddButton(buttonType, buttonIndex, mouseButton, modifyKey, buttonFlag);
  Remerge(state);
}

void VirtualMouse::RemoveButton(uint32_t deviceID, uint32_t locationID, std::string_view buttonType,
                                int32_t buttonIndex, const MyDeviceState* state) {
  const int32_t index = FindDevice(deviceID, locationID);
  if (index == -1) return;
  m_DeviceItemArray[index].RemoveButton(buttonType, buttonIndex);
  Remerge(state);
}

void VirtualMouse::SetLockButton(uint32_t deviceID, uint32_t locationID, std::string_view buttonType,
                                 int32_t buttonIndex, uint8_t mouseButton, uint32_t modifyKey,
                                 const MyDeviceState* state) {
  const DeviceItem* device = GetDevice(deviceID, locationID);
  if (device && device->FindButton(buttonType, buttonIndex) != -1)
    RemoveButton(deviceID, locationID, buttonType, buttonIndex, state);
  else
    AddButton(deviceID, locationID, buttonType, buttonIndex, mouseButton, modifyKey, state, 1);
}

bool VirtualMouse::HaveLockButton(uint32_t deviceID, uint32_t locationID) const {
  const DeviceItem* device = GetDevice(deviceID, locationID);
  return device && device->HaveButtonLock();
}

void VirtualMouse::RemoveAllMouseLockButton() {
  for (DeviceItem& device : m_DeviceItemArray)
    for (int32_t index = device.FindLockButton(); index != -1; index = device.FindLockButton())
      device.RemoveButtonAtIndex(index);
  Remerge(nullptr);
}

void VirtualMouse::ResetButton(uint32_t deviceID, uint32_t locationID, const MyDeviceState* state) {
  const int32_t index = FindDevice(deviceID, locationID);
  if (index == -1) return;
  m_DeviceItemArray[index].RemoveAllButtons();
  Remerge(state);
}

void VirtualMouse::ResetAllDeviceButton() {
  for (DeviceItem& device : m_DeviceItemArray) device.RemoveAllButtons();
  Remerge(nullptr);
}

uint8_t VirtualMouse::GetAllMouseButton() const {
  uint8_t total = 0;
  for (const DeviceItem& device : m_DeviceItemArray) total |= device.GetTotalMouseButton();
  return total;
}

uint32_t VirtualMouse::GetAllModifyKey() const {
  uint32_t total = 0;
  for (const DeviceItem& device : m_DeviceItemArray) total |= device.GetTotalModifyKey();
  return total;
}

IOGPoint VirtualMouse::GetCurrentPoint() const {
  float x = 0, y = 0;
  eventPoster_.CurrentPoint(x, y);
  return {TruncateToShort(x), TruncateToShort(y)};
}

void VirtualMouse::Remerge(const MyDeviceState* state) {
  const uint8_t mouseButton = GetAllMouseButton();
  const uint32_t modifyKey = GetAllModifyKey();
  ButtonNormalAction(mouseButton, modifyKey, state);
  m_PreviousModifyKey = modifyKey;
  m_PreviousMouseButton = mouseButton;
}

void VirtualMouse::ButtonNormalAction(uint8_t mouseButton, uint32_t modifyKey, const MyDeviceState* state) {
  const IOGPoint point = GetCurrentPoint();
  const int16_t subtype = state ? kSubtypeTabletPoint : kSubtypeMouse;
  const uint8_t changed = mouseButton ^ m_PreviousMouseButton;

  if (modifyKey != m_PreviousModifyKey) PostModifyKeyEvent(modifyKey);
  if (changed & 0x01) PostNXEvent(mouseButton & 0x01 ? kLeftMouseDown : kLeftMouseUp, subtype, point, state, 0);
  if (changed & 0x02) PostNXEvent(mouseButton & 0x02 ? kRightMouseDown : kRightMouseUp, subtype, point, state, 0);
  for (int32_t bit = 2; bit < 8; ++bit) {
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    if (changed & mask) PostNXEvent(mouseButton & mask ? kOtherMouseDown : kOtherMouseUp, subtype, point, state, bit);
  }
}

void VirtualMouse::AbsoluteMove(IOGPoint position, const MyDeviceState* state, int16_t subtype) {
  uint32_t type = kMouseMoved;
  if (m_PreviousMouseButton & 0x01)
    type = kLeftMouseDragged;
  else if (m_PreviousMouseButton & 0x02)
    type = kRightMouseDragged;
  PostNXEvent(type, subtype, position, state, 0);
}

void VirtualMouse::RelativeMove(IOGPoint offset, const MyDeviceState* state, int16_t subtype) {
  IOGPoint position = GetCurrentPoint();
  position.x = static_cast<int16_t>(position.x + offset.x);
  position.y = static_cast<int16_t>(position.y + offset.y);
  AbsoluteMove(position, state, subtype);
}

void VirtualMouse::PostNXEvent(uint32_t type, int16_t subtype, IOGPoint position, const MyDeviceState* state,
                               int32_t buttonNumber) {
  if (!m_eventDriver) return;

  PostedEvent event;
  event.type = type;
  event.subtype = subtype;
  event.x = position.x;
  event.y = position.y;
  switch (type) {
    case kOtherMouseDown:
    case kOtherMouseUp:
      event.buttonNumber = buttonNumber;
      break;
    case kMouseMoved:
    case kLeftMouseDragged:
    case kRightMouseDragged:
      if (m_point.x == kPointUnset) m_point = position;
      event.dx = static_cast<int32_t>(position.x) - m_point.x;
      event.dy = static_cast<int32_t>(position.y) - m_point.y;
      m_point = position;
      break;
    default:
      break;
  }
  if (state && subtype == kSubtypeTabletPoint) CopyTabletRecord(event, state->tabletPoint);
  if (state && subtype == kSubtypeTabletProximity) CopyTabletRecord(event, state->proximity);
  event.options = kOptionMoveCursor;
  eventPoster_.Post(event);

  if (subtype != kSubtypeTabletProximity) return;
  PostedEvent proximity;
  proximity.type = kTabletProximity;
  proximity.x = position.x;
  proximity.y = position.y;
  if (state) CopyTabletRecord(proximity, state->proximity);
  eventPoster_.Post(proximity);
}

void VirtualMouse::PostModifyKeyEvent(uint32_t modifyKey) {
  if (!m_eventDriver) return;
  const IOGPoint point = GetCurrentPoint();
  PostedEvent event;
  event.type = kFlagsChanged;
  event.x = point.x;
  event.y = point.y;
  event.flags = modifyKey;
  event.options = kOptionSetFlags;
  eventPoster_.Post(event);
}

void VirtualMouse::PostMouseScrollEvent(int16_t vertical, int16_t horizontal) {
  if (!m_eventDriver) return;
  const IOGPoint point = GetCurrentPoint();
  PostedEvent event;
  event.type = kScrollWheel;
  event.x = point.x;
  event.y = point.y;
  event.scroll[0] = vertical;
  event.scroll[1] = horizontal;
  eventPoster_.Post(event);
}
