#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventPoster.h"
#include "EvdevTranslator.h"
#include "Log.h"
#include "MyRect.h"
#include "UinputDevice.h"

// Posts the agent's low-level events as a virtual pen tablet, mouse and keyboard through
// uinput (see EvdevTranslator for what each event becomes). The tablet's axes span the
// desktop bounds given here. Without a usable uinput node Connect() answers false and
// says so once in the log.
//
// The pointer position is the last location posted with the move-the-cursor option
// (starting at the desktop's centre), unless pointerSource is given and answers true.
class UinputEventPoster : public EventPoster {
 public:
  using PointerSource = std::function<bool(float& x, float& y)>;
  UinputEventPoster(Log& log, const CGRectF& desktopBounds, PointerSource pointerSource = {},
                    std::string uinputPath = "/dev/uinput");
  ~UinputEventPoster() override;

  // The whole desktop, the union of the displays: the span of the virtual tablet's axes
  // (1920 x 1080 at the origin without displays).
  static CGRectF DesktopBounds(const std::vector<CGRectF>& displays);

  // The desktop after a change of displays; the axes keep their first span.
  void SetDesktopBounds(const CGRectF& desktopBounds) { translator_.SetDesktop(desktopBounds); }

  bool Connect() override;
  // Releases whatever is still held, then removes the virtual devices.
  void Disconnect() override;
  void Post(const PostedEvent& event) override;
  void CurrentPoint(float& x, float& y) const override;

 private:
  void Write(const EvdevTranslator::Output& out);

  Log& log_;
  std::string uinputPath_;
  PointerSource pointerSource_;
  EvdevTranslator translator_;
  EvdevTranslator::Output out_;
  std::unique_ptr<UinputDevice> tablet_, mouse_, keyboard_;
  bool connected_ = false;
  bool failureLogged_ = false;
  float x_ = 0, y_ = 0;
};
