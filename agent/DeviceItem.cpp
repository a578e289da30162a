#include "agent/DeviceItem.h"

#include <algorithm>

DeviceItem::DeviceItem() { m_ButtonItemArray.reserve(5); }

void DeviceItem::SetDeviceParam(uint32_t deviceID, uint32_t locationID) {
  m_DeviceID = deviceID;
  m_locationID = locationID;
}

int32_t DeviceItem::FindButton(std::string_view buttonType, int32_t buttonIndex) const {
  if (buttonType.empty()) return -1;
  for (int32_t i = 0; i < nButtonCount_; ++i)
    if (m_ButtonItemArray[i].IsButton(buttonType, buttonIndex)) return i;
  return -1;
}

int32_t DeviceItem::FindLockButton() const {
  for (int32_t i = 0; i < nButtonCount_; ++i)
    if (m_ButtonItemArray[i].IsLock()) return i;
  return -1;
}

void DeviceItem::AddButton(std::string_view buttonType, int32_t buttonIndex, uint8_t mouseButton,
                           uint32_t modifyKey, int32_t buttonFlag) {
  if (buttonType.empty()) return;
  int32_t index = FindButton(buttonType, buttonIndex);
  if (index == -1) {
    if (nButtonCount_ == static_cast<int32_t>(m_ButtonItemArray.size())) m_ButtonItemArray.emplace_back();
    index = nButtonCount_++;
  }
  m_ButtonItemArray[index].SetParam(buttonType, buttonIndex, mouseButton, modifyKey, buttonFlag);
}

void DeviceItem::RemoveButton(std::string_view buttonType, int32_t buttonIndex) {
  RemoveButtonAtIndex(FindButton(buttonType, buttonIndex));
}

void DeviceItem::RemoveButtonAtIndex(int32_t index) {
  if (index < 0 || index >= nButtonCount_) return;
  auto first = m_ButtonItemArray.begin();
  std::rotate(first + index, first + index + 1, first + nButtonCount_);
  --nButtonCount_;
}

const ButtonItem* DeviceItem::GetButton(std::string_view buttonType, int32_t buttonIndex) const {
  const int32_t index = FindButton(buttonType, buttonIndex);
  return index == -1 ? nullptr : &m_ButtonItemArray[index];
}

uint8_t DeviceItem::GetTotalMouseButton() const {
  uint8_t total = 0;
  for (int32_t i = 0; i < nButtonCount_; ++i) total |= m_ButtonItemArray[i].GetMouseButton();
  return total;
}

uint32_t DeviceItem::GetTotalModifyKey() const {
  uint32_t total = 0;
  for (int32_t i = 0; i < nButtonCount_; ++i) total |= m_ButtonItemArray[i].GetModifyKey();
  return total;
}
