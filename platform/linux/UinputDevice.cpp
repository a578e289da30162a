#include "UinputDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
  intoFifo_ = false;
  out_ = -1;
  pending_ = 0;
  if (!description_) {
    error = "out of memory";
    return false;
  }
  fd_.Reset(::open(uinputPath.c_str(), O_RDWR | O_CLOEXEC));
  if (!fd_) {
    error = uinputPath + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd_.Get(), &st) == 0 && S_ISFIFO(st.st_mode)) {
    intoFifo_ = true;
    out_ = fd_.Get();
    return true;
  }
  libevdev_uinput* made = nullptr;
  const int result = libevdev_uinput_create_from_device(description_.get(), fd_.Get(), &made);
  if (result < 0 || !made) {
    error = uinputPath + ": " + std::strerror(-result);
    fd_.Reset();
    return false;
  }
  uinput_.reset(made);
  out_ = libevdev_uinput_get_fd(made);
  return true;
}

void UinputDevice::Write(uint16_t type, uint16_t code, int32_t value) {
  if (out_ < 0) return;
  input_event& e = frame_[pending_++];
  e = input_event{};  // the kernel stamps the time
  e.type = type;
  e.code = code;
  e.value = value;
  if ((type == EV_SYN && code == SYN_REPORT) || pending_ == frame_.size()) Flush();
}

void UinputDevice::Flush() {
  const size_t bytes = pending_ * sizeof(input_event);
  pending_ = 0;
  const char* data = reinterpret_cast<const char*>(frame_.data());
  for (size_t done = 0; done < bytes;) {
    const ssize_t n = ::write(out_, data + done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a lost frame: the device went or the reader is gone
    done += static_cast<size_t>(n);
  }
}
