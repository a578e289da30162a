#include "DIController.h"

#include "AgentGlobals.h"
#include "AgentLog.h"
#include "CTabletDevice.h"
#include "DebugXml.h"
#include "DeviceParam.h"
#include "FunctionGeneral.h"
#include "ParsePenData.h"
#include "SettingsProblemLog.h"
#include "UIInfo.h"
#include "UsbDiscovery.h"
#include "VirtualMouse.h"

std::string AgentNotificationName(const std::string& baseName) {
  if (g_PreMainWord.empty()) return baseName;
  return g_PreMainWord + "_" + baseName;
}

DIController::DIController(AgentPlatform& platform) : platform_(platform) {
  g_Platform = &platform_;
  g_nDebugLevel = 0;
  g_DeviceXml = std::make_unique<DeviceXmlManager>();
  g_VirtualMouse = std::make_unique<VirtualMouse>(platform_.events);
  g_SettingsProblemLog = std::make_unique<SettingsProblemLog>(platform_.log, platform_.clock);
  g_bSetLockButton = false;
  g_bSetMouseButton1Lock = false;
  g_NowAppIdenfifier.clear();
  g_AppType = 0;
  for (int32_t& v : ScrollValueStatus) v = 0;

  UIInfo names;
  names.Load(platform_.locations.UIInfoPath());
  g_Company = names.Company();
  g_Project = names.Project();
  platform_.locations.SetNames(g_Company, g_Project);
  g_PreMainWord = g_Company + "_" + g_Project;
  g_FuncMsgName = AgentNotificationName("Func_Action");
}

void DIController::awakeFromNib() {
  CheckDebug();
  LoadDeviceList();
  StartTimer();
  InitUSBDevice();
  platform_.system.OnWake([this] { receiveWakeNote("NSWorkspaceDidWakeNotification"); });
  platform_.displays.OnChange([this] { ScreenParameterChange(); });
  observers_.push_back(platform_.notifications.Observe(
      AgentNotificationName("T_NivoCenter_GetAllDevices"),
      [this](const std::string&, const PlistDict& info) { GetAllDeviceMsgFunc(info); }));
  observers_.push_back(platform_.notifications.Observe(
      AgentNotificationName("T_NivoCenter_SetDevice"),
      [this](const std::string&, const PlistDict& info) { GetSetDeviceMsgFunc(info); }));
}

void DIController::CheckDebug() {
  DebugXml debug;
  debug.Load(platform_.locations.DebugPath());
  g_nDebugLevel = debug.GetInterfaceDebugLevel();
}

void DIController::LoadDeviceList() {
  if (g_DeviceXml) g_DeviceXml->LoadDeviceXml(platform_.locations.DeviceListPath());
}

void DIController::StartTimer() {
  StopTimer();
  m_CheckAppTimer = platform_.clock.StartTimer(1.0, true, [this] { TimerCheckAppFunction(); });
}

void DIController::StopTimer() {
  if (m_CheckAppTimer == 0) return;
  platform_.clock.StopTimer(m_CheckAppTimer);
  m_CheckAppTimer = 0;
  LogAbove(6, Log::Sink::System, "stop timer");
}

bool DIController::InitUSBDevice() {
  return platform_.usb.Start([](const UsbDeviceInfo& info) { MyUSBDeviceAdd(info); },
                             [](uint32_t location) { MyUSBDeviceRemove(location); });
}

void DIController::TimerCheckAppFunction() {
  std::string identifier;
  uint32_t type = 0;
  bool changed = false;
  if (!platform_.front.Current(identifier, type)) {
    if (!platform_.front.NoneInFront()) {
      LogAbove(4, Log::Sink::System, "GetFrontProcess error");
      return;
    }
    // No application in front: back to the state before the first tick, in which every stage
    // takes the global profile, rather than acting with the last application's.
    changed = !g_NowAppIdenfifier.empty() || g_AppType != 0;
    g_NowAppIdenfifier.clear();
    g_AppType = 0;
  } else if (!identifier.empty() && identifier != g_NowAppIdenfifier) {
    // (A bundle without an identifier keeps the last identifier and updates only the type.)
    g_NowAppIdenfifier = identifier;
    changed = true;
  }
  if (type != g_AppType) {
    g_AppType = type;
    changed = true;
  }
  CountAllDeviceDelaySetProximity();
  // The newly active application has to see the pen come into proximity.
  if (changed) SetAllDeviceSendProximity();
}

