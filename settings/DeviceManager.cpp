#include "DeviceManager.h"

#include <algorithm>
#include <set>

namespace settings {

DeviceManager::DeviceManager(const Locations& locations) : locations_(locations) { m_DeviceArray.reserve(10); }

void DeviceManager::AddDevice(int32_t deviceID) {
  const int last = FindLastDeviceIndex(deviceID);
  if (last != -1) m_DeviceArray[last]->SetNextSameDeviceIndex(GetNumDevice());
  auto item = std::make_unique<DeviceItem>(locations_);
  item->SetDeviceID(deviceID);
  m_DeviceArray.push_back(std::move(item));
}

void DeviceManager::RemoveLastDevice(int32_t deviceID) {
  const int last = FindLastDeviceIndex(deviceID);
  if (last == -1) return;
  m_DeviceArray.erase(m_DeviceArray.begin() + last);
  // The new last item of the model ends its chain; later items moved down by one.
  RelinkAll();
}

void DeviceManager::RemoveAllDevice() { m_DeviceArray.clear(); }

void DeviceManager::RemoveAllDeviceWithID(int32_t deviceID) {
  std::erase_if(m_DeviceArray, [deviceID](const auto& item) { return item->IsSameDevice(deviceID); });
  RelinkAll();
}

void DeviceManager::RemoveDeviceAtIndex(int index) {
  if (index < 0 || index >= GetNumDevice()) return;
  m_DeviceArray.erase(m_DeviceArray.begin() + index);
  RelinkAll();
}

void DeviceManager::SetDeviceList(const std::vector<int32_t>& deviceIDs) {
  std::vector<std::unique_ptr<DeviceItem>> old = std::move(m_DeviceArray);
  m_DeviceArray.clear();
  m_DeviceArray.reserve(std::max<size_t>(10, deviceIDs.size()));
  for (int32_t id : deviceIDs) {
    auto kept = std::find_if(old.begin(), old.end(), [id](const auto& item) { return item && item->IsSameDevice(id); });
    if (kept != old.end()) {
      m_DeviceArray.push_back(std::move(*kept));
    } else {
      auto item = std::make_unique<DeviceItem>(locations_);
      item->SetDeviceID(id);
      m_DeviceArray.push_back(std::move(item));
    }
  }
  RelinkAll();
}

int DeviceManager::GetNumDeviceWithID(int32_t deviceID) const {
  int count = 0;
  for (int i = FindFirstDeviceIndex(deviceID); i != -1 && count < GetNumDevice();
       i = m_DeviceArray[i]->GetNextSampleDeviceIndex())
    ++count;
  return count;
}

int DeviceManager::FindLastDeviceIndex(int32_t deviceID) const {
  for (int i = GetNumDevice() - 1; i >= 0; --i)
    if (m_DeviceArray[i]->IsSameDevice(deviceID)) return i;
  return -1;
}

int DeviceManager::FindNextDeviceIndex(int32_t deviceID, int start) const {
  for (int i = std::max(start, 0); i < GetNumDevice(); ++i)
    if (m_DeviceArray[i]->IsSameDevice(deviceID)) return i;
  return -1;
}

const UIXml* DeviceManager::GetFirstDeviceUIXml(int32_t deviceID) const {
  const int first = FindFirstDeviceIndex(deviceID);
  return first == -1 ? nullptr : &m_DeviceArray[first]->GetDeviceUIXml();
}

const DeviceItem* DeviceManager::GetDeviceAtIndex(int index) const {
  return index < 0 || index >= GetNumDevice() ? nullptr : m_DeviceArray[index].get();
}

void DeviceManager::RelinkAll() {
  std::set<int32_t> ids;
  for (const auto& item : m_DeviceArray) ids.insert(item->GetDeviceID());
  for (int32_t id : ids) ResetDeviceNextIndex(id);
}

void DeviceManager::ResetDeviceNextIndex(int32_t deviceID) {
  int previous = -1;
  for (int i = 0; i < GetNumDevice(); ++i) {
    if (!m_DeviceArray[i]->IsSameDevice(deviceID)) continue;
    if (previous != -1) m_DeviceArray[previous]->SetNextSameDeviceIndex(i);
    previous = i;
  }
  if (previous != -1) m_DeviceArray[previous]->SetNextSameDeviceIndex(-1);
}

}  // namespace settings
