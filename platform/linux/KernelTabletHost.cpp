#include "KernelTabletHost.h"

#include <libevdev/libevdev.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "EvdevNode.h"
#include "KernelTabletHidDevice.h"
#include "UsbLocationID.h"

namespace {

constexpr int kMaxEventsPerWake = 256;
// Kernel tablets have no USB control requests to carry.
class KernelTabletUsbDevice : public UsbDevice {
 public:
  explicit KernelTabletUsbDevice(const UsbDeviceInfo& info) : info_(info) {}
  const UsbDeviceInfo& Info() const override { return info_; }
  bool Open() override { return true; }
  void Close() override {}
  bool ControlRequest(const UsbControlRequest&) override { return false; }

 private:
  UsbDeviceInfo info_;
};

std::string Text(const char* text) { return text ? text : ""; }

bool Property(udev_device* device, const char* name) {
  const char* value = udev_device_get_property_value(device, name);
  return value && std::strcmp(value, "1") == 0;
}

// The physical device a node belongs to: its USB device, else its HID device (Bluetooth, I2C,
// uhid). A node with neither is software's (uinput): our own virtual pen is one, and taking it
// would feed the agent its own output, so it has none.
std::string PhysicalDevice(udev_device* node) {
  if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(node, "usb", "usb_device"))
    return Text(udev_device_get_syspath(usb));
  if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(node, "hid", nullptr))
    return Text(udev_device_get_syspath(hid));
  return {};
}

KernelTabletTranslation::AxisRange Axis(libevdev* d, unsigned int code) {
  KernelTabletTranslation::AxisRange r;
  const input_absinfo* info = libevdev_has_event_code(d, EV_ABS, code) ? libevdev_get_abs_info(d, code) : nullptr;
  if (!info) return r;
  r.minimum = info->minimum;
  r.maximum = info->maximum;
  r.resolution = info->resolution;
  r.present = true;
  return r;
}

// The pad's keys in code order, the tool and touch codes left out.
std::vector<uint16_t> PadKeys(libevdev* d) {
  std::vector<uint16_t> keys;
  for (unsigned int code = BTN_MISC; code < KEY_MAX; ++code) {
    if (code >= BTN_DIGI && code <= BTN_TOOL_QUADTAP) continue;
    if (libevdev_has_event_code(d, EV_KEY, code)) keys.push_back(static_cast<uint16_t>(code));
  }
  return keys;
}

// A pen node that can report a puck or lens cursor: the tablet mouse's buttons (counted up
// to the last one it has, as the documents number them) and wheels.
void TabletMouse(libevdev* d, KernelTabletFacts& facts) {
  if (!libevdev_has_event_code(d, EV_KEY, BTN_TOOL_MOUSE) && !libevdev_has_event_code(d, EV_KEY, BTN_TOOL_LENS)) return;
  facts.tmouse = true;
  for (size_t i = 0; i < KernelTabletTranslation::kTMouseButtons; ++i)
    if (libevdev_has_event_code(d, EV_KEY, KernelTabletTranslation::kTMouseButtonCodes[i]))
      facts.tmouseButtons = static_cast<int32_t>(i + 1);
  facts.tmouseVerticalWheel =
      libevdev_has_event_code(d, EV_REL, REL_WHEEL) || libevdev_has_event_code(d, EV_ABS, ABS_WHEEL);
  facts.tmouseHorizontalWheel =
      libevdev_has_event_code(d, EV_REL, REL_HWHEEL) || libevdev_has_event_code(d, EV_ABS, ABS_THROTTLE);
}

}  // namespace

KernelTabletHost::KernelTabletHost(FdWatcher& watcher, Log& log) : watcher_(watcher), log_(log) {}

KernelTabletHost::~KernelTabletHost() { Stop(); }

