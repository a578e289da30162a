#include "KernelTabletQueue.h"

#include <libevdev/libevdev.h>

#include <cerrno>

KernelTabletQueue::KernelTabletQueue(FdWatcher& watcher, std::vector<Node> nodes,
                                     const KernelTabletTranslation& translation)
    : watcher_(watcher), nodes_(std::move(nodes)), failed_(nodes_.size(), false), translation_(translation) {}

KernelTabletQueue::~KernelTabletQueue() {
  Stop();
  *alive_ = false;
}

bool KernelTabletQueue::Create(uint32_t depth) {
  // Depth counts reports, as a HID queue's does; each report here is many values.
  const size_t reports = depth == 0 ? 1 : depth;
  ring_.assign(reports * KernelTabletTranslation::kPenBytes, HidValue{});
  head_ = count_ = 0;
  return true;
}

bool KernelTabletQueue::AddElement(uint32_t cookie) {
  if (cookie == 0 || cookie >= wanted_.size()) return false;
  wanted_[cookie] = true;
  return true;
}

void KernelTabletQueue::SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }

bool KernelTabletQueue::Start() {
  if (ring_.empty()) return false;
  if (started_) return true;
  bool any = false;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (failed_[i] || !nodes_[i].node) continue;
    if (watcher_.Watch(nodes_[i].node->Fd(), [this, i] { OnReadable(i); })) any = true;
  }
  started_ = any;
  return any;
}

void KernelTabletQueue::Stop() {
  if (!started_) return;
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (!failed_[i] && nodes_[i].node) watcher_.Unwatch(nodes_[i].node->Fd());
  started_ = false;
}

bool KernelTabletQueue::GetNextEvent(HidValue& out) {
  if (count_ == 0) return false;
  out = ring_[head_];
  head_ = (head_ + 1) % ring_.size();
  --count_;
  return true;
}

bool KernelTabletQueue::Feed(KernelTabletTranslation::Node kind, const EvdevEvent& event) {
  translation_.Feed(kind, event, out_);
  size_t cut = 0;
  for (size_t i = 0; i <= out_.Size(); ++i) {
    for (; cut < out_.CutCount() && out_.CutAt(cut) == i; ++cut)
      if (!Deliver()) return false;
    if (i == out_.Size()) break;
    const HidValue& value = out_[i];
    if (value.cookie >= wanted_.size() || !wanted_[value.cookie] || count_ == ring_.size()) continue;
    ring_[(head_ + count_) % ring_.size()] = value;
    ++count_;
  }
  out_.Clear();
  return true;
}

bool KernelTabletQueue::Deliver() {
  if (count_ == 0 || !callback_) return true;
  // The callback may stop or even destroy this queue: it runs from a local (a move, no
  // allocation), and goes back only when the queue is still there and was given no other.
  std::function<void()> callback = std::move(callback_);
  callback_ = nullptr;
  std::shared_ptr<bool> alive = alive_;
  callback();
  if (!*alive) return false;
  if (!callback_) callback_ = std::move(callback);
  return true;
}

void KernelTabletQueue::OnReadable(size_t index) {
  if (index >= nodes_.size() || !nodes_[index].node) return;
  EvdevNode& node = *nodes_[index].node;
  const KernelTabletTranslation::Node kind = nodes_[index].kind;
  unsigned int flags = LIBEVDEV_READ_FLAG_NORMAL;
  input_event ev{};
  for (int i = 0; i < kMaxEventsPerWake; ++i) {
    const int rc = libevdev_next_event(node.Device(), flags, &ev);
    if (rc == -EAGAIN) {
      if (flags == LIBEVDEV_READ_FLAG_NORMAL) break;
      flags = LIBEVDEV_READ_FLAG_NORMAL;  // the resynchronisation is over
      continue;
    }
    if (rc < 0) {
      // The device went away (or cannot be read any more): stop watching it.
      watcher_.Unwatch(node.Fd());
      failed_[index] = true;
      break;
    }
    if (rc == LIBEVDEV_READ_STATUS_SYNC && flags == LIBEVDEV_READ_FLAG_NORMAL) {
      // Events were lost: the frame in progress is discarded, then libevdev's account of
      // the device's state arrives as the next frame.
      if (!Feed(kind, {EV_SYN, SYN_DROPPED, 0}) || !Feed(kind, {EV_SYN, SYN_REPORT, 0})) return;
      flags = LIBEVDEV_READ_FLAG_SYNC;
      continue;
    }
    if (!Feed(kind, {ev.type, ev.code, ev.value})) return;
    // A stopped queue reads no further.
    if (!started_) break;
  }
  Deliver();
}
