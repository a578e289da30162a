#include "CTabletDevice.h"

#include <span>

#include "AgentGlobals.h"
#include "SettingsProblemLog.h"

CTabletDevice::CTabletDevice(Displays& displays)
    : m_PenXmlManager(std::make_unique<PenXmlManager>()),
      m_BoardXmlManager(std::make_unique<BoardXmlManager>()),
      m_TMouseXmlManager(std::make_unique<TMouseXmlManager>()),
      m_MappingXmlManager(std::make_unique<MappingXmlManager>()),
      m_Mapping(std::make_unique<CMapping>(displays)) {}

CTabletDevice::~CTabletDevice() { RemoveDevice(); }

void CTabletDevice::initData() {
  m_USBDevice.reset();
  m_deviceInterface.reset();
  m_queueInterface.reset();
  m_notification = 0;
  m_vendorID = 0;
  m_productID = 0;
  m_locationID = 0;
  m_PenElement = {};
  m_BoardElement = {};
  m_TMouseElement = {};
  m_CommandElement = {};
  bElementRoutesStale_ = true;
  m_PenRawData = {};
  m_BoardRawData = {};
  m_TMouseRawData = {};
  m_CommandRawData = {};
}

void CTabletDevice::SetElementCookie(ElementRoutes::Kind kind, size_t position, uint32_t cookie) {
  const std::span<uint32_t> table = kind == ElementRoutes::kPen      ? std::span<uint32_t>(m_PenElement)
                                    : kind == ElementRoutes::kBoard  ? std::span<uint32_t>(m_BoardElement)
                                    : kind == ElementRoutes::kTMouse ? std::span<uint32_t>(m_TMouseElement)
                                                                     : std::span<uint32_t>(m_CommandElement);
  if (position >= table.size()) return;
  table[position] = cookie;
  bElementRoutesStale_ = true;
}

bool CTabletDevice::LoadPenXml(const std::string& path, SettingsFile::Status* status) {
  if (path.empty() || !m_PenXmlManager) return false;
  bool ok = m_PenXmlManager->LoadPenXml(path);
  penLoaded_ = penLoaded_ || ok;
  if (status) *status = m_PenXmlManager->UserFileStatus();
  return ok;
}

bool CTabletDevice::LoadBoardXml(const std::string& path, SettingsFile::Status* status) {
  if (path.empty() || !m_BoardXmlManager) return false;
  bool ok = m_BoardXmlManager->LoadBoardXml(path);
  boardLoaded_ = boardLoaded_ || ok;
  if (status) *status = m_BoardXmlManager->UserFileStatus();
  return ok;
}

bool CTabletDevice::LoadTMouseXml(const std::string& path, SettingsFile::Status* status) {
  if (path.empty() || !m_TMouseXmlManager) return false;
  bool ok = m_TMouseXmlManager->LoadTMouseXml(path);
  tmouseLoaded_ = tmouseLoaded_ || ok;
  if (status) *status = m_TMouseXmlManager->UserFileStatus();
  return ok;
}

bool CTabletDevice::LoadMappingXml(const std::string& path, SettingsFile::Status* status) {
  if (path.empty() || !m_MappingXmlManager) return false;
  bool ok = m_MappingXmlManager->LoadMappingXml(path);
  mappingLoaded_ = mappingLoaded_ || ok;
  if (status) *status = m_MappingXmlManager->UserFileStatus();
  return ok;
}

bool CTabletDevice::SaveBoardXml(int32_t strip) {
  if (!m_BoardXmlManager || !boardLoaded_) return false;
  const TouchScrollXml* touch = m_BoardXmlManager->GetBoardXml().GetTouchScrollArray().GetTouchScrollXml(strip);
  if (!touch) return false;
  const int32_t mode = touch->GetTouchScrollModel();
  if (m_BoardXmlManager->SaveTouchScrollModel(strip, mode)) return true;
  if (g_SettingsProblemLog)
    g_SettingsProblemLog->StripModeNotSaved(static_cast<int32_t>(GetDeviceID()), strip, mode,
                                            m_BoardXmlManager->UserFileStatus());
  return false;
}

void CTabletDevice::RemoveDevice() {
  // Stop the queue first so that no callback reaches a half-released device.
  if (m_queueInterface) {
    m_queueInterface->Stop();
    m_queueInterface.reset();
  }
  if (m_deviceInterface) {
    m_deviceInterface->Close();
    m_deviceInterface.reset();
  }
  m_notification = 0;
  if (m_USBDevice) {
    m_USBDevice->Close();
    m_USBDevice.reset();
  }
  m_PenXmlManager.reset();
  m_BoardXmlManager.reset();
  m_TMouseXmlManager.reset();
  m_MappingXmlManager.reset();
  m_Mapping.reset();
  penLoaded_ = boardLoaded_ = tmouseLoaded_ = mappingLoaded_ = false;
  initDeviceState();
  initParseData();
}

CTabletDevice* FindCanUseTabletData() {
  if (!g_Platform) return nullptr;
  for (auto& slot : g_TabletDevice) {
    if (slot) continue;
    slot = std::make_unique<CTabletDevice>(g_Platform->displays);
    return slot.get();
  }
  return nullptr;
}

int FindTabletDataIndex(uint32_t locationID) {
  for (int i = 0; i < kTabletSlots; ++i)
    if (g_TabletDevice[i] && g_TabletDevice[i]->GetLoactionID() == locationID) return i;
  return -1;
}