bool KernelTabletHost::Start(std::function<void(const UsbDeviceInfo&)> onArrived,
                             std::function<void(uint32_t locationID)> onRemoved) {
  Stop();
  if (!udev_) udev_.reset(udev_new());
  if (!udev_) return false;
  onArrived_ = std::move(onArrived);
  onRemoved_ = std::move(onRemoved);
  if (!libwacom_.Loaded())
    log_.Write(Log::Sink::System, "libwacom's tablet database is not there: kernel tablets are named by their nodes");

  monitor_.reset(udev_monitor_new_from_netlink(udev_.get(), "udev"));
  if (monitor_ && udev_monitor_filter_add_match_subsystem_devtype(monitor_.get(), "input", nullptr) >= 0 &&
      udev_monitor_enable_receiving(monitor_.get()) >= 0) {
    monitorFd_ = udev_monitor_get_fd(monitor_.get());
    if (!watcher_.Watch(monitorFd_, [this] { OnMonitorReadable(); })) monitorFd_ = -1;
  }
  if (monitorFd_ < 0) monitor_.reset();

  UdevEnumeratePtr input(udev_enumerate_new(udev_.get()));
  if (input && udev_enumerate_add_match_subsystem(input.get(), "input") >= 0 &&
      udev_enumerate_add_match_sysname(input.get(), "event*") >= 0 && udev_enumerate_scan_devices(input.get()) >= 0) {
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(input.get())) {
      UdevDevicePtr device(udev_device_new_from_syspath(udev_.get(), udev_list_entry_get_name(entry)));
      if (device) OnNode(device.get(), "add");
    }
  }
  ReportReady();
  return true;
}

void KernelTabletHost::Stop() {
  if (monitorFd_ >= 0) watcher_.Unwatch(monitorFd_);
  monitorFd_ = -1;
  monitor_.reset();
  onArrived_ = nullptr;
  onRemoved_ = nullptr;
  tablets_.clear();
}

void KernelTabletHost::OnMonitorReadable() {
  for (int i = 0; i < kMaxEventsPerWake && monitor_; ++i) {
    UdevDevicePtr device(udev_monitor_receive_device(monitor_.get()));
    if (!device) break;
    OnNode(device.get(), Text(udev_device_get_action(device.get())));
  }
  ReportReady();
}

void KernelTabletHost::OnNode(udev_device* device, const std::string& action) {
  const char* devnode = udev_device_get_devnode(device);
  const std::string sysname = Text(udev_device_get_sysname(device));
  if (!devnode || sysname.rfind("event", 0) != 0) return;
  const std::string path = devnode;
  if (action == "remove") {
    for (auto it = tablets_.begin(); it != tablets_.end(); ++it) {
      Tablet& t = it->second;
      if (t.padNode == path) t.padNode.clear();
      if (t.penNode != path) continue;
      const bool reported = t.reported;
      const uint32_t locationID = t.locationID;
      tablets_.erase(it);
      if (reported && onRemoved_) onRemoved_(locationID);
      return;
    }
    return;
  }
  if (action != "add") return;
  const bool pad = Property(device, "ID_INPUT_TABLET_PAD");
  const bool pen = !pad && Property(device, "ID_INPUT_TABLET");
  if (!pen && !pad) return;
  const std::string physical = PhysicalDevice(device);
  if (physical.empty()) return;
  Tablet& t = tablets_[physical];
  if (t.reported) return;
  (pen ? t.penNode : t.padNode) = path;
  if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr))
    t.name = Text(udev_device_get_property_value(hid, "HID_NAME"));
}

