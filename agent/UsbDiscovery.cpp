#include "UsbDiscovery.h"

#include <algorithm>
#include <span>

#include "AgentGlobals.h"
#include "AgentLog.h"
#include "CTabletDevice.h"
#include "DeviceMessages.h"
#include "DeviceParam.h"
#include "FunctionGeneral.h"
#include "KernelTabletDocuments.h"
#include "MyFileManager.h"
#include "PenLayout.h"
#include "QueueCallback.h"
#include "SettingsProblemLog.h"
#include "VirtualMouse.h"

namespace {

void ReleaseSlot(CTabletDevice* device) {
  for (auto& slot : g_TabletDevice)
    if (slot.get() == device) slot.reset();
}

// The root key of a per-device document: its name without ".xml".
const char* RootKeyOf(const std::string& name) {
  for (const char* key : {"Pen", "Board", "TMouse", "Mapping"})
    if (name == std::string(key) + ".xml") return key;
  return nullptr;
}

void PrepareProximity(CTabletDevice& device) {
  NXTabletProximityData& p = device.GetDeviceState().proximity;
  p.vendorID = device.GetVendorID();
  p.tabletID = device.GetProductID();
  p.pointerID = 0;
  p.deviceID = device.GetProductID();
  p.systemTabletID = 136;
  p.vendorPointerType = 0x802;
  p.pointerSerialNumber = 1;
  // Sign-extended through int32_t: a device ID of 0x80000001 becomes 0xFFFFFFFF80000001, while one
  // below 0x80000000 is unchanged.
  p.uniqueID = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(device.GetDeviceID())));
  p.capabilityMask = 0x447;
  p.pointerType = 1;
  p.reserved1 = 0;
  device.GetSpecFunctionData().PenPointerType = 1;
  device.SetSendProximityData(true);
  device.SetDelaySetProximityData(5);
}

// Copies the shipped document on first use, then loads the user copy through the device.
// A user copy that is there but cannot be used, or a first-use copy that failed, is logged
// at once; a document with neither copy only when the device is refused for it (not every
// model has every document). cause: why it did not load.
bool LoadDocument(CTabletDevice* device, uint16_t vendorID, uint16_t productID, const char* name,
                  bool (CTabletDevice::*load)(const std::string&, SettingsFile::Status*), std::string* cause) {
  if (!device || !g_Platform) return false;
  const Locations& loc = g_Platform->locations;
  int32_t id = Locations::DeviceId(vendorID, productID);
  std::string user = Locations::FileIn(loc.UserDeviceFolder(id), name);
  const SettingsFile::Status copy =
      MyFileManager::CopyShippedIfMissing(user, Locations::FileIn(loc.ShippedDeviceFolder(id), name), RootKeyOf(name));
  SettingsFile::Status status;
  if ((device->*load)(user, &status)) return true;
  if (cause) *cause = SettingsProblemLog::Cause(status, copy);
  const bool neitherCopy =
      status.problem == SettingsFile::Problem::Missing && copy.problem == SettingsFile::Problem::Missing;
  if (!neitherCopy && g_SettingsProblemLog) {
    g_SettingsProblemLog->DocumentNotLoaded(id, name, status, copy);
  }
  return false;
}

// An empty value counts as not given, so the mapper receives no value instead of an empty name.
std::optional<std::string> Given(const std::string& s) {
  if (s.empty()) return std::nullopt;
  return s;
}

// The mapper takes the mapping document's values screen first, then tablet, then board.
void ConfigureMapper(CMapping& mapping, const MappingXml& doc) {
  mapping.SetScreenParam(Given(doc.GetScreenAreaMode()), doc.GetScreenMonitorIndex());
  mapping.SetTabletParam(Given(doc.GetTabletAreaMode()), Given(doc.GetTabletDirectionMode()), doc.GetTabletSize());
  mapping.SetScreenRegion(doc.GetScreenRegionRect());
  mapping.SetTabletRegion(doc.GetTabletRegionRect());
  mapping.SetBoardTypeParam(Given(doc.GetBoardType()), doc.GetBoardModulatMask(), doc.GetModulatLeftSide(),
                            doc.GetModulatRightSide(), doc.GetModulatTopSide(), doc.GetModulatBottomSide());
}

