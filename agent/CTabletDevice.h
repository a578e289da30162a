#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "BoardXmlManager.h"
#include "CMapping.h"
#include "ElementRoutes.h"
#include "FixedRing.h"
#include "MappingXmlManager.h"
#include "MyDeviceState.h"
#include "PenXmlManager.h"
#include "TMouseXmlManager.h"
#include "TagDeviceParseData.h"
#include "TagSpecFunctionData.h"
#include "UsbHost.h"

class Displays;

// One attached tablet: its platform handles, element tables, raw report buffers, decoded
// reports, documents and mapper.
class CTabletDevice {
 public:
  using ElementTable = ElementRoutes::Table;
  // The pen's 24-bit layout reads bytes up to 11: its table and buffer have room for them.
  // Byte 0 of every buffer holds the report ID.
  static constexpr int kPenBytes = 14;
  static_assert(kPenBytes == ElementRoutes::kPenPositions);
  using PenElementTable = ElementRoutes::PenTable;
  using PenRawBuffer = std::array<uint8_t, kPenBytes>;
  // The tablet mouse's 24-bit layout reads bytes up to 9.
  static constexpr int kTMouseBytes = 10;
  static_assert(kTMouseBytes == ElementRoutes::kTMousePositions);
  using TMouseElementTable = ElementRoutes::TMouseTable;
  using TMouseRawBuffer = std::array<uint8_t, kTMouseBytes>;
  using RawBuffer = std::array<uint8_t, 8>;
  using PointHistory = FixedRing<MyPoint, 3>;
  using PressureHistory = FixedRing<int32_t, 11>;

  explicit CTabletDevice(Displays& displays);
  ~CTabletDevice();
  CTabletDevice(const CTabletDevice&) = delete;
  CTabletDevice& operator=(const CTabletDevice&) = delete;

  void initData();
  void initDeviceState() { m_DeviceState = MyDeviceState{}; }
  void initParseData() { m_ParseData = TagDeviceParseData{}; }
  void initSpecFuncData() { m_SpecFuncData = TagSpecFunctionData{}; }

  UsbDevice* GetUSBDeviceInterface() const { return m_USBDevice.get(); }
  void SetUSBDeviceInterface(std::unique_ptr<UsbDevice> device) { m_USBDevice = std::move(device); }
  HidDevice* GetHIDDeviceInterface() const { return m_deviceInterface.get(); }
  void SetHIDDeviceInterface(std::unique_ptr<HidDevice> device) { m_deviceInterface = std::move(device); }
  HidQueue* GetHIDQueueIntterface() const { return m_queueInterface.get(); }
  void SetHIDQueueInterface(std::unique_ptr<HidQueue> queue) { m_queueInterface = std::move(queue); }
  uint32_t GetNotification() const { return m_notification; }
  void SetNotification(uint32_t notification) { m_notification = notification; }

  const PenElementTable& GetPenElementArray() const { return m_PenElement; }
  const ElementTable& GetBoardElementArray() const { return m_BoardElement; }
  const TMouseElementTable& GetTMouseElementArray() const { return m_TMouseElement; }
  const ElementTable& GetCommandElementArray() const { return m_CommandElement; }
  // Position 0 of every table is the report ID; a position beyond the kind's table is ignored.
  void SetElementCookie(ElementRoutes::Kind kind, size_t position, uint32_t cookie);
  PenRawBuffer& GetPenRawData() { return m_PenRawData; }
  RawBuffer& GetBoardRawData() { return m_BoardRawData; }
  TMouseRawBuffer& GetTMouseRawData() { return m_TMouseRawData; }
  RawBuffer& GetCommandRawData() { return m_CommandRawData; }
  // The element tables turned into routes for intake; see ElementRoutes. Rebuilt only after
  // a table was written, so that intake does not compare the tables on every report.
  ElementRoutes& GetElementRoutes() {
    if (bElementRoutesStale_) {
      elementRoutes_.Refresh(m_PenElement, m_BoardElement, m_TMouseElement, m_CommandElement);
      bElementRoutesStale_ = false;
    }
    return elementRoutes_;
  }

  MyDeviceState& GetDeviceState() { return m_DeviceState; }
  TagDeviceParseData& GetParseData() { return m_ParseData; }
  TagSpecFunctionData& GetSpecFunctionData() { return m_SpecFuncData; }

  uint16_t GetVendorID() const { return m_vendorID; }
  void SetVendorID(uint16_t id) { m_vendorID = id; }
  uint16_t GetProductID() const { return m_productID; }
  void SetProductID(uint16_t id) { m_productID = id; }
  uint32_t GetDeviceID() const { return (static_cast<uint32_t>(m_vendorID) << 16) | m_productID; }
  uint32_t GetLoactionID() const { return m_locationID; }
  void SetLocationID(uint32_t id) { m_locationID = id; }

  bool IsSendProximityData() const { return m_bSendProximityData; }
  void SetSendProximityData(bool send) { m_bSendProximityData = send; }
  int32_t GetDelaySetProximityData() const { return m_nDelaySetProximityData; }
  void SetDelaySetProximityData(int32_t ticks) { m_nDelaySetProximityData = ticks; }