void KernelTabletHost::ReportReady() {
  for (auto& [syspath, t] : tablets_) {
    if (t.reported || t.penNode.empty()) continue;
    std::unique_ptr<EvdevNode> pen = EvdevNode::Open(t.penNode);
    if (!pen) {
      log_.Write(Log::Sink::System, "cannot read the tablet pen " + t.penNode + ": " + std::strerror(errno) +
                                        "; install the udev rule 70-tablet-suite.rules to give this user access");
      continue;
    }
    Described d;
    libevdev* p = pen->Device();
    d.facts.vendorID = static_cast<uint16_t>(libevdev_get_id_vendor(p));
    d.facts.productID = static_cast<uint16_t>(libevdev_get_id_product(p));
    d.facts.name = t.name.empty() ? Text(libevdev_get_name(p)) : t.name;
    d.pen = {Axis(p, ABS_X), Axis(p, ABS_Y), Axis(p, ABS_PRESSURE), Axis(p, ABS_TILT_X), Axis(p, ABS_TILT_Y)};
    d.facts.width = d.pen.x.maximum - d.pen.x.minimum;
    d.facts.height = d.pen.y.maximum - d.pen.y.minimum;
    for (unsigned int code : {BTN_STYLUS, BTN_STYLUS2, BTN_STYLUS3})
      d.facts.penButtons += libevdev_has_event_code(p, EV_KEY, code) ? 1 : 0;
    d.facts.eraser = libevdev_has_event_code(p, EV_KEY, BTN_TOOL_RUBBER);
    TabletMouse(p, d.facts);

    std::vector<uint16_t> keys;
    if (std::unique_ptr<EvdevNode> padNode = t.padNode.empty() ? nullptr : EvdevNode::Open(t.padNode)) {
      libevdev* a = padNode->Device();
      keys = PadKeys(a);
      d.pad.strip1 = Axis(a, ABS_RX);
      d.pad.strip2 = Axis(a, ABS_RY);
      d.pad.ring1 = Axis(a, ABS_WHEEL);
      d.pad.ring2 = Axis(a, ABS_THROTTLE);
      // libwacom's button order where the pad has every key it names.
      std::vector<uint16_t> named = libwacom_.PadButtonCodes(d.facts.vendorID, d.facts.productID);
      if (!named.empty() && std::all_of(named.begin(), named.end(),
                                        [a](uint16_t code) { return libevdev_has_event_code(a, EV_KEY, code); }))
        keys = named;
    }
    d.pad.buttonCount = std::min(keys.size(), KernelTabletTranslation::kPadButtons);
    std::copy_n(keys.begin(), d.pad.buttonCount, d.pad.buttons.begin());

    const KernelTabletFacts nodes = d.facts;
    libwacom_.Describe(d.facts.vendorID, d.facts.productID, d.facts);
    // A node that can say a tablet mouse is near has one, whatever the database lists; its
    // buttons and wheels are those either names.
    if (nodes.tmouse) {
      d.facts.tmouse = true;
      d.facts.tmouseButtons = std::max(d.facts.tmouseButtons, nodes.tmouseButtons);
      d.facts.tmouseVerticalWheel = d.facts.tmouseVerticalWheel || nodes.tmouseVerticalWheel;
      d.facts.tmouseHorizontalWheel = d.facts.tmouseHorizontalWheel || nodes.tmouseHorizontalWheel;
    }
    // The translation carries what the nodes have, whatever the database says.
    d.facts.padButtons = static_cast<int32_t>(d.pad.buttonCount);
    d.facts.strips = (d.pad.strip1.present ? 1 : 0) + (d.pad.strip2.present ? 1 : 0);
    d.facts.rings = (d.pad.ring1.present ? 1 : 0) + (d.pad.ring2.present ? 1 : 0);

    t.described = d;
    t.locationID = KernelTabletLocationID(nextLocationID_++);
    t.reported = true;
    log_.Write(Log::Sink::System, "kernel tablet \"" + d.facts.name + "\": pen " + t.penNode +
                                      (t.padNode.empty() ? std::string() : ", pad " + t.padNode));
    UsbDeviceInfo info;
    info.locationID = t.locationID;
    info.vendorID = d.facts.vendorID;
    info.productID = d.facts.productID;
    if (onArrived_) onArrived_(info);
  }
}

const KernelTabletHost::Tablet* KernelTabletHost::Find(uint32_t locationID) const {
  for (const auto& [syspath, t] : tablets_)
    if (t.reported && t.locationID == locationID) return &t;
  return nullptr;
}

std::unique_ptr<UsbDevice> KernelTabletHost::CreateDevice(uint32_t locationID) {
  const Tablet* t = Find(locationID);
  if (!t || !t->described) return nullptr;
  UsbDeviceInfo info;
  info.locationID = locationID;
  info.vendorID = t->described->facts.vendorID;
  info.productID = t->described->facts.productID;
  return std::make_unique<KernelTabletUsbDevice>(info);
}

std::unique_ptr<HidDevice> KernelTabletHost::FindHidDevice(uint16_t vendor, uint16_t product, uint32_t locationID) {
  const Tablet* t = Find(locationID);
  if (!t || !t->described || t->described->facts.vendorID != vendor || t->described->facts.productID != product)
    return nullptr;
  return std::make_unique<KernelTabletHidDevice>(watcher_, log_, t->penNode, t->padNode,
                                                 KernelTabletTranslation(t->described->pen, t->described->pad));
}

std::optional<KernelTabletFacts> KernelTabletHost::KernelTablet(uint32_t locationID) const {
  const Tablet* t = Find(locationID);
  if (!t || !t->described) return std::nullopt;
  return t->described->facts;
}