void DIController::receiveWakeNote(const std::string& name) {
  LogAbove(5, Log::Sink::System, "receiveSleepNote: %s", name.c_str());
  for (auto& device : g_TabletDevice)
    if (device) SetDeviceParam(device.get());
}

void DIController::ScreenParameterChange() {
  LogAbove(4, Log::Sink::System, "screenParameter change");
  for (auto& device : g_TabletDevice) {
    if (!device || !device->GetCMapping()) continue;
    CMapping& mapping = *device->GetCMapping();
    mapping.ComputeScreenParameter();
    mapping.CheckScreenRegion();
    mapping.ComputeParameter();
  }
}

void DIController::GetAllDeviceMsgFunc(const PlistDict&) {
  LogAbove(7, Log::Sink::System, "Get All Device message");
  PlistArray ids;
  for (auto& device : g_TabletDevice)
    if (device) ids.emplace_back(static_cast<int32_t>(device->GetDeviceID()));
  if (ids.empty()) return;
  PlistDict info;
  info.emplace("DeviceArray", PlistValue(std::move(ids)));
  platform_.notifications.Post(AgentNotificationName("T_Interface_Reply_DeviceInfo"), info);
}

void DIController::GetSetDeviceMsgFunc(const PlistDict& userInfo) {
  LogAbove(7, Log::Sink::System, "Get  Device set funct xml message ");
  auto it = userInfo.find("Device");
  if (it == userInfo.end()) return;
  const uint32_t id = static_cast<uint32_t>(it->second.IntValue());
  LogAbove(7, Log::Sink::System, "Reload Device deviceid=%ld ", static_cast<long>(static_cast<int32_t>(id)));
  if (terminated_) return;
  bool attached = false;
  for (auto& slot : g_TabletDevice) attached = attached || (slot && slot->GetDeviceID() == id);
  if (!attached) return;
  for (uint32_t pending : pendingReloads_)
    if (pending == id) return;
  pendingReloads_.push_back(id);
  if (reloadTimer_ == 0) reloadTimer_ = platform_.clock.StartTimer(0, false, [this] { ReloadPendingDevices(); });
}

void DIController::ReloadPendingDevices() {
  reloadTimer_ = 0;
  const std::vector<uint32_t> ids = std::move(pendingReloads_);
  pendingReloads_.clear();
  for (uint32_t id : ids) {
    for (auto& slot : g_TabletDevice) {
      CTabletDevice* device = slot.get();
      if (!device || device->GetDeviceID() != id) continue;
      LogAbove(7, Log::Sink::System, "Reload Device Xml vid=0x%x pid=0x%x ", device->GetVendorID(),
               device->GetProductID());
      if (g_VirtualMouse) g_VirtualMouse->ResetButton(id, device->GetLoactionID(), nullptr);
      ReleaseAllLockButton();
      device->initSpecFuncData();
      LoadXml(device, device->GetVendorID(), device->GetProductID());
      SetDeviceParam(device);
    }
  }
}

void DIController::StopReloadTimer() {
  if (reloadTimer_ != 0) platform_.clock.StopTimer(reloadTimer_);
  reloadTimer_ = 0;
  pendingReloads_.clear();
}

void DIController::applicationWillTerminate() {
  if (terminated_) return;
  terminated_ = true;
  // The devices go back to their defaults; a pending reload would undo that.
  StopReloadTimer();
  g_VirtualMouse.reset();
  ReleaseAllLockButton();
  for (auto& device : g_TabletDevice)
    if (device) SetDefaultDeviceParam(device.get());
}

DIController::~DIController() {
  StopTimer();
  StopReloadTimer();
  for (auto id : observers_) platform_.notifications.RemoveObserver(id);
  observers_.clear();
  platform_.usb.Stop();
  g_DeviceXml.reset();
  g_VirtualMouse.reset();
  ReleaseAllLockButton();
  for (auto& device : g_TabletDevice) device.reset();
  g_NowAppIdenfifier.clear();
  g_AppType = 0;
  g_nDebugLevel = 0;
  g_Company.clear();
  g_Project.clear();
  g_FuncMsgName.clear();
  g_PreMainWord.clear();
  g_SettingsProblemLog.reset();
  g_Platform = nullptr;
}
