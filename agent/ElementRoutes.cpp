#include "ElementRoutes.h"

void ElementRoutes::Refresh(const PenTable& pen, const Table& board, const TMouseTable& tmouse, const Table& command) {
  if (built_ && pen == pen_ && board == board_ && tmouse == tmouse_ && command == command_) return;
  pen_ = pen;
  board_ = board;
  tmouse_ = tmouse;
  command_ = command;
  Build();
  built_ = true;
}

void ElementRoutes::Build() {
  // Every position that a value can fill, in table order, each with its cookie.
  struct Slot {
    uint32_t cookie;
    Target target;
  };
  std::array<Slot, kMaxTargets> slots{};
  size_t n = 0;
  for (size_t k = 1; k < kPenPositions; ++k)
    if (pen_[k] != 0) slots[n++] = {pen_[k], {kPen, static_cast<uint8_t>(k)}};
  const std::span<const uint32_t> others[] = {board_, tmouse_, command_};
  for (uint8_t kind = kBoard; kind <= kCommand; ++kind) {
    const std::span<const uint32_t> table = others[kind - 1];
    for (size_t k = 1; k < table.size(); ++k) {
      const uint32_t c = table[k];
      if (c == 0) continue;
      // A table before this one that holds the same cookie at this position takes the value.
      bool shadowed = pen_[k] == c;
      for (uint8_t before = kBoard; before < kind && !shadowed; ++before) {
        const std::span<const uint32_t> earlier = others[before - 1];
        shadowed = k < earlier.size() && earlier[k] == c;
      }
      if (!shadowed) slots[n++] = {c, {kind, static_cast<uint8_t>(k)}};
    }
  }

  // One route per cookie, in the order the cookies first appear, its targets together.
  count_ = 0;
  hint_ = 0;
  size_t placed = 0;
  std::array<bool, kMaxTargets> used{};
  for (size_t i = 0; i < n; ++i) {
    if (used[i]) continue;
    Route& route = routes_[count_++];
    route.cookie = slots[i].cookie;
    route.first = static_cast<uint8_t>(placed);
    route.count = 0;
    for (size_t j = i; j < n; ++j) {
      if (used[j] || slots[j].cookie != route.cookie) continue;
      used[j] = true;
      targets_[placed++] = slots[j].target;
      ++route.count;
    }
  }
}
