#include "UinputEventPoster.h"

#include <algorithm>

#include <libevdev/libevdev.h>

#include "EvdevKeyForVirtualKey.h"
#include "TabletRecords.h"

namespace {

constexpr int32_t kMaxPressure = 65535;
// Screen pixels per millimetre, roughly; consumers only need some resolution.
constexpr int kAxisResolution = 4;
constexpr int kTiltResolution = 57;

void EnableKey(libevdev* d, unsigned int code) { libevdev_enable_event_code(d, EV_KEY, code, nullptr); }

void EnableAxis(libevdev* d, unsigned int code, int32_t minimum, int32_t maximum, int resolution) {
  input_absinfo info{};
  info.minimum = minimum;
  info.maximum = maximum;
  info.resolution = resolution;
  libevdev_enable_event_code(d, EV_ABS, code, &info);
}

std::unique_ptr<UinputDevice> Tablet(const EvdevTranslator::Range& range) {
  auto device = std::make_unique<UinputDevice>("Tablet suite pen");
  if (libevdev* d = device->Description()) {
    libevdev_enable_event_type(d, EV_KEY);
    for (unsigned int code : {BTN_TOOL_PEN, BTN_TOOL_RUBBER, BTN_TOUCH, BTN_STYLUS, BTN_STYLUS2}) EnableKey(d, code);
    libevdev_enable_event_type(d, EV_ABS);
    EnableAxis(d, ABS_X, range.minX, range.maxX, kAxisResolution);
    EnableAxis(d, ABS_Y, range.minY, range.maxY, kAxisResolution);
    EnableAxis(d, ABS_PRESSURE, 0, kMaxPressure, 0);
    // Whole degrees: 57 units per radian.
    EnableAxis(d, ABS_TILT_X, -kTiltFullDegrees, kTiltFullDegrees, kTiltResolution);
    EnableAxis(d, ABS_TILT_Y, -kTiltFullDegrees, kTiltFullDegrees, kTiltResolution);
  }
  return device;
}

std::unique_ptr<UinputDevice> Mouse() {
  auto device = std::make_unique<UinputDevice>("Tablet suite mouse");
  if (libevdev* d = device->Description()) {
    libevdev_enable_event_type(d, EV_KEY);
    for (unsigned int code = BTN_LEFT; code <= BTN_TASK; ++code) EnableKey(d, code);
    libevdev_enable_event_type(d, EV_REL);
    for (unsigned int code : {REL_X, REL_Y, REL_WHEEL, REL_HWHEEL})
      libevdev_enable_event_code(d, EV_REL, code, nullptr);
  }
  return device;
}

}  // namespace

UinputEventPoster::UinputEventPoster(Log& log, const CGRectF& desktopBounds, PointerSource pointerSource,
                                     std::string uinputPath)
    : log_(log),
      uinputPath_(std::move(uinputPath)),
      pointerSource_(std::move(pointerSource)),
      translator_(EvdevTranslator::RangeOf(desktopBounds)),
      x_(desktopBounds.x + desktopBounds.width / 2),
      y_(desktopBounds.y + desktopBounds.height / 2) {}

UinputEventPoster::~UinputEventPoster() { Disconnect(); }

bool UinputEventPoster::Connect() {
  if (connected_) return true;
  tablet_ = Tablet(translator_.AxisRange());
  mouse_ = Mouse();
  keyboard_ = std::make_unique<UinputDevice>("Tablet suite keys");
  if (libevdev* d = keyboard_->Description()) {
    libevdev_enable_event_type(d, EV_KEY);
    for (unsigned int code : {KEY_LEFTSHIFT, KEY_LEFTCTRL, KEY_LEFTALT, KEY_LEFTMETA, KEY_EJECTCD}) EnableKey(d, code);
    for (uint32_t aux = 0; aux < 32; ++aux)
      if (uint16_t key = EvdevKeyForAuxKey(aux)) EnableKey(d, key);
  }
  std::string error;
  connected_ = tablet_->Create(uinputPath_, error) && mouse_->Create(uinputPath_, error) &&
               keyboard_->Create(uinputPath_, error);
  if (!connected_) {
    tablet_.reset();
    mouse_.reset();
    keyboard_.reset();
    if (!failureLogged_)
      log_.Write(Log::Sink::System, "cannot create the virtual pen, mouse and keyboard (" + error +
                                        "): no pointer events will be posted; the udev rule "
                                        "70-tablet-suite.rules gives access to /dev/uinput");
    failureLogged_ = true;
  }
  return connected_;
}

void UinputEventPoster::Disconnect() {
  if (!connected_) return;
  translator_.ReleaseAll(out_);
  Write(out_);
  tablet_.reset();
  mouse_.reset();
  keyboard_.reset();
  connected_ = false;
}

void UinputEventPoster::Post(const PostedEvent& event) {
  if (event.options & 2) {
    x_ = static_cast<float>(event.x);
    y_ = static_cast<float>(event.y);
  }
  if (!connected_) return;
  translator_.Translate(event, out_);
  Write(out_);
}

void UinputEventPoster::Write(const EvdevTranslator::Output& out) {
  for (const EvdevTranslator::Event& e : out) {
    UinputDevice* device = e.device == EvdevTranslator::Device::Tablet  ? tablet_.get()
                           : e.device == EvdevTranslator::Device::Mouse ? mouse_.get()
                                                                        : keyboard_.get();
    if (device) device->Write(e.type, e.code, e.value);
  }
}

void UinputEventPoster::CurrentPoint(float& x, float& y) const {
  if (pointerSource_ && pointerSource_(x, y)) return;
  x = x_;
  y = y_;
}

CGRectF UinputEventPoster::DesktopBounds(const std::vector<CGRectF>& displays) {
  if (displays.empty()) return CGRectF{0, 0, 1920, 1080};
  float left = displays[0].x, top = displays[0].y;
  float right = left + displays[0].width, bottom = top + displays[0].height;
  for (const CGRectF& s : displays) {
    left = std::min(left, s.x);
    top = std::min(top, s.y);
    right = std::max(right, s.x + s.width);
    bottom = std::max(bottom, s.y + s.height);
  }
  return CGRectF{left, top, right - left, bottom - top};
}
