#pragma once

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AgentFixture.h"
#include "CTabletDevice.h"
#include "PlistValue.h"

// The first shipped tablet (pen, board, tablet mouse) on one display, with helpers to
// change its user documents before it is plugged and to read back what was posted.
class TabletStageFixture : public AgentFixture {
 protected:
  static constexpr uint32_t kLoc = 0x14100000;
  static constexpr int32_t kId = 305397776;
  enum : uint32_t { kLeftDown = 1, kLeftUp = 2, kRightDown = 3, kMoved = 5, kScroll = 22, kProximity = 24 };

  std::string UserPath(const std::string& name) const {
    return root.File("home/.config/Tavrin/Borvale/Database/" + std::to_string(kId) + "/User/" + name);
  }
  // Edits the top dictionary of the user's copy of a document before the tablet is plugged.
  void EditUserDocument(const std::string& name, const std::function<void(PlistDict&)>& edit) {
    std::string path = UserPath(name);
    if (!std::filesystem::exists(path))
      path = root.File("Applications/Tavrin/Borvale/Database/" + std::to_string(kId) + "/User/" + name);
    auto doc = PlistValue::ReadFile(path);
    ASSERT_TRUE(doc && doc->AsDict() && !doc->AsDict()->empty());
    edit(*doc->AsDict()->begin()->second.AsDict());
    std::filesystem::create_directories(std::filesystem::path(UserPath(name)).parent_path());
    ASSERT_TRUE(doc->WriteFile(UserPath(name)));
  }
  void SetValue(const std::string& document, const std::string& key, PlistValue value) {
    EditUserDocument(document, [&](PlistDict& top) { top.insert_or_assign(key, value); });
  }
  // A 4000 x 3000 tablet used whole on one 1280 x 1024 display.
  void SmallTablet(const char* direction = "Direction-0", int factorX = 1, int factorY = 1) {
    displays.SetDisplays({CGRectF{0, 0, 1280, 1024}});
    EditUserDocument("Mapping.xml", [&](PlistDict& mapping) {
      PlistDict& tablet = *mapping["Tablet"].AsDict();
      tablet["AreaMode"] = PlistValue("AreaFull");
      tablet["Size"] = PlistValue(PlistDict{{"Width", 4000}, {"Height", 3000}});
      tablet["Region"] = PlistValue(PlistDict{{"Left", 0}, {"Top", 0}, {"Right", 4000}, {"Bottom", 3000}});
      tablet["DirectionMode"] = PlistValue(direction);
      tablet["RelativeDPI"] = PlistValue(PlistDict{{"X", factorX}, {"Y", factorY}});
      (*mapping["Screen"].AsDict())["AreaMode"] = PlistValue("AreaFull");
    });
  }
  void Attach() {
    Start();
    Plug(kLoc);
    ASSERT_NE(g_TabletDevice[0], nullptr);
    events.SetPointer(600, 500);
    events.Clear();
  }
  CTabletDevice& Device() { return *g_TabletDevice[0]; }
  // The events posted since the last call; the pointer follows them.
  std::vector<PostedEvent> Take() {
    std::vector<PostedEvent> out = events.Events();
    events.Clear();
    lastMoves_.clear();
    for (const PostedEvent& e : out) {
      if (e.type == kMoved) lastMoves_.push_back({e.subtype, e.x - pointerX_, e.y - pointerY_});
      if (e.options & 2) {
        pointerX_ = e.x;
        pointerY_ = e.y;
      }
    }
    return out;
  }
  // Offsets of the moves of one subtype posted since the last call, each measured from
  // where the pointer was.
  std::vector<std::pair<int, int>> TakeMoves(int16_t subtype) {
    Take();
    std::vector<std::pair<int, int>> moves;
    for (const Move& m : lastMoves_)
      if (m.subtype == subtype) moves.emplace_back(m.dx, m.dy);
    return moves;
  }

 private:
  struct Move {
    int16_t subtype;
    int dx, dy;
  };
  std::vector<Move> lastMoves_;
  int pointerX_ = 600, pointerY_ = 500;
};

using Moves = std::vector<std::pair<int, int>>;
