#include "ElementRoutes.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <span>
#include <utility>

namespace {

using Targets = std::set<std::pair<int, int>>;  // (kind, position)

// What a value of the cookie fills, found by examining every position of every table:
// at each position the first table holding the cookie takes it.
Targets Examined(uint32_t cookie, const ElementRoutes::PenTable& pen, const std::span<const uint32_t> others[3]) {
  Targets out;
  for (size_t k = 1; k < pen.size(); ++k) {
    if (pen[k] == cookie) {
      out.insert({ElementRoutes::kPen, static_cast<int>(k)});
      continue;
    }
    for (int t = 0; t < 3; ++t) {
      if (k >= others[t].size() || others[t][k] != cookie) continue;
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
    ElementRoutes::Table board{}, command{};
    ElementRoutes::TMouseTable tmouse{};
    const uint32_t spread = 1 + round % 12;
    for (auto& c : pen) c = random() % spread;
    for (auto* table : {&board, &command})
      for (auto& c : *table) c = random() % spread;
    for (auto& c : tmouse) c = random() % spread;
    routes.Refresh(pen, board, tmouse, command);
    const std::span<const uint32_t> others[3] = {board, tmouse, command};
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
  const ElementRoutes::TMouseTable noTMouse{};
  pen[1] = 0x101;
  board[1] = 0x201;
  routes.Refresh(pen, board, noTMouse, none);
  EXPECT_EQ(Routed(routes, 0x201), (Targets{{ElementRoutes::kBoard, 1}}));

  board[1] = 0x101;  // now shadowed by the pen at the same position
  board[2] = 0x201;
  routes.Refresh(pen, board, noTMouse, none);
  EXPECT_EQ(Routed(routes, 0x101), (Targets{{ElementRoutes::kPen, 1}}));
  EXPECT_EQ(Routed(routes, 0x201), (Targets{{ElementRoutes::kBoard, 2}}));

  routes.Refresh(ElementRoutes::PenTable{}, none, noTMouse, none);
  EXPECT_TRUE(Routed(routes, 0x101).empty());
  EXPECT_TRUE(Routed(routes, 0).empty());
}

TEST(ElementRoutesTest, SlotZeroIsNeverRouted) {
  ElementRoutes routes;
  ElementRoutes::PenTable pen{};
  ElementRoutes::Table board{};
  ElementRoutes::TMouseTable tmouse{};
  pen[0] = 2;
  board[0] = 3;
  tmouse[0] = 4;
  pen[11] = 0x10B;
  tmouse[9] = 0x209;
  routes.Refresh(pen, board, tmouse, board);
  EXPECT_TRUE(Routed(routes, 2).empty());
  EXPECT_TRUE(Routed(routes, 3).empty());
  EXPECT_TRUE(Routed(routes, 4).empty());
  EXPECT_EQ(Routed(routes, 0x10B), (Targets{{ElementRoutes::kPen, 11}}));
  EXPECT_EQ(Routed(routes, 0x209), (Targets{{ElementRoutes::kTMouse, 9}}));
}

}  // namespace