  PointHistory& GetPenRelativePtArray() { return m_pPenRelativePointArray; }
  PointHistory& GetTMouseRelativePtArray() { return m_pTMouseRelativePointArray; }
  CGPointF GetPenReleativePoint() const { return m_PenPointForRelative; }
  void SetPenReleativePoint(CGPointF pt) { m_PenPointForRelative = pt; }
  CGPointF GetTMouseReleativePoint() const { return m_TMousePointForRelative; }
  void SetTMouseReleativePoint(CGPointF pt) { m_TMousePointForRelative = pt; }
  bool IsPenRelativeStartPoint() const { return m_bPenRelativeStartPoint; }
  void SetPenRelativeStartPoint(bool valid) { m_bPenRelativeStartPoint = valid; }
  bool IsTMouseRelativeStartPoint() const { return m_bTMouseRelativeStartPoint; }
  void SetTMouseRelativeStartPoint(bool valid) { m_bTMouseRelativeStartPoint = valid; }
  double GetPenRelativeMoveTime() const { return m_PenRelativeMoveTime; }
  void SetPenRelativeMoveTime(double t) { m_PenRelativeMoveTime = t; }
  double GetTMouseRelativeMoveTime() const { return m_TMouseRelativeMoveTime; }
  void SetTMouseRelativeMoveTime(double t) { m_TMouseRelativeMoveTime = t; }
  PressureHistory& GetPressureArray() { return m_pPressureArray; }

  // The loaded document of each kind; nullptr until a load of it succeeded.
  PenXml* GetPenXml() { return penLoaded_ ? &m_PenXmlManager->GetPenXml() : nullptr; }
  BoardXml* GetBoardXml() { return boardLoaded_ ? &m_BoardXmlManager->GetBoardXml() : nullptr; }
  TMouseXml* GetTMouseXml() { return tmouseLoaded_ ? &m_TMouseXmlManager->GetTMouseXml() : nullptr; }
  MappingXml* GetMappingXml() { return mappingLoaded_ ? &m_MappingXmlManager->GetMappingXml() : nullptr; }
  // A failed load tells why in status, when given.
  bool LoadPenXml(const std::string& path, SettingsFile::Status* status = nullptr);
  bool LoadBoardXml(const std::string& path, SettingsFile::Status* status = nullptr);
  bool LoadTMouseXml(const std::string& path, SettingsFile::Status* status = nullptr);
  bool LoadMappingXml(const std::string& path, SettingsFile::Status* status = nullptr);
  CMapping* GetCMapping() { return m_Mapping.get(); }
  // Writes the strip's mode into "Board.xml" as it is on disk now; the rest of the file stays.
  bool SaveBoardXml(int32_t strip);

  // Releases the platform handles, documents and mapper.
  void RemoveDevice();

 private:
  std::unique_ptr<UsbDevice> m_USBDevice;
  std::unique_ptr<HidDevice> m_deviceInterface;
  std::unique_ptr<HidQueue> m_queueInterface;
  uint32_t m_notification = 0;
  uint16_t m_vendorID = 0;
  uint16_t m_productID = 0;
  uint32_t m_locationID = 0;
  bool m_bSendProximityData = false;
  int32_t m_nDelaySetProximityData = -1;
  PenElementTable m_PenElement{};
  ElementTable m_BoardElement{};
  TMouseElementTable m_TMouseElement{};
  ElementTable m_CommandElement{};
  PenRawBuffer m_PenRawData{};
  RawBuffer m_BoardRawData{};
  TMouseRawBuffer m_TMouseRawData{};
  RawBuffer m_CommandRawData{};
  ElementRoutes elementRoutes_;
  bool bElementRoutesStale_ = true;
  MyDeviceState m_DeviceState;
  TagDeviceParseData m_ParseData;
  TagSpecFunctionData m_SpecFuncData;
  std::unique_ptr<PenXmlManager> m_PenXmlManager;
  std::unique_ptr<BoardXmlManager> m_BoardXmlManager;
  std::unique_ptr<TMouseXmlManager> m_TMouseXmlManager;
  std::unique_ptr<MappingXmlManager> m_MappingXmlManager;
  std::unique_ptr<CMapping> m_Mapping;
  PointHistory m_pPenRelativePointArray;
  PointHistory m_pTMouseRelativePointArray;
  CGPointF m_PenPointForRelative;
  CGPointF m_TMousePointForRelative;
  bool m_bPenRelativeStartPoint = false;
  bool m_bTMouseRelativeStartPoint = false;
  double m_PenRelativeMoveTime = 0.0;
  double m_TMouseRelativeMoveTime = 0.0;
  PressureHistory m_pPressureArray;
  bool penLoaded_ = false;
  bool boardLoaded_ = false;
  bool tmouseLoaded_ = false;
  bool mappingLoaded_ = false;
};

// The device table.
CTabletDevice* FindCanUseTabletData();
int FindTabletDataIndex(uint32_t locationID);
