#include "UdevUsbHost.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "HidReportDescriptorParser.h"
#include "UsbLocationID.h"

namespace {

constexpr size_t kMaxDescriptorBytes = HID_MAX_DESCRIPTOR_SIZE;
// Monitor events handled per wake-up at most; the rest wait for the next one.
constexpr int kMaxEventsPerWake = 256;
constexpr unsigned kBusUsb = 0x03;

uint32_t Attribute(udev_device* device, const char* name, int base) {
  const char* text = udev_device_get_sysattr_value(device, name);
  return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, base)) : 0;
}

std::string Text(const char* text) { return text ? text : ""; }

// The report descriptor of one HID interface: sysfs needs no rights on the node; the ioctl
// is the fallback.
std::vector<uint8_t> ReadReportDescriptor(const std::string& hidSyspath, const std::string& devnode) {
  std::vector<uint8_t> bytes;
  if (!hidSyspath.empty()) {
    std::ifstream file(hidSyspath + "/report_descriptor", std::ios::binary);
    if (file) {
      bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      if (bytes.size() > kMaxDescriptorBytes) bytes.resize(kMaxDescriptorBytes);
      if (!bytes.empty()) return bytes;
    }
  }
  UniqueFd fd(::open(devnode.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  int size = 0;
  if (!fd || ::ioctl(fd.Get(), HIDIOCGRDESCSIZE, &size) < 0 || size <= 0) return {};
  hidraw_report_descriptor descriptor{};
  descriptor.size = static_cast<uint32_t>(std::min<size_t>(static_cast<size_t>(size), kMaxDescriptorBytes));
  if (::ioctl(fd.Get(), HIDIOCGRDESC, &descriptor) < 0) return {};
  return std::vector<uint8_t>(descriptor.value, descriptor.value + descriptor.size);
}

}  // namespace

UdevUsbHost::UdevUsbHost(FdWatcher& watcher, Log& log) : watcher_(watcher), log_(log) {}

UdevUsbHost::~UdevUsbHost() { Stop(); }

bool UdevUsbHost::Start(std::function<void(const UsbDeviceInfo&)> onArrived,
                        std::function<void(uint32_t locationID)> onRemoved) {
  Stop();
  if (!udev_) udev_.reset(udev_new());
  if (!udev_) {
    log_.Write(Log::Sink::System, "udev is not available: no USB tablet will be seen");
    return false;
  }
  onArrived_ = std::move(onArrived);
  onRemoved_ = std::move(onRemoved);

  // Watch before looking, so that nothing plugged in between is missed.
  monitor_.reset(udev_monitor_new_from_netlink(udev_.get(), "udev"));
  if (monitor_ && udev_monitor_filter_add_match_subsystem_devtype(monitor_.get(), "usb", "usb_device") >= 0 &&
      udev_monitor_filter_add_match_subsystem_devtype(monitor_.get(), "hidraw", nullptr) >= 0 &&
      udev_monitor_filter_add_match_subsystem_devtype(monitor_.get(), "input", nullptr) >= 0 &&
      udev_monitor_enable_receiving(monitor_.get()) >= 0) {
    monitorFd_ = udev_monitor_get_fd(monitor_.get());
    if (!watcher_.Watch(monitorFd_, [this] { OnMonitorReadable(); })) monitorFd_ = -1;
  }
  if (monitorFd_ < 0) {
    monitor_.reset();
    log_.Write(Log::Sink::System, "cannot watch udev for USB arrivals: only tablets present now will be seen");
  }

  std::vector<std::string> present;
  UdevEnumeratePtr usb(udev_enumerate_new(udev_.get()));
  if (usb && udev_enumerate_add_match_subsystem(usb.get(), "usb") >= 0 &&
      udev_enumerate_add_match_property(usb.get(), "DEVTYPE", "usb_device") >= 0 &&
      udev_enumerate_scan_devices(usb.get()) >= 0) {
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(usb.get())) {
      UdevDevicePtr device(udev_device_new_from_syspath(udev_.get(), udev_list_entry_get_name(entry)));
      if (!device) continue;
      Known& known = Remember(device.get());
      known.bound = udev_device_get_driver(device.get()) != nullptr;
      present.push_back(Text(udev_device_get_syspath(device.get())));
    }
  }
  UdevEnumeratePtr hidraw(udev_enumerate_new(udev_.get()));
  if (hidraw && udev_enumerate_add_match_subsystem(hidraw.get(), "hidraw") >= 0 &&
      udev_enumerate_scan_devices(hidraw.get()) >= 0) {
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(hidraw.get())) {
      UdevDevicePtr node(udev_device_new_from_syspath(udev_.get(), udev_list_entry_get_name(entry)));
      if (!node || udev_device_get_parent_with_subsystem_devtype(node.get(), "usb", "usb_device")) continue;
      udev_device* hid = udev_device_get_parent_with_subsystem_devtype(node.get(), "hid", nullptr);
      if (hid && RememberVirtual(hid)) present.push_back(Text(udev_device_get_syspath(hid)));
    }
  }
  size_t withHid = 0;
  for (const std::string& syspath : present) {
    if (!HidInterfaces(syspath).empty()) ++withHid;
    ReportIfReady(syspath);
  }
  if (withHid == 0)
    log_.Write(Log::Sink::System, "no USB HID device (hidraw) present: tablets will be seen when plugged in");
  return true;
}