// A catalogued tablet is taken through its own HID reports only. A tablet the kernel drives
// joins the catalogue on first sight, with documents made for it in the user's folder (those
// already there are kept); its own HID reports are then not taken, and a catalogued tablet's
// kernel nodes are left to the desktop.
bool AdmitTablet(const UsbDeviceInfo& info) {
  const std::optional<KernelTabletFacts> kernel = g_Platform->usb.KernelTablet(info.locationID);
  DeviceListXml& catalogue = g_DeviceXml->GetDeviceListXml();
  const DeviceXml* entry = catalogue.GetDeviceXml(info.vendorID, info.productID);
  if (!kernel) return entry && !entry->IsKernelTablet();
  if (entry && !entry->IsKernelTablet()) {
    LogAbove(7, Log::Sink::System, "vid=%d pid=%d is catalogued: its kernel nodes are left alone", info.vendorID,
             info.productID);
    return false;
  }
  const Locations& loc = g_Platform->locations;
  const int32_t id = Locations::DeviceId(info.vendorID, info.productID);
  const std::string templates = Locations::FileIn(loc.ShippedDatabaseFolder(), "Templates");
  // The user's documents, and the defaults the settings window resets them to.
  if (!KernelTabletDocuments::Generate(*kernel, templates, loc.UserDeviceFolder(id)) ||
      !KernelTabletDocuments::Generate(*kernel, templates, loc.GeneratedDefaultFolder(id)) ||
      !KernelTabletDocuments::GenerateDescription(*kernel, Locations::FileIn(templates, "DeviceUI.xml"),
                                                  loc.GeneratedDeviceUIPath(id)))
    LogAlways(Log::Sink::System, "Tablet \"%s\": its documents could not all be made in %s", kernel->name.c_str(),
              loc.UserDeviceFolder(id).c_str());
  if (!entry) {
    const bool pad = kernel->padButtons > 0 || kernel->strips > 0 || kernel->rings > 0;
    catalogue.AddDevice(PlistDict{{"Name", kernel->name},
                                  {"VendorID", info.vendorID},
                                  {"ProductID", info.productID},
                                  {"PenReportID", KernelTabletFacts::kPenReportID},
                                  {"PenRawDataPos", 1},
                                  {"BoardReportID", pad ? KernelTabletFacts::kBoardReportID : 0},
                                  {"BoardRawDataPos", pad ? 1 : 0},
                                  {"TMouseReportID", kernel->tmouse ? KernelTabletFacts::kTMouseReportID : 0},
                                  {"TMouseRawDataPos", kernel->tmouse ? 1 : 0},
                                  {"CommandReportID", 0},
                                  {"CommandRawDataPos", 0},
                                  {DeviceXml::kKernelTabletKey, true}});
  }
  return true;
}

}  // namespace

void MyUSBDeviceAdd(const UsbDeviceInfo& info) {
  if (!g_Platform || !g_DeviceXml) return;
  std::unique_ptr<UsbDevice> usb = g_Platform->usb.CreateDevice(info.locationID);
  if (!usb) {
    LogAbove(2, Log::Sink::Err, "couldn't create a device interface (%08x)\n", 0u);
    return;
  }
  // Asked before opening, so a refused device is not opened and takes no slot.
  if (!AdmitTablet(info)) return;
  LogAbove(7, Log::Sink::System, "add vid=%d pid=%d", info.vendorID, info.productID);
  if (!usb->Open()) {
    LogAbove(2, Log::Sink::Err, "unable to open device: %08x\n", 0u);
    return;
  }
  CTabletDevice* device = FindCanUseTabletData();
  if (!device) {
    LogAlways(Log::Sink::System, "Tablet vid=0x%04x pid=0x%04x not attached: all %d tablet slots are in use",
              info.vendorID, info.productID, kTabletSlots);
    // The interface still belongs to this function here, so it is closed by hand; the move below
    // hands it to the device.
    usb->Close();
    return;
  }
  device->SetUSBDeviceInterface(std::move(usb));
  device->SetVendorID(info.vendorID);
  device->SetProductID(info.productID);
  device->SetLocationID(info.locationID);
  if (!LoadXml(device, info.vendorID, info.productID)) {
    LogAbove(7, Log::Sink::System, "remove vid=%d pid=%d", info.vendorID, info.productID);
    ReleaseSlot(device);
    return;
  }
  PrepareProximity(*device);
  if (g_VirtualMouse) g_VirtualMouse->AddDevice(device->GetDeviceID(), device->GetLoactionID());
  // Comes last because reports may arrive once the queue has started, and by then the mapper, the
  // proximity data and the virtual mouse must be set up.
  InitHIDDevice(device);
}

