#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "CGSizeF.h"
#include "MyRect.h"

class MappingXml;
class MappingXmlManager;

namespace settings {

class UIXml;

// What the mapping tab edits in "Mapping.xml", in the terms of its pop-ups: the screen area
// item (0 whole desktop, 1 "Part", 2 + i monitor i), the tablet area item (0 whole, 1 "Part"),
// the direction item (among the directions the description offers) and the two "Part"
// rectangles, plus the edge strips of a board with them. The view shows items and rectangles
// and hands them back; only this model reads or writes the document's modes.
// Every direction the tab knows, in pop-up order: the stored string and the item's title.
struct MappingDirectionInfo {
  std::string_view direction;
  std::string_view title;
};
inline constexpr std::array<MappingDirectionInfo, 4> g_MappingDirectionInfo = {{
    {"Direction-0", "0"},
    {"Direction-90", "90"},
    {"Direction-180", "180"},
    {"Direction-270", "270"},
}};

class MappingTabModel {
 public:

  // What the tab shows, as Apply stores it.
  struct Shown {
    int screenItem = 0;
    CGRectF screenRegion{};  // stored only for the "Part" item
    int directionItem = -1;  // -1: no direction to choose; the stored one stays
    int tabletItem = 0;
    CGRectF tabletRegion{};  // stored only for the "Part" item
  };

  // A nullptr manager leaves nothing to edit, a nullptr description no directions; both must
  // outlive the model or the next Attach.
  void Attach(MappingXmlManager* manager, const UIXml* description);
  bool Editable() const { return document_ != nullptr; }

  // The directions the description offers, as indices into g_MappingDirectionInfo.
  const std::vector<size_t>& DirectionChoices() const { return directions_; }
  std::string_view DirectionOfItem(int item) const;

  // The stored choices as items. A screen mode the pop-up lacks shows the whole desktop; with
  // `monitors` empty there is no editor to count them (a stored monitor keeps its item).
  int ScreenItem(std::optional<size_t> monitors) const;
  int TabletItem() const;
  // The stored direction's item; the first one when the description lacks it; -1 without any.
  int DirectionItem() const;
  // After the monitors changed: the item that keeps the user's choice.
  static int ScreenItemAfterMonitorChange(int item, size_t monitors);

  CGRectF StoredScreenRegion() const;
  CGRectF StoredTabletRegion() const;
  std::string_view StoredDirection() const;
  CGSizeF TabletSize() const;
  // Where "Part" starts: the stored rectangle, the whole area when it has none.
  CGRectF ScreenPartStart(CGRectF whole) const;
  CGRectF TabletPartStart(CGRectF whole) const;

  void Store(const Shown& shown);
  // The shipped document into the working one (in memory).
  void LoadDefaults();
  // Writes the working document to its file; false when nothing was written.
  bool Save();

  // Edge strips: only a "BoardModulate" board has them; the masks' bit i is side i (left,
  // right, top, bottom); the region mask holds the sides the board has.
  bool HasEdgeStrips() const;
  int32_t EdgeStripMask() const;
  int32_t EdgeStripRegionMask() const;
  void SetEdgeStripMask(int32_t mask);
  struct EdgeStrips {
    CGRectF left, right, top, bottom;
  };
  EdgeStrips Strips() const;

 private:
  MappingXmlManager* manager_ = nullptr;
  MappingXml* document_ = nullptr;
  std::vector<size_t> directions_;
};

}  // namespace settings
