#include "UdevUsbDevice.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t kClassInterfaceOut = 0x21;
constexpr uint8_t kSetReport = 9;
constexpr uint8_t kFeatureReport = 3;
constexpr size_t kMaxFeatureBytes = 4096;

}  // namespace

UdevUsbDevice::UdevUsbDevice(Log& log, UsbDeviceInfo info, std::vector<Interface> interfaces)
    : log_(log), info_(info), interfaces_(std::move(interfaces)) {
  fds_.resize(interfaces_.size());
}

bool UdevUsbDevice::Open() {
  bool any = false;
  for (size_t i = 0; i < interfaces_.size(); ++i) {
    if (!fds_[i]) fds_[i].Reset(::open(interfaces_[i].devnode.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (fds_[i]) {
      any = true;
    } else if (!refusalLogged_) {
      const int error = errno;
      char ids[48];
      std::snprintf(ids, sizeof ids, " (vendor %04x product %04x)", info_.vendorID, info_.productID);
      std::string line = "cannot open " + interfaces_[i].devnode + ids + ": " + std::strerror(error);
      if (error == EACCES || error == EPERM)
        line += "; install the udev rule 70-tablet-suite.rules to give this user access";
      log_.Write(Log::Sink::System, line);
      refusalLogged_ = true;
    }
  }
  return any;
}

void UdevUsbDevice::Close() {
  for (auto& fd : fds_) fd.Reset();
}

std::vector<uint8_t> UdevUsbDevice::FeatureBuffer(const UsbControlRequest& request) {
  const uint8_t reportID = static_cast<uint8_t>(request.value & 0xFF);
  if (reportID != 0 && !request.data.empty() && request.data[0] == reportID) return request.data;
  std::vector<uint8_t> buffer;
  buffer.reserve(request.data.size() + 1);
  buffer.push_back(reportID);
  buffer.insert(buffer.end(), request.data.begin(), request.data.end());
  return buffer;
}

bool UdevUsbDevice::ControlRequest(const UsbControlRequest& request) {
  if (request.requestType != kClassInterfaceOut || request.request != kSetReport ||
      (request.value >> 8) != kFeatureReport)
    return false;
  int fd = -1;
  for (size_t i = 0; i < interfaces_.size() && fd < 0; ++i)
    if (fds_[i] && interfaces_[i].interfaceNumber == (request.index & 0xFF)) fd = fds_[i].Get();
  for (size_t i = 0; i < interfaces_.size() && fd < 0; ++i)
    if (fds_[i]) fd = fds_[i].Get();
  if (fd < 0) return false;
  std::vector<uint8_t> buffer = FeatureBuffer(request);
  if (buffer.size() > kMaxFeatureBytes) return false;
  return ::ioctl(fd, HIDIOCSFEATURE(buffer.size()), buffer.data()) >= 0;
}