void UdevUsbHost::Stop() {
  if (monitorFd_ >= 0) watcher_.Unwatch(monitorFd_);
  monitorFd_ = -1;
  monitor_.reset();
  onArrived_ = nullptr;
  onRemoved_ = nullptr;
  known_.clear();
}

void UdevUsbHost::OnMonitorReadable() {
  for (int i = 0; i < kMaxEventsPerWake && monitor_; ++i) {
    UdevDevicePtr device(udev_monitor_receive_device(monitor_.get()));
    if (!device) break;
    const std::string subsystem = Text(udev_device_get_subsystem(device.get()));
    const std::string action = Text(udev_device_get_action(device.get()));
    if (subsystem == "usb")
      OnUsbDevice(device.get(), action);
    else if (subsystem == "hidraw")
      OnHidraw(device.get(), action);
    else if (subsystem == "input" && action == "add")
      OnInput(device.get());
  }
}

void UdevUsbHost::OnUsbDevice(udev_device* device, const std::string& action) {
  const std::string syspath = Text(udev_device_get_syspath(device));
  if (action == "add") {
    Remember(device);
  } else if (action == "bind") {
    Remember(device).bound = true;
    ReportIfReady(syspath);
  } else if (action == "remove") {
    RemoveKnown(syspath);
  }
}

void UdevUsbHost::OnHidraw(udev_device* device, const std::string& action) {
  if (action == "remove") {
    // Its parents are gone from sysfs by now: the HID device's path is the node's minus its tail.
    const std::string syspath = Text(udev_device_get_syspath(device));
    const size_t tail = syspath.rfind("/hidraw/");
    if (tail != std::string::npos) RemoveKnown(syspath.substr(0, tail));
    return;
  }
  if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device")) {
    if (action != "add") return;
    Remember(usb);
    ReportIfReady(Text(udev_device_get_syspath(usb)));
    return;
  }
  // A USB HID device without a USB parent (uhid): the HID device stands for the USB device.
  udev_device* hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
  if (!hid) return;
  const std::string syspath = Text(udev_device_get_syspath(hid));
  if (action == "add" && RememberVirtual(hid)) ReportIfReady(syspath);
}

void UdevUsbHost::OnInput(udev_device* device) {
  if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device"))
    ReportIfReady(Text(udev_device_get_syspath(usb)));
  else if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr))
    ReportIfReady(Text(udev_device_get_syspath(hid)));
}

