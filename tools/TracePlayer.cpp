#include "TracePlayer.h"

#include <algorithm>

#include "AgentGlobals.h"
#include "DIController.h"
#include "FakeTabletTree.h"

TracePlayer::TracePlayer(Trace trace, Targets targets) : trace_(std::move(trace)), targets_(std::move(targets)) {}

TracePlayer::~TracePlayer() { Stop(); }

std::optional<std::vector<HidElement>> TracePlayer::CataloguedTree(uint16_t vendor, uint16_t product) {
  if (!g_DeviceXml) return std::nullopt;
  DeviceXmlManager& cat = *g_DeviceXml;
  const int32_t v = vendor, p = product;
  return FakeTabletTree::Build(
      static_cast<uint32_t>(cat.GetPenReportID(v, p)), static_cast<uint32_t>(cat.GetBoardReportID(v, p)),
      static_cast<uint32_t>(cat.GetTMouseReportID(v, p)), static_cast<uint32_t>(cat.GetCommandReportID(v, p)));
}

void TracePlayer::SetUp() {
  targets_.displays.SetDisplays(trace_.displays);
  const CGRectF& main = trace_.displays.front();
  const CGPointF pointer = trace_.pointer.value_or(CGPointF{main.x + main.width / 2, main.y + main.height / 2});
  if (targets_.setPointer) targets_.setPointer(pointer.x, pointer.y);
  if (trace_.frontKnown)
    targets_.front.Set(trace_.frontIdentifier, trace_.frontCreator);
  else
    targets_.front.SetNone();
}

void TracePlayer::Start(std::function<void()> onFinished) {
  Stop();
  onFinished_ = std::move(onFinished);
  start_ = targets_.clock.Now();
  started_ = true;
  ScheduleNext();
}

void TracePlayer::Stop() {
  if (timer_ != 0) targets_.clock.StopTimer(timer_);
  timer_ = 0;
  started_ = false;
}

void TracePlayer::ScheduleNext() {
  if (Finished()) {
    started_ = false;
    if (auto done = std::move(onFinished_)) done();
    return;
  }
  const double delay = std::max(0.0, start_ + trace_.commands[next_].time - targets_.clock.Now());
  timer_ = targets_.clock.StartTimer(delay, false, [this] {
    timer_ = 0;
    PlayDue();
  });
}

void TracePlayer::PlayDue() {
  // The timer was set for the next command: it runs even when the clock's rounding wakes us
  // a hair early, so a wake-up always makes progress. Whatever else is due follows it.
  PlayOne();
  while (started_ && !Finished() && start_ + trace_.commands[next_].time <= targets_.clock.Now()) PlayOne();
  // A command may have stopped the player (its handlers run inside the agent).
  if (started_) ScheduleNext();
}

void TracePlayer::PlayOne() {
  const std::vector<TraceCommand>& commands = trace_.commands;
  const TraceCommand& c = commands[next_++];
  switch (c.kind) {
    case TraceCommand::Kind::Plug: {
      std::optional<std::vector<HidElement>> tree;
      if (c.hid)
        tree = CataloguedTree(static_cast<uint16_t>(c.vendor), static_cast<uint16_t>(c.product))
                   .value_or(std::vector<HidElement>{});
      targets_.usb.Plug(
          UsbDeviceInfo{c.location, static_cast<uint16_t>(c.vendor), static_cast<uint16_t>(c.product), 0x100}, tree);
      break;
    }
    case TraceCommand::Kind::Unplug:
      targets_.usb.Unplug(c.location);
      break;
    case TraceCommand::Kind::Report: {
      // The reports of one device at one time arrive in one wake-up; byte k is element k + 1
      // (element 0 is the report ID).
      values_.clear();
      auto add = [this](const TraceCommand& r) {
        for (size_t b = 0; b < r.bytes.size(); ++b)
          values_.push_back({FakeTabletTree::Cookie(static_cast<int>(r.report), static_cast<int>(b) + 1), r.bytes[b]});
      };
      add(c);
      while (next_ < commands.size() && commands[next_].kind == TraceCommand::Kind::Report &&
             commands[next_].time == c.time && commands[next_].location == c.location)
        add(commands[next_++]);
      targets_.usb.Deliver(c.location, values_);
      break;
    }
    case TraceCommand::Kind::Front:
      targets_.front.Set(c.identifier, c.creator);
      break;
    case TraceCommand::Kind::FrontNone:
      targets_.front.SetNone();
      break;
    case TraceCommand::Kind::Notify:
      targets_.notifications.Post(AgentNotificationName(c.name), c.userInfo);
      break;
    case TraceCommand::Kind::Wake:
      targets_.system.Wake();
      break;
    case TraceCommand::Kind::Displays:
      targets_.displays.ChangeDisplays(c.displays);
      break;
    case TraceCommand::Kind::Pointer:
      if (targets_.setPointer) targets_.setPointer(c.x, c.y);
      break;
    case TraceCommand::Kind::Clipboard:
      if (targets_.setClipboard) targets_.setClipboard(c.text);
      break;
  }
}
