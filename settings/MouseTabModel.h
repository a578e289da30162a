#pragma once

#include <cstdint>
#include <string_view>

class ButtonXml;
class MouseXmlManager;

namespace settings {

// The three on/off options of special mouse buttons.
enum class SpecialOption : uint8_t { TurboScroll, QuickScroll, FlyingScroll };

// What the mouse tab edits in "Mouse.xml" besides the button functions: a button's special
// scroll option (its value), the hardware macro key's value that follows its function, and the
// speed and double-click levels, which are shown and kept as read.
class MouseTabModel {
 public:
  // A special-scroll button subtype with its option's caption.
  struct SpecialScroll {
    std::string_view subtype;
    std::string_view captionKey;
    std::string_view englishCaption;
    SpecialOption option;
  };
  static constexpr SpecialScroll kSpecialScrolls[] = {
      {"MouseTurboScrollButton", "SPEC_NM_TURBO_SCROLL", "Turbo Scroll", SpecialOption::TurboScroll},
      {"MouseQuickScrollButton", "SPEC_NM_QUICK_SCROLL", "Quick Scroll", SpecialOption::QuickScroll},
      {"MouseFlyingScrollButton", "SPEC_NM_FLYING_SCROLL", "Flying Scroll", SpecialOption::FlyingScroll},
  };
  // nullptr for a subtype without an option.
  static const SpecialScroll* FindSpecialScroll(std::string_view subtype);
  // The option is on (value 1) and replaces the button's function.
  static bool SpecialScrollOn(const ButtonXml& button);
  // The option's caption stands in the table for the function while its value is above 0.
  static const SpecialScroll* CaptionedSpecialScroll(const ButtonXml& button);
  // The option named by subtype becomes value, only on a button of that subtype.
  static bool SetSpecialScroll(ButtonXml& button, std::string_view subtype, int32_t value);
  // Before the button's parameters change: a hardware macro key is on exactly while its
  // function is the hardware keystroke.
  static void FollowFunction(ButtonXml& button);

  // nullptr leaves nothing to show; the manager must outlive the model or the next Attach.
  void Attach(MouseXmlManager* manager) { manager_ = manager; }
  int32_t CursorSpeed() const;
  int32_t DoubleClickTime() const;

 private:
  MouseXmlManager* manager_ = nullptr;
};

}  // namespace settings