bool UdevUsbHost::RememberVirtual(udev_device* hidDevice) {
  // HID_ID is "bus:vendor:product" in hex; the device's name ends in its instance number.
  unsigned bus = 0, vendor = 0, product = 0;
  const char* id = udev_device_get_property_value(hidDevice, "HID_ID");
  if (!id || std::sscanf(id, "%x:%x:%x", &bus, &vendor, &product) != 3 || bus != kBusUsb) return false;
  const std::string name = Text(udev_device_get_sysname(hidDevice));
  const size_t dot = name.rfind('.');
  const uint32_t instance = dot == std::string::npos ? 0 : static_cast<uint32_t>(std::strtoul(name.c_str() + dot + 1, nullptr, 16));
  auto [it, added] = known_.try_emplace(Text(udev_device_get_syspath(hidDevice)));
  if (added) {
    UsbDeviceInfo& info = it->second.info;
    info.vendorID = static_cast<uint16_t>(vendor);
    info.productID = static_cast<uint16_t>(product);
    // Bus 0 is never a real USB bus, so these never meet a real device's location.
    info.locationID = UsbLocationID(0, "", instance);
    it->second.bound = true;
  }
  return true;
}

void UdevUsbHost::RemoveKnown(const std::string& syspath) {
  auto it = known_.find(syspath);
  if (it == known_.end()) return;
  const bool reported = it->second.reported;
  const uint32_t locationID = it->second.info.locationID;
  known_.erase(it);
  if (reported && onRemoved_) onRemoved_(locationID);
}

UdevUsbHost::Known& UdevUsbHost::Remember(udev_device* usbDevice) {
  const std::string syspath = Text(udev_device_get_syspath(usbDevice));
  auto [it, added] = known_.try_emplace(syspath);
  if (added) {
    UsbDeviceInfo& info = it->second.info;
    info.vendorID = static_cast<uint16_t>(Attribute(usbDevice, "idVendor", 16));
    info.productID = static_cast<uint16_t>(Attribute(usbDevice, "idProduct", 16));
    info.release = static_cast<uint16_t>(Attribute(usbDevice, "bcdDevice", 16));
    info.locationID = UsbLocationID(Attribute(usbDevice, "busnum", 10),
                                    Text(udev_device_get_sysattr_value(usbDevice, "devpath")),
                                    Attribute(usbDevice, "devnum", 10));
  }
  return it->second;
}

void UdevUsbHost::ReportIfReady(const std::string& syspath) {
  auto it = known_.find(syspath);
  if (it == known_.end() || it->second.reported || !it->second.bound) return;
  const std::vector<HidInterface> interfaces = HidInterfaces(syspath);
  if (interfaces.empty()) return;
  // The kernel's own input nodes are taken when the tablet is opened: wait until udev has
  // given them their rights, or the grab would be refused.
  for (const HidInterface& hid : interfaces)
    if (hid.inputPending) return;
  it->second.reported = true;
  const UsbDeviceInfo info = it->second.info;
  if (onArrived_) onArrived_(info);
}

std::vector<UdevUsbHost::HidInterface> UdevUsbHost::HidInterfaces(const std::string& usbSyspath) const {
  std::vector<HidInterface> found;
  if (!udev_) return found;
  UdevDevicePtr usb(udev_device_new_from_syspath(udev_.get(), usbSyspath.c_str()));
  UdevEnumeratePtr hidraw(udev_enumerate_new(udev_.get()));
  if (!usb || !hidraw || udev_enumerate_add_match_subsystem(hidraw.get(), "hidraw") < 0 ||
      udev_enumerate_add_match_parent(hidraw.get(), usb.get()) < 0 || udev_enumerate_scan_devices(hidraw.get()) < 0)
    return found;
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(hidraw.get())) {
    UdevDevicePtr node(udev_device_new_from_syspath(udev_.get(), udev_list_entry_get_name(entry)));
    if (!node || !udev_device_get_devnode(node.get())) continue;
    HidInterface hid;
    hid.devnode = udev_device_get_devnode(node.get());
    if (udev_device* parent = udev_device_get_parent_with_subsystem_devtype(node.get(), "hid", nullptr)) {
      hid.hidSyspath = Text(udev_device_get_syspath(parent));
      // Where udev runs (it has seen the hidraw node), it has yet to see some input node.
      hid.inputPending = udev_device_get_is_initialized(node.get()) && !EvdevNodesOf(parent, hid.evdevNodes);
    }
    if (udev_device* intf = udev_device_get_parent_with_subsystem_devtype(node.get(), "usb", "usb_interface"))
      hid.interfaceNumber = static_cast<uint8_t>(Attribute(intf, "bInterfaceNumber", 16));
    found.push_back(std::move(hid));
  }
  std::sort(found.begin(), found.end(), [](const HidInterface& a, const HidInterface& b) {
    return a.interfaceNumber != b.interfaceNumber ? a.interfaceNumber < b.interfaceNumber : a.devnode < b.devnode;
  });
  return found;
}

