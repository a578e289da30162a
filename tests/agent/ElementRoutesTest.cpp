#include "ElementRoutes.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace {

using Targets = std::set<std::pair<int, int>>;  // (kind, position)

// What a value of the cookie fills, found by examining every position of every table:
// at each position the first table holding the cookie takes it.
Targets Examined(uint32_t cookie, const ElementRoutes::PenTable& pen, const ElementRoutes::Table* others[3]) {
  Targets out;
  for (size_t k = 1; k < pen.size(); ++k) {
    if (pen[k] == cookie) {
      out.insert({ElementRoutes::kPen, static_cast<int>(k)});
      continue;
    }
    if (k >= ElementRoutes::kPositions) continue;
    for (int t = 0; t < 3; ++t) {
      if ((*others[t])[k] != cookie) continue;
      out.insert({t + 1, static_cast<int>(k)});
      break;
    }
  }
  return out;
}

Targets Routed(ElementRoutes& routes, uint32_t cookie) {
  Targets out;
  for (const ElementRoutes::Target& t : routes.Find(cookie)) out.insert({t.kind, t.position});
  return out;
}

TEST(ElementRoutesTest, EveryCookieFillsWhatExaminingEveryTableWouldFill) {
  // Few distinct cookies, so that tables share them and hold them at several positions.
  std::mt19937 random(11);
  ElementRoutes routes;
  for (int round = 0; round < 500; ++round) {
    ElementRoutes::PenTable pen{};
    ElementRoutes::Table board{}, tmouse{}, command{};
    const uint32_t spread = 1 + round % 12;
    for (auto& c : pen) c = random() % spread;
    for (auto* table : {&board, &tmouse, &command})
      for (auto& c : *table) c = random() % spread;
    routes.Refresh(pen, board, tmouse, command);
    const ElementRoutes::Table* others[3] = {&board, &tmouse, &command};
    // In random order, so that the lookup starts from every route.
    for (int ask = 0; ask < 40; ++ask) {
      const uint32_t cookie = 1 + random() % (spread + 1);
      SCOPED_TRACE(testing::Message() << "round " << round << " cookie " << cookie);
      EXPECT_EQ(Routed(routes, cookie), Examined(cookie, pen, others));
    }
  }
}

TEST(ElementRoutesTest, RoutesFollowTheTablesWhenTheyChange) {
  ElementRoutes routes;
  ElementRoutes::PenTable pen{};
  ElementRoutes::Table board{}, none{};
  pen[1] = 0x101;
  board[1] = 0x201;
  routes.Refresh(pen, board, none, none);
  EXPECT_EQ(Routed(routes, 0x201), (Targets{{ElementRoutes::kBoard, 1}}));

  board[1] = 0x101;  // now shadowed by the pen at the same position
  board[2] = 0x201;
  routes.Refresh(pen, board, none, none);
  EXPECT_EQ(Routed(routes, 0x101), (Targets{{ElementRoutes::kPen, 1}}));
  EXPECT_EQ(Routed(routes, 0x201), (Targets{{ElementRoutes::kBoard, 2}}));

  routes.Refresh(ElementRoutes::PenTable{}, none, none, none);
  EXPECT_TRUE(Routed(routes, 0x101).empty());
  EXPECT_TRUE(Routed(routes, 0).empty());
}

TEST(ElementRoutesTest, SlotZeroIsNeverRouted) {
  ElementRoutes routes;
  ElementRoutes::PenTable pen{};
  ElementRoutes::Table board{};
  pen[0] = 2;
  board[0] = 3;
  pen[11] = 0x10B;
  routes.Refresh(pen, board, board, board);
  EXPECT_TRUE(Routed(routes, 2).empty());
  EXPECT_TRUE(Routed(routes, 3).empty());
  EXPECT_EQ(Routed(routes, 0x10B), (Targets{{ElementRoutes::kPen, 11}}));
}

}  // namespace
