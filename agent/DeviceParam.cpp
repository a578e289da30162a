#include "DeviceParam.h"

#include "CTabletDevice.h"

UsbControlRequest MakeFeatureCommand(const uint8_t (&data)[8]) {
  UsbControlRequest r;
  r.requestType = 0x21;  // class, interface, host to device
  r.request = 9;  // SET_REPORT
  r.value = 0x0305;  // feature report, report ID 5
  r.index = 1;
  r.data.assign(data, data + 8);
  return r;
}

void SetDeviceParam(CTabletDevice* device) {
  if (!device || !device->GetUSBDeviceInterface()) return;
  UsbDevice& usb = *device->GetUSBDeviceInterface();
  static const uint8_t kWorkingMode[8] = {0x05, 0x12, 0x14, 0x11, 0x12, 0x00, 0x00, 0x00};
  usb.ControlRequest(MakeFeatureCommand(kWorkingMode));
  const BoardXml* board = device->GetBoardXml();
  if (!board) return;
  const TouchScrollArray& strips = board->GetTouchScrollArray();
  for (int32_t i = 0; i < strips.GetTouchScrollCount(); ++i) {
    const uint8_t strip[8] = {0x05, 0x13, static_cast<uint8_t>(i + 1),
                              static_cast<uint8_t>(strips.GetTouchScrollXml(i)->GetTouchScrollModel() + 1),
                              0x00, 0x00, 0x00, 0x00};
    usb.ControlRequest(MakeFeatureCommand(strip));
  }
}

void SetDefaultDeviceParam(CTabletDevice* device) {
  if (!device || !device->GetUSBDeviceInterface()) return;
  static const uint8_t kDefaultMode[8] = {0x05, 0x12, 0x10, 0x09, 0x12, 0x00, 0x00, 0x00};
  device->GetUSBDeviceInterface()->ControlRequest(MakeFeatureCommand(kDefaultMode));
}
