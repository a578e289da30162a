#include "VirtualTablet.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "DeviceXmlManager.h"
#include "PlistValue.h"

namespace {

// Far above any real descriptor; uhid takes 4096 bytes at most.
constexpr size_t kMaxDescriptorFileBytes = 64 * 1024;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

std::vector<uint8_t> VirtualTablet::ParseHexText(std::string_view text) {
  std::vector<uint8_t> bytes;
  int high = -1;
  bool comment = false;
  for (char c : text) {
    if (c == '\n') comment = false;
    if (comment) continue;
    if (c == '#') {
      comment = true;
      continue;
    }
    const int digit = HexDigit(c);
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(high << 4 | digit));
      high = -1;
    }
  }
  return bytes;
}

std::optional<VirtualTablet> VirtualTablet::Load(const Locations& locations, uint16_t vendor, uint16_t product,
                                                 std::string& error) {
  DeviceXmlManager catalogue;
  if (!catalogue.LoadDeviceXml(locations.DeviceListPath())) {
    error = "cannot read the catalogue " + locations.DeviceListPath();
    return std::nullopt;
  }
  DeviceXml* device = catalogue.GetDeviceListXml().GetDeviceXml(vendor, product);
  if (!device) {
    error = "the catalogue has no tablet " + std::to_string(vendor) + ":" + std::to_string(product);
    return std::nullopt;
  }
  const std::string path = locations.ShippedDatabaseFolder() + "/" +
                           std::to_string(Locations::DeviceId(vendor, product)) + "/ReportDescriptor.hex";
  std::ifstream file(path, std::ios::binary);
  std::string text(kMaxDescriptorFileBytes, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
  VirtualTablet tablet;
  tablet.descriptor_ = ParseHexText(text);
  if (tablet.descriptor_.empty()) {
    error = "no report descriptor in " + path;
    return std::nullopt;
  }
  plist::ReadString(device->GetDeviceDic(), "Name", tablet.identity_.name);
  if (tablet.identity_.name.empty()) tablet.identity_.name = "Virtual tablet";
  tablet.identity_.vendor = vendor;
  tablet.identity_.product = product;
  tablet.identity_.version = 0x0100;
  auto id = [](int32_t value) { return static_cast<uint8_t>(value > 0 && value < 256 ? value : 0); };
  tablet.reportIDs_ = {id(device->GetPenReportID()), id(device->GetBoardReportID()), id(device->GetTMouseReportID()),
                       id(device->GetCommandReportID())};
  return tablet;
}

std::optional<VirtualTablet::Report> VirtualTablet::ReportOf(TraceCommand::ReportKind kind,
                                                             std::span<const uint8_t> bytes) const {
  const uint8_t reportID = reportIDs_[static_cast<size_t>(kind)];
  if (reportID == 0) return std::nullopt;
  Report report{};
  report[0] = reportID;
  std::copy_n(bytes.begin(), std::min(bytes.size(), kReportBytes - 2), report.begin() + 2);
  return report;
}
