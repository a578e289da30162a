#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Where a queued element value goes: for each cookie of a device's element tables, the
// raw-buffer positions it fills. A position is filled by the first table (pen, board,
// tablet mouse, command) that holds the cookie there, and a cookie held at several
// positions fills each of them. The routes follow the tables: Refresh rebuilds them
// whenever a table changed since the last build, so intake never scans the tables.
class ElementRoutes {
 public:
  enum Kind : uint8_t { kPen = 0, kBoard = 1, kTMouse = 2, kCommand = 3 };
  struct Target {
    uint8_t kind;
    uint8_t position;
  };
  static constexpr size_t kPenPositions = 14;
  static constexpr size_t kTMousePositions = 10;
  static constexpr size_t kPositions = 8;
  using PenTable = std::array<uint32_t, kPenPositions>;
  using TMouseTable = std::array<uint32_t, kTMousePositions>;
  using Table = std::array<uint32_t, kPositions>;

  void Refresh(const PenTable& pen, const Table& board, const TMouseTable& tmouse, const Table& command);
  // The positions a value of this cookie fills; empty for a cookie no table holds.
  // Values usually arrive in table order, so the route after the last one found is tried first.
  std::span<const Target> Find(uint32_t cookie) {
    if (count_ == 0) return {};
    if (routes_[hint_].cookie != cookie) {
      size_t i = 0;
      while (i < count_ && routes_[i].cookie != cookie) ++i;
      if (i == count_) return {};
      hint_ = i;
    }
    const Route& route = routes_[hint_];
    hint_ = hint_ + 1 == count_ ? 0 : hint_ + 1;
    return {targets_.data() + route.first, route.count};
  }

 private:
  // Slot 0 of every table is the report ID and never a route; the others all may be.
  static constexpr size_t kMaxTargets = (kPenPositions - 1) + (kTMousePositions - 1) + 2 * (kPositions - 1);
  struct Route {
    uint32_t cookie;
    uint8_t first;
    uint8_t count;
  };
  void Build();

  bool built_ = false;
  PenTable pen_{};
  Table board_{}, command_{};
  TMouseTable tmouse_{};
  std::array<Route, kMaxTargets> routes_{};
  std::array<Target, kMaxTargets> targets_{};
  size_t count_ = 0;
  size_t hint_ = 0;
};
