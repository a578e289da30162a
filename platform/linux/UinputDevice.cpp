#include "UinputDevice.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <cerrno>
#include <cstring>

void UinputDevice::Free::operator()(libevdev* p) const { libevdev_free(p); }
void UinputDevice::Free::operator()(libevdev_uinput* p) const { libevdev_uinput_destroy(p); }

UinputDevice::UinputDevice(const std::string& name) : description_(libevdev_new()) {
  if (description_) {
    libevdev_set_name(description_.get(), name.c_str());
    libevdev_set_id_bustype(description_.get(), BUS_VIRTUAL);
  }
}

UinputDevice::~UinputDevice() = default;

bool UinputDevice::Create(const std::string& uinputPath, std::string& error) {
  uinput_.reset();
  if (!description_) {
    error = "out of memory";
    return false;
  }
  fd_.Reset(::open(uinputPath.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd_) {
    error = uinputPath + ": " + std::strerror(errno);
    return false;
  }
  libevdev_uinput* made = nullptr;
  const int result = libevdev_uinput_create_from_device(description_.get(), fd_.Get(), &made);
  if (result < 0 || !made) {
    error = uinputPath + ": " + std::strerror(-result);
    fd_.Reset();
    return false;
  }
  uinput_.reset(made);
  return true;
}

void UinputDevice::Write(uint16_t type, uint16_t code, int32_t value) {
  if (uinput_) libevdev_uinput_write_event(uinput_.get(), type, code, value);
}