bool UdevUsbHost::EvdevNodesOf(udev_device* hidDevice, std::vector<std::string>& nodes) const {
  bool initialized = true;
  UdevEnumeratePtr input(udev_enumerate_new(udev_.get()));
  if (!input || udev_enumerate_add_match_subsystem(input.get(), "input") < 0 ||
      udev_enumerate_add_match_parent(input.get(), hidDevice) < 0 ||
      udev_enumerate_add_match_sysname(input.get(), "event*") < 0 || udev_enumerate_scan_devices(input.get()) < 0)
    return initialized;
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(input.get())) {
    UdevDevicePtr node(udev_device_new_from_syspath(udev_.get(), udev_list_entry_get_name(entry)));
    if (!node || !udev_device_get_devnode(node.get())) continue;
    nodes.push_back(udev_device_get_devnode(node.get()));
    initialized = initialized && udev_device_get_is_initialized(node.get());
  }
  std::sort(nodes.begin(), nodes.end());
  return initialized;
}

const std::string* UdevUsbHost::SyspathOf(uint32_t locationID) const {
  for (const auto& [syspath, known] : known_)
    if (known.info.locationID == locationID) return &syspath;
  return nullptr;
}

std::unique_ptr<UsbDevice> UdevUsbHost::CreateDevice(uint32_t locationID) {
  const std::string* syspath = SyspathOf(locationID);
  if (!syspath) return nullptr;
  std::vector<UdevUsbDevice::Interface> interfaces;
  for (const HidInterface& hid : HidInterfaces(*syspath)) interfaces.push_back({hid.devnode, hid.interfaceNumber});
  return std::make_unique<UdevUsbDevice>(log_, known_.at(*syspath).info, std::move(interfaces));
}

std::unique_ptr<HidDevice> UdevUsbHost::FindHidDevice(uint16_t vendor, uint16_t product, uint32_t locationID) {
  const std::string* syspath = SyspathOf(locationID);
  if (!syspath) return nullptr;
  const UsbDeviceInfo& info = known_.at(*syspath).info;
  if (info.vendorID != vendor || info.productID != product) return nullptr;
  std::vector<HidrawNode> nodes;
  uint32_t nextCookie = 1;
  for (const HidInterface& hid : HidInterfaces(*syspath)) {
    std::vector<uint8_t> bytes = ReadReportDescriptor(hid.hidSyspath, hid.devnode);
    if (bytes.empty()) {
      log_.Write(Log::Sink::System, "cannot read the report descriptor of " + hid.devnode);
      continue;
    }
    auto descriptor = std::make_shared<HidReportDescriptor>(HidReportDescriptorParser::Parse(bytes, nextCookie));
    if (!descriptor->fault.empty())
      log_.Write(Log::Sink::System, "report descriptor of " + hid.devnode + ": " + descriptor->fault +
                                        " (the part before it is used)");
    nextCookie = descriptor->nextCookie;
    nodes.push_back(HidrawNode{hid.devnode, hid.interfaceNumber, std::move(descriptor), hid.evdevNodes});
  }
  if (nodes.empty()) return nullptr;
  return std::make_unique<HidrawHidDevice>(watcher_, log_, std::move(nodes));
}
