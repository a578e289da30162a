#include "HidrawQueue.h"

#include <cerrno>
#include <unistd.h>

#include <algorithm>

#include "DecodeInputReport.h"

namespace {

constexpr uint32_t kMaxDepth = 65536;
constexpr size_t kMinReadBuffer = 64;
constexpr size_t kMaxReadBuffer = 16385;
// Reports read per wake-up at most, so that one busy node cannot hold the loop.
constexpr int kMaxReportsPerWake = 64;

}  // namespace

HidrawQueue::HidrawQueue(FdWatcher& watcher, std::vector<HidrawSource> sources) : watcher_(watcher) {
  for (HidrawSource& s : sources)
    if (s.fd && *s.fd && s.descriptor) readers_.push_back(Reader{std::move(s), {}, {}, false, false});
}

HidrawQueue::~HidrawQueue() {
  Stop();
  *alive_ = false;
}

bool HidrawQueue::Create(uint32_t depth) {
  if (depth == 0 || depth > kMaxDepth) return false;
  ring_.assign(depth, HidValue{});
  head_ = count_ = 0;
  for (Reader& r : readers_) {
    r.buffer.assign(std::clamp(r.source.descriptor->MaxReportBytes(), kMinReadBuffer, kMaxReadBuffer), 0);
    r.values.assign(std::max<size_t>(r.source.descriptor->MaxFieldsPerReport(), 1), HidValue{});
  }
  created_ = true;
  return true;
}

bool HidrawQueue::AddElement(uint32_t cookie) {
  if (cookie == 0) return false;
  if (cookie >= wanted_.size()) wanted_.resize(cookie + 1, false);
  wanted_[cookie] = true;
  return true;
}

void HidrawQueue::SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }

bool HidrawQueue::Start() {
  if (!created_) return false;
  if (started_) return true;
  for (size_t i = 0; i < readers_.size(); ++i) {
    Reader& r = readers_[i];
    if (r.failed) continue;
    r.watched = watcher_.Watch(r.source.fd->Get(), [this, i] { OnReadable(i); });
    started_ = started_ || r.watched;
  }
  return started_;
}

void HidrawQueue::Stop() {
  for (Reader& r : readers_) {
    if (r.watched) watcher_.Unwatch(r.source.fd->Get());
    r.watched = false;
  }
  started_ = false;
}

bool HidrawQueue::GetNextEvent(HidValue& out) {
  if (count_ == 0) return false;
  out = ring_[head_];
  head_ = (head_ + 1) % ring_.size();
  --count_;
  return true;
}

bool HidrawQueue::Push(const HidValue& value) {
  if (value.cookie >= wanted_.size() || !wanted_[value.cookie]) return false;
  if (count_ == ring_.size()) return true;
  ring_[(head_ + count_) % ring_.size()] = value;
  ++count_;
  return true;
}

void HidrawQueue::OnReadable(size_t index) {
  Reader& r = readers_[index];
  const HidReportDescriptor& descriptor = *r.source.descriptor;
  bool queued = false;
  for (int reads = 0; reads < kMaxReportsPerWake; ++reads) {
    if (reads > 0 && ring_.size() - count_ < r.values.size()) break;  // let the owner drain first
    const ssize_t n = ::read(r.source.fd->Get(), r.buffer.data(), r.buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      // The node is gone or broken; watching it would only spin.
      watcher_.Unwatch(r.source.fd->Get());
      r.watched = false;
      r.failed = true;
      break;
    }
    const size_t values = DecodeInputReport(descriptor, {r.buffer.data(), static_cast<size_t>(n)}, r.values);
    const size_t before = count_;
    bool wanted = false;
    for (size_t v = 0; v < values; ++v) wanted = Push(r.values[v]) || wanted;
    if (!wanted) ++skipped_[descriptor.usesReportIDs ? r.buffer[0] : 0];
    queued = queued || count_ != before;
  }
  if (!queued || !callback_) return;
  // The callback may stop or even destroy this queue: it runs from a local (a move, no
  // allocation) and goes back only when the queue is still there and was given no other.
  std::function<void()> callback = std::move(callback_);
  callback_ = nullptr;
  std::shared_ptr<bool> alive = alive_;
  callback();
  if (*alive && !callback_) callback_ = std::move(callback);
}
