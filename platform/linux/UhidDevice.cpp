#include "UhidDevice.h"

#include <fcntl.h>
#include <linux/uhid.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

bool Send(int fd, const uhid_event& event) {
  const ssize_t n = ::write(fd, &event, sizeof event);
  return n == static_cast<ssize_t>(sizeof event);
}

}  // namespace

UhidDevice::~UhidDevice() { Destroy(); }

bool UhidDevice::Create(const Identity& identity, std::span<const uint8_t> descriptor, std::string& error,
                        const std::string& path) {
  Destroy();
  uhid_event event{};
  if (descriptor.empty() || descriptor.size() > sizeof event.u.create2.rd_data) {
    error = "report descriptor of " + std::to_string(descriptor.size()) + " bytes";
    return false;
  }
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  event.type = UHID_CREATE2;
  auto& create = event.u.create2;
  std::memcpy(create.name, identity.name.data(), std::min(identity.name.size(), sizeof create.name - 1));
  const std::string_view phys = "tablet-uhid";
  std::memcpy(create.phys, phys.data(), phys.size());
  create.bus = identity.bus;
  create.vendor = identity.vendor;
  create.product = identity.product;
  create.version = identity.version;
  create.rd_size = static_cast<uint16_t>(descriptor.size());
  std::copy(descriptor.begin(), descriptor.end(), create.rd_data);
  if (!Send(fd.Get(), event)) {
    error = "the kernel refused the device: " + std::string(std::strerror(errno));
    return false;
  }
  fd_ = std::move(fd);
  return true;
}

void UhidDevice::Destroy() {
  if (!fd_) return;
  uhid_event event{};
  event.type = UHID_DESTROY;
  Send(fd_.Get(), event);
  fd_.Reset();
}

bool UhidDevice::Input(std::span<const uint8_t> report) {
  uhid_event event{};
  if (!fd_ || report.size() > sizeof event.u.input2.data) return false;
  event.type = UHID_INPUT2;
  event.u.input2.size = static_cast<uint16_t>(report.size());
  std::copy(report.begin(), report.end(), event.u.input2.data);
  return Send(fd_.Get(), event);
}

UhidDevice::Event UhidDevice::ReadEvent() {
  Event out;
  uhid_event event{};
  if (!fd_ || ::read(fd_.Get(), &event, sizeof event) <= 0) return out;
  switch (event.type) {
    case UHID_START:
      out.kind = Event::Kind::Start;
      break;
    case UHID_STOP:
      out.kind = Event::Kind::Stop;
      break;
    case UHID_OPEN:
      out.kind = Event::Kind::Open;
      break;
    case UHID_CLOSE:
      out.kind = Event::Kind::Close;
      break;
    case UHID_OUTPUT: {
      out.kind = Event::Kind::Output;
      out.reportType = event.u.output.rtype;
      const size_t size = std::min<size_t>(event.u.output.size, sizeof event.u.output.data);
      out.data.assign(event.u.output.data, event.u.output.data + size);
      break;
    }
    case UHID_SET_REPORT: {
      out.kind = Event::Kind::SetReport;
      out.reportType = event.u.set_report.rtype;
      const size_t size = std::min<size_t>(event.u.set_report.size, sizeof event.u.set_report.data);
      out.data.assign(event.u.set_report.data, event.u.set_report.data + size);
      uhid_event reply{};
      reply.type = UHID_SET_REPORT_REPLY;
      reply.u.set_report_reply.id = event.u.set_report.id;
      reply.u.set_report_reply.err = 0;
      Send(fd_.Get(), reply);
      break;
    }
    case UHID_GET_REPORT: {
      out.kind = Event::Kind::GetReport;
      out.reportType = event.u.get_report.rtype;
      out.data.assign(1, event.u.get_report.rnum);
      uhid_event reply{};
      reply.type = UHID_GET_REPORT_REPLY;
      reply.u.get_report_reply.id = event.u.get_report.id;
      reply.u.get_report_reply.err = EIO;
      Send(fd_.Get(), reply);
      break;
    }
    default:
      break;
  }
  return out;
}