void MyUSBDeviceRemove(uint32_t locationID) {
  LogAbove(4, Log::Sink::Err, "Raw device removed.");
  int index = FindTabletDataIndex(locationID);
  LogAbove(4, Log::Sink::Err, "locationid =%d \n", static_cast<int>(locationID));
  if (index < 0) return;
  CTabletDevice* device = g_TabletDevice[index].get();
  // Read now because the removal message needs it after the device is gone.
  uint32_t deviceID = device->GetDeviceID();
  LogAbove(7, Log::Sink::System, "remove vid=%d pid=%d", device->GetVendorID(), device->GetProductID());
  // This runs the pen and tablet-mouse stages on the device, so it has to come before the virtual
  // mouse entry is removed and the slot emptied.
  ReleaseHeldInput(device);
  if (g_VirtualMouse) g_VirtualMouse->RemoveDevice(deviceID, device->GetLoactionID());
  ReleaseAllLockButton();
  g_TabletDevice[index].reset();
  PostDeviceRemoveMessage(deviceID);
}

// Returns -1 only when there is no device or no platform. A result of 1 does not mean that input
// is running: it also covers a missing HID device and a missing queue.
int InitHIDDevice(CTabletDevice* device) {
  if (!device || !g_Platform) return -1;
  std::unique_ptr<HidDevice> hid =
      g_Platform->usb.FindHidDevice(device->GetVendorID(), device->GetProductID(), device->GetLoactionID());
  if (!hid) return 1;  // stays attached, without input and unannounced
  // Comes before StartHIDQueue, which subscribes to the cookies found here.
  GetReportDescriptorElements(*hid, device);
  // The callback holds a plain pointer, so the queue must not outlive the device. Handing the
  // queue to the device below ties the two together.
  std::unique_ptr<HidQueue> queue = StartHIDQueue(*hid, device, [device] { QueueCallback(device); });
  device->SetHIDDeviceInterface(std::move(hid));
  if (!queue) return 1;
  // Until this is set, QueueCallback returns at once and leaves the values in the queue.
  device->SetHIDQueueInterface(std::move(queue));
  SetDeviceParam(device);
  PostDeviceAddMessage(device->GetDeviceID());
  return 1;
}

std::unique_ptr<HidQueue> StartHIDQueue(HidDevice& hid, CTabletDevice* device, std::function<void()> callback) {
  if (!device) return nullptr;
  if (!hid.Open()) LogAbove(4, Log::Sink::Err, "%s (0x%08x)\n", "deviceInterface->open()", 0u);
  std::unique_ptr<HidQueue> queue = hid.AllocQueue();
  if (!queue) {
    LogAbove(4, Log::Sink::Err, "couldn't create a queue interface\n");
    return nullptr;
  }
  if (!queue->Create(100)) LogAbove(4, Log::Sink::Err, "%s (0x%08x)\n", "queueInterface->create()", 0u);
  using Table = std::span<const uint32_t>;
  for (Table table : {Table(device->GetPenElementArray()), Table(device->GetBoardElementArray()),
                      Table(device->GetTMouseElementArray()), Table(device->GetCommandElementArray())})
    for (uint32_t cookie : table)
      if (cookie) queue->AddElement(cookie);
  queue->SetCallback(std::move(callback));
  if (!queue->Start()) LogAbove(4, Log::Sink::Err, "%s (0x%08x)\n", "queueInterface->start()", 0u);
  return queue;
}

