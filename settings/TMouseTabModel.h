#pragma once

#include <cstdint>

#include "WorkMode.h"

class TMouseXmlManager;

namespace settings {

// What the tablet-mouse tab edits in "TMouse.xml" besides the button functions: the work
// mode, the relative cursor speed and the two scroll levels. Each setter writes the working
// document at once.
class TMouseTabModel {
 public:
  // The scroll pop-ups offer 0 .. kTopScrollLevel.
  static constexpr int32_t kTopScrollLevel = 3;

  struct Values {
    WorkMode mode = WorkMode::Relative;
    int32_t relativeSpeed = 0;
    int32_t verticalScroll = 0;
    int32_t horizontalScroll = 0;
    bool operator==(const Values&) const = default;
  };

  // nullptr leaves nothing to edit; the manager must outlive the model or the next Attach.
  void Attach(TMouseXmlManager* manager) { manager_ = manager; }
  bool Editable() const { return manager_ != nullptr; }

  // The stored values (scroll levels as stored, even outside the pop-ups' range).
  Values Shown() const;
  bool HasVerticalScroll() const;
  bool HasHorizontalScroll() const;
  // The pop-up item of a stored level: clamped into the offered range.
  static int ScrollItemOf(int32_t level);

  void SetMode(WorkMode mode);
  void SetRelativeSpeed(int32_t speed);
  // false (nothing stored) for a level the pop-ups do not offer.
  bool SetVerticalScroll(int32_t level);
  bool SetHorizontalScroll(int32_t level);
  // The shipped values into the working document (in memory); what it now holds.
  Values LoadDefaults();

 private:
  TMouseXmlManager* manager_ = nullptr;
};

}  // namespace settings
