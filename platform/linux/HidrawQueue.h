#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "FdWatcher.h"
#include "HidReportDescriptor.h"
#include "UniqueFd.h"
#include "UsbHost.h"

// One open hidraw node as a queue reads it: the descriptor (packet) and its layouts.
struct HidrawSource {
  std::shared_ptr<UniqueFd> fd;
  std::shared_ptr<const HidReportDescriptor> descriptor;
};

// A value queue over hidraw nodes. Each time a node is readable, the reports waiting on it
// are read, turned into (cookie, value) pairs, filtered by the added cookies and queued;
// then the callback runs once. Every value of every report is queued, changed or not. All
// buffers are sized when the queue is created: reading a report allocates nothing. When
// the queue fills, reading pauses until the owner drains it (the node stays readable); a
// report that finds the queue full anyway loses the values that do not fit. A node that
// fails (the device went away) is no longer watched.
class HidrawQueue : public HidQueue {
 public:
  HidrawQueue(FdWatcher& watcher, std::vector<HidrawSource> sources);
  ~HidrawQueue() override;

  bool Create(uint32_t depth) override;
  bool AddElement(uint32_t cookie) override;
  void SetCallback(std::function<void()> callback) override;
  bool Start() override;
  void Stop() override;
  bool GetNextEvent(HidValue& out) override;
  uint64_t SkippedReports(uint8_t reportID) const override { return skipped_[reportID]; }

 private:
  struct Reader {
    HidrawSource source;
    std::vector<uint8_t> buffer;
    std::vector<HidValue> values;
    bool watched = false;
    bool failed = false;
  };
  void OnReadable(size_t reader);
  // False for a value no added element wants.
  bool Push(const HidValue& value);

  FdWatcher& watcher_;
  std::vector<Reader> readers_;
  std::vector<HidValue> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
  std::vector<bool> wanted_;
  std::array<uint64_t, 256> skipped_{};
  std::function<void()> callback_;
  bool created_ = false;
  bool started_ = false;
  // Tells a callback that destroyed its own queue apart from one that did not.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