bool GetReportDescriptorElements(const HidDevice& hid, CTabletDevice* device) {
  if (!device || !g_DeviceXml) return false;
  const uint16_t v = device->GetVendorID();
  const uint16_t p = device->GetProductID();
  const int32_t ids[4] = {g_DeviceXml->GetPenReportID(v, p), g_DeviceXml->GetBoardReportID(v, p),
                          g_DeviceXml->GetTMouseReportID(v, p), g_DeviceXml->GetCommandReportID(v, p)};
  device->GetPenRawData()[0] = static_cast<uint8_t>(ids[0]);
  device->GetBoardRawData()[0] = static_cast<uint8_t>(ids[1]);
  device->GetTMouseRawData()[0] = static_cast<uint8_t>(ids[2]);
  device->GetCommandRawData()[0] = static_cast<uint8_t>(ids[3]);
  // The position values are asked for as the catalogue allows; decoding does not use them.
  (void)g_DeviceXml->GetPenRawDataPos(v, p);

  const PenXml* penDoc = device->GetPenXml();
  const TMouseXml* tmouseDoc = device->GetTMouseXml();
  // The last position each kind's layout reads: pen, board, tablet mouse, command.
  const size_t last[4] = {PenLastPosition(penDoc ? penDoc->GetRawDataType() : 0), 7,
                          TMouseLastPosition(tmouseDoc ? tmouseDoc->GetRawDataType() : 0), 7};
  const size_t deepest = std::max(last[0], last[2]);
  bool filled = false;
  for (const HidElement& top : hid.Elements()) {
    if (top.usagePage != 0x0D) continue;
    for (const HidElement& child : top.children) {
      if (!child.hasUsage || child.usage != 0xEE) continue;
      for (size_t k = 0; k < child.children.size(); ++k) {
        const HidElement& e = child.children[k];
        if (!e.hasUsage || !e.hasCookie || !e.hasReportID || k > deepest) continue;
        for (int kind = 0; kind < 4; ++kind) {
          if (static_cast<int64_t>(e.reportID) != ids[kind]) continue;
          if (k <= last[kind]) {
            device->SetElementCookie(static_cast<ElementRoutes::Kind>(kind), k, e.cookie);
            filled = true;
          }
          break;
        }
      }
    }
  }
  return filled;
}

bool LoadPenXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID, std::string* cause) {
  LogAbove(5, Log::Sink::System, "load pen xml devicdid =%ld  ",
           static_cast<long>(Locations::DeviceId(vendorID, productID)));
  return LoadDocument(device, vendorID, productID, "Pen.xml", &CTabletDevice::LoadPenXml, cause);
}
bool LoadBoardXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID, std::string* cause) {
  return LoadDocument(device, vendorID, productID, "Board.xml", &CTabletDevice::LoadBoardXml, cause);
}
bool LoadTMouseXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID, std::string* cause) {
  return LoadDocument(device, vendorID, productID, "TMouse.xml", &CTabletDevice::LoadTMouseXml, cause);
}
bool LoadMappingXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID, std::string* cause) {
  return LoadDocument(device, vendorID, productID, "Mapping.xml", &CTabletDevice::LoadMappingXml, cause);
}

// All four documents are tried even after one fails, so that each failure can be logged. A tablet
// needs Mapping.xml and at least one of the other three: Pen and Mapping are enough, while Mapping
// alone or Pen alone is not.
bool LoadXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID) {
  // Why each document did not load: the refusal of the device names the ones it was refused for.
  std::string cause[4];
  bool pen = LoadPenXml(device, vendorID, productID, &cause[0]);
  if (!pen) LogAbove(6, Log::Sink::System, "Can not load PenXml");
  bool board = LoadBoardXml(device, vendorID, productID, &cause[1]);
  if (!board) LogAbove(6, Log::Sink::System, "Can not load BoardXml");
  bool tmouse = LoadTMouseXml(device, vendorID, productID, &cause[2]);
  if (!tmouse) LogAbove(6, Log::Sink::System, "Can not load TMouseXml");
  bool mapping = LoadMappingXml(device, vendorID, productID, &cause[3]);
  if (!mapping) LogAbove(6, Log::Sink::System, "Can not load MappingXml");
  if (!(pen || board || tmouse) || !mapping) {
    std::string why;
    // A failed mapping is reason enough by itself, so the other three causes are listed only when
    // the mapping did load.
    if (!mapping) {
      why = "Mapping.xml did not load: " + cause[3];
    } else {
      why = "none of Pen.xml, Board.xml and TMouse.xml loaded";
      for (int i = 0; i < 3; ++i) why += "; " + cause[i];
    }
    if (g_SettingsProblemLog) g_SettingsProblemLog->DeviceNotAttached(vendorID, productID, why);
  }
  if (!(pen || board || tmouse) || !mapping || !device->GetCMapping() || !device->GetMappingXml()) return false;
  ConfigureMapper(*device->GetCMapping(), *device->GetMappingXml());
  return true;
}
