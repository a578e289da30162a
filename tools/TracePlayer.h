#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "FakeDisplays.h"
#include "FakeFrontApplication.h"
#include "FakeSystemEvents.h"
#include "FakeUsbHost.h"
#include "Notifications.h"
#include "Trace.h"

// Plays a trace on a clock's timers: each timed command runs at its time after Start(),
// against a fake USB bus, front application, wake source and display list, and a
// notification centre (notify lines get the agent's prefix). Commands due together run in
// trace order; reports of one device at one time arrive in one queue wake-up. A late timer
// never reorders anything: whatever is due runs at once.
//
// Plugged devices get the element tree the catalogue names for them, so the agent must have
// loaded its catalogue before the first plug.
class TracePlayer {
 public:
  struct Targets {
    Clock& clock;
    FakeUsbHost& usb;
    FakeFrontApplication& front;
    FakeSystemEvents& system;
    FakeDisplays& displays;
    Notifications& notifications;
    // Where the event service takes the pointer to be.
    std::function<void(float x, float y)> setPointer;
    // The selected text a copy in the front application takes; a program without a
    // clipboard leaves it empty and those lines do nothing.
    std::function<void(const std::string& text)> setClipboard;
  };

  TracePlayer(Trace trace, Targets targets);
  ~TracePlayer();
  TracePlayer(const TracePlayer&) = delete;
  TracePlayer& operator=(const TracePlayer&) = delete;

  // The set-up lines (displays, pointer, front application); before the agent starts.
  void SetUp();
  // Times count from now. onFinished runs once, after the last command.
  void Start(std::function<void()> onFinished = {});
  void Stop();
  bool Finished() const { return next_ >= trace_.commands.size(); }
  size_t Played() const { return next_; }

  // Playing without timers, for a caller that drives a virtual clock itself: the trace time
  // of the next command (not Finished()), and that command played now (with the reports
  // that go with it).
  double NextTime() const { return trace_.commands[next_].time; }
  void PlayNext() { PlayOne(); }

  // The element tree of a catalogued device; nullopt without a catalogue.
  static std::optional<std::vector<HidElement>> CataloguedTree(uint16_t vendor, uint16_t product);

 private:
  void ScheduleNext();
  void PlayDue();
  // Plays the command at next_ (and the reports that go with it); advances next_.
  void PlayOne();

  Trace trace_;
  Targets targets_;
  size_t next_ = 0;
  double start_ = 0;
  Clock::TimerId timer_ = 0;
  bool started_ = false;
  std::function<void()> onFinished_;
  std::vector<HidValue> values_;
};
