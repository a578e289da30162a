#include "TabletRecorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "AgentGlobals.h"
#include "CTabletDevice.h"
#include "PenLayout.h"
#include "QueueCallback.h"
#include "UsbDiscovery.h"

namespace {

constexpr const char* kKindWords[4] = {"pen", "board", "tmouse", "command"};

std::string Hex(uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%x", value);
  return buffer;
}

std::string Number(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string Rect(const CGRectF& r) {
  return Number(r.x) + " " + Number(r.y) + " " + Number(r.width) + " " + Number(r.height);
}

// An identifier goes into a trace as one token: nothing a trace reads as a space or a comment.
bool Writable(const std::string& identifier) {
  if (identifier.empty()) return false;
  for (unsigned char c : identifier)
    if (c <= 0x20 || c == 0x7F || c == '#') return false;
  return true;
}

std::string Creator(uint32_t creator) {
  std::string quoted = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((creator >> shift) & 0xFF);
    if (c < 0x21 || c > 0x7E || c == '\'' || c == '#') return Hex(creator);
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace

struct TabletRecorder::Tablet {
  UsbDeviceInfo info;
  std::unique_ptr<CTabletDevice> device;  // none without a HID service
  size_t penBytes = 7;
  size_t tmouseBytes = 7;
};

TabletRecorder::TabletRecorder(Sources sources, Options options, TraceWriter& out)
    : sources_(sources), options_(std::move(options)), out_(out) {
  g_DeviceXml = std::make_unique<DeviceXmlManager>();
}

TabletRecorder::~TabletRecorder() {
  Stop();
  g_DeviceXml.reset();
}

bool TabletRecorder::Wanted(const UsbDeviceInfo& info) const {
  if (options_.device && (options_.device->first != info.vendorID || options_.device->second != info.productID))
    return false;
  return g_DeviceXml && g_DeviceXml->GetDeviceListXml().HaveDevice(info.vendorID, info.productID);
}

std::string TabletRecorder::Name(uint16_t vendor, uint16_t product) const {
  std::string name;
  if (DeviceXml* entry = g_DeviceXml ? g_DeviceXml->GetDeviceListXml().GetDeviceXml(vendor, product) : nullptr) {
    const PlistDict& dic = entry->GetDeviceDic();
    auto it = dic.find("Name");
    if (it != dic.end() && it->second.AsString()) name = *it->second.AsString();
  }
  for (char& c : name)
    if (c == '\n' || c == '\r') c = ' ';
  return Hex(vendor) + ":" + Hex(product) + (name.empty() ? "" : " " + name);
}

std::string TabletRecorder::Stamp() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", std::max(0.0, sources_.clock.Now() - start_));
  return buffer;
}

bool TabletRecorder::Start(std::string& error) {
  if (started_) return true;
  if (!g_DeviceXml->LoadDeviceXml(options_.locations.DeviceListPath())) {
    error = "cannot read the device catalogue " + options_.locations.DeviceListPath();
    return false;
  }
  start_ = sources_.clock.Now();
  // The devices already present are named in the opening lines and plugged after the set-up.
  collecting_ = true;
  present_.clear();
  const bool discovering = sources_.usb.Start([this](const UsbDeviceInfo& info) { Arrived(info); },
                                              [this](uint32_t location) { Removed(location); });
  collecting_ = false;
  started_ = true;

  out_.Line("# tablet-record: a tablet session recorded as a replay trace (build/bin/tablet-replay plays it)");
  out_.Line("# recorded: " + options_.date);
  out_.Line("# suite version: " + options_.version);
  std::vector<UsbDeviceInfo> present;
  for (const UsbDeviceInfo& info : present_)
    if (Wanted(info)) present.push_back(info);
  if (present.empty()) out_.Line("# devices: none catalogued present at the start");
  for (const UsbDeviceInfo& info : present)
    out_.Line("# device: " + Name(info.vendorID, info.productID) + " at " + Hex(info.locationID));
  if (!discovering) out_.Line("# no device discovery: only the desktop is recorded");
  out_.Line("# recorded: displays, front application (identifier and creator code), tablets plugged and");
  out_.Line("# unplugged, their reports; no keyboard, clipboard or window titles");

  for (const CGRectF& r : sources_.displays.ActiveDisplays()) out_.Line("display " + Rect(r));
  std::string identifier;
  uint32_t creator = 0;
  frontKnown_ = sources_.front.Current(identifier, creator) && Writable(identifier);
  if (frontKnown_) {
    frontIdentifier_ = identifier;
    frontCreator_ = creator;
    out_.Line("front " + identifier + " " + Creator(creator));
  } else {
    out_.Line("front none");
  }

  for (const UsbDeviceInfo& info : present) Attach(info);
  present_.clear();
  if (!displaysWatched_) {
    // The display list keeps its handlers: this one must outlive nothing it points to.
    std::weak_ptr<TabletRecorder*> self = self_;
    sources_.displays.OnChange([self] {
      if (auto recorder = self.lock(); recorder && (*recorder)->started_) (*recorder)->DisplaysChanged();
    });
    displaysWatched_ = true;
  }
  // The agent looks at the front application once a second; so does the recording.
  frontTimer_ = sources_.clock.StartTimer(1.0, true, [this] { CheckFront(); });
  if (!discovering) error = "device discovery did not start";
  return true;
}

void TabletRecorder::Stop() {
  if (!started_) return;
  started_ = false;
  if (frontTimer_ != 0) sources_.clock.StopTimer(frontTimer_);
  frontTimer_ = 0;
  sources_.usb.Stop();
  for (auto& [location, tablet] : tablets_) Detach(*tablet);
  tablets_.clear();
  for (const auto& [key, count] : skipped_)
    out_.Line("# skipped " + std::to_string(count) + " report(s) of report ID " + std::to_string(key.second) +
              " from " + Hex(key.first) + ": not a report kind the catalogue names for the tablet");
  out_.Line("# end of recording at " + Stamp() + ": " + std::to_string(reports_) + " report line(s)");
}

void TabletRecorder::Arrived(const UsbDeviceInfo& info) {
  if (collecting_) {
    present_.push_back(info);
    return;
  }
  if (!Wanted(info)) return;
  out_.Line("# device: " + Name(info.vendorID, info.productID) + " at " + Hex(info.locationID));
  Attach(info);
}

void TabletRecorder::Attach(const UsbDeviceInfo& info) {
  if (tablets_.count(info.locationID)) Removed(info.locationID);
  auto tablet = std::make_unique<Tablet>();
  tablet->info = info;
  std::unique_ptr<HidDevice> hid = sources_.usb.FindHidDevice(info.vendorID, info.productID, info.locationID);
  out_.Line(Stamp() + " plug " + Hex(info.vendorID) + " " + Hex(info.productID) + " " + Hex(info.locationID) +
            (hid ? "" : " nohid"));
  if (hid) {
    auto device = std::make_unique<CTabletDevice>(sources_.displays);
    device->SetVendorID(info.vendorID);
    device->SetProductID(info.productID);
    device->SetLocationID(info.locationID);
    // The pen and tablet-mouse documents say their layouts (how many bytes the agent reads):
    // the user's copy as the agent would load it, else the shipped one; neither is written.
    const Locations& loc = options_.locations;
    const int32_t id = Locations::DeviceId(info.vendorID, info.productID);
    auto path = [&](const char* name) {
      const std::string user = Locations::FileIn(loc.UserDeviceFolder(id), name);
      std::error_code ec;
      return std::filesystem::exists(user, ec) ? user : Locations::FileIn(loc.ShippedDeviceFolder(id), name);
    };
    device->LoadPenXml(path("Pen.xml"));
    if (const PenXml* pen = device->GetPenXml(); pen && pen->GetRawDataType() != 0)
      tablet->penBytes = PenLastPosition(pen->GetRawDataType());
    device->LoadTMouseXml(path("TMouse.xml"));
    if (const TMouseXml* tmouse = device->GetTMouseXml())
      tablet->tmouseBytes = TMouseLastPosition(tmouse->GetRawDataType());
    GetReportDescriptorElements(*hid, device.get());
    Tablet* raw = tablet.get();
    std::unique_ptr<HidQueue> queue = StartHIDQueue(*hid, device.get(), [this, raw] { Read(*raw); });
    device->SetHIDDeviceInterface(std::move(hid));
    if (queue) device->SetHIDQueueInterface(std::move(queue));
    tablet->device = std::move(device);
  }
  tablets_[info.locationID] = std::move(tablet);
}

void TabletRecorder::Removed(uint32_t location) {
  auto it = tablets_.find(location);
  if (it == tablets_.end()) return;
  Detach(*it->second);
  tablets_.erase(it);
  out_.Line(Stamp() + " unplug " + Hex(location));
}

void TabletRecorder::Detach(Tablet& tablet) {
  if (!tablet.device) return;
  if (const HidQueue* queue = tablet.device->GetHIDQueueIntterface())
    for (int id = 0; id < 256; ++id)
      if (uint64_t n = queue->SkippedReports(static_cast<uint8_t>(id)))
        skipped_[{tablet.info.locationID, static_cast<uint8_t>(id)}] += n;
  tablet.device.reset();
}

void TabletRecorder::Read(Tablet& tablet) {
  CTabletDevice* device = tablet.device.get();
  const FilledKinds filled = DrainHIDQueue(device);
  const uint8_t* const raw[4] = {device->GetPenRawData().data(), device->GetBoardRawData().data(),
                                 device->GetTMouseRawData().data(), device->GetCommandRawData().data()};
  for (size_t kind = 0; kind < filled.size(); ++kind) {
    if (!filled[kind]) continue;
    line_ = Stamp();
    line_ += ' ';
    line_ += kKindWords[kind];
    line_ += ' ';
    line_ += Hex(tablet.info.locationID);
    // Byte 0 is the report ID, which the replay's element tree gives; the rest is the buffer.
    const size_t last = kind == ElementRoutes::kPen      ? tablet.penBytes
                        : kind == ElementRoutes::kTMouse ? tablet.tmouseBytes
                                                         : 7;
    for (size_t b = 1; b <= last; ++b) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02x", raw[kind][b]);
      line_ += hex;
    }
    out_.Line(line_);
    ++reports_;
  }
}

void TabletRecorder::CheckFront() {
  std::string identifier;
  uint32_t creator = 0;
  const bool known = sources_.front.Current(identifier, creator);
  // A bundle without an identifier keeps the last one for the agent; the line says the same.
  if (known && identifier.empty() && frontKnown_) identifier = frontIdentifier_;
  if (known && Writable(identifier)) {
    if (frontKnown_ && identifier == frontIdentifier_ && creator == frontCreator_) return;
    frontKnown_ = true;
    frontIdentifier_ = identifier;
    frontCreator_ = creator;
    out_.Line(Stamp() + " front " + identifier + " " + Creator(creator));
  } else if (frontKnown_) {
    frontKnown_ = false;
    out_.Line(Stamp() + " front none");
  }
}

void TabletRecorder::DisplaysChanged() {
  std::string line = Stamp() + " displays";
  const std::vector<CGRectF> displays = sources_.displays.ActiveDisplays();
  if (displays.empty()) return;
  for (const CGRectF& r : displays) line += " " + Rect(r);
  out_.Line(line);
}
