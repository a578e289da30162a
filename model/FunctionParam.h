#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ModifierWord {
  std::string_view word;
  uint32_t flag;
};

// The formats of a function's first parameter, as the settings application writes them and
// the agent and the function manager read them. Parsing answers views into the given text.
class FunctionParam {
 public:
  // The platform's modifier flag bits.
  static constexpr uint32_t kShiftFlag = 0x20000;
  static constexpr uint32_t kControlFlag = 0x40000;
  static constexpr uint32_t kOptionFlag = 0x80000;
  static constexpr uint32_t kCommandFlag = 0x100000;

  static constexpr char kSeparator = ',';
  static constexpr std::string_view kTrue = "True";
  static constexpr std::string_view kFalse = "False";

  // Modifier words of the "Click" functions, in the order they are written.
  static constexpr ModifierWord kClickModifiers[] = {
      {"Control", kControlFlag}, {"Command", kCommandFlag}, {"Option", kOptionFlag}, {"Shift", kShiftFlag}};
  // Resolution steps of "ShowDPI", in the order they are written.
  static constexpr std::string_view kDpiSteps[] = {"DPI-400", "DPI-800", "DPI-1600", "DPI-2000"};
  // Modes of "HardwareKeyStroke" by number.
  static constexpr std::string_view kHardwareKeyModes[] = {"Toggle", "Continue", "Normal"};
  // What a newly chosen "SmartSearch" starts with.
  static constexpr std::string_view kDefaultSmartSearchParam = "English,Finder,False";

  // Parts of a text split at ","; an empty text is one empty part, "a," two parts.
  static int PartCount(std::string_view text);
  // The part at the position; empty when there is none.
  static std::string_view PartAt(std::string_view text, int index);
  // The leading decimal integer of a text (after blanks, with an optional sign); 0 when
  // there is none; clamped to the 32-bit range.
  static int32_t IntValue(std::string_view text);

  // "Click": each part equal to one of the four words adds its flag; others are ignored.
  static uint32_t ClickModifierMask(std::string_view param1);
  static std::string ClickModifierParam(uint32_t modifierFlags);

  // "KeyStroke": modifier flags, then key code.
  struct KeyStroke {
    uint32_t modifierFlags;
    int32_t keyCode;
  };
  // Nothing with fewer than two parts or a key code of -1.
  static std::optional<KeyStroke> ParseKeyStroke(std::string_view param1);
  static std::string KeyStrokeParam(uint32_t modifierFlags, int32_t keyCode);

  // "SmartSearch": language key, engine key, show-panel flag.
  struct SmartSearch {
    std::string_view language;
    std::string_view engine;
    std::string_view showPanel;
    bool ShowsPanel() const { return showPanel == kTrue; }
  };
  // Nothing unless all three parts are present and not empty.
  static std::optional<SmartSearch> ParseSmartSearch(std::string_view param1);
  static std::string SmartSearchParam(std::string_view language, std::string_view engine, bool showPanel);

  // "HardwareKeyStroke": six integers; nothing with fewer than six parts.
  struct HardwareKeyStroke {
    int32_t keyCode;
    int32_t modifierFlags;
    int32_t mode;
    int32_t minutes;
    int32_t seconds;
    int32_t tenths;
  };
  static std::optional<HardwareKeyStroke> ParseHardwareKeyStroke(std::string_view param1);
  static std::string HardwareKeyStrokeParam(const HardwareKeyStroke& value);

  // "ShowDPI": written as the enabled steps, read by the function manager as one number.
  static std::string ShowDPIParam(const std::array<bool, 4>& enabledSteps);
  static std::array<bool, 4> ShowDPISteps(std::string_view param1);
  static int32_t ShowDPIValue(std::string_view param1) { return IntValue(param1); }

  // "ScrollZoomMode": only "True" is zoom mode.
  static bool IsZoomMode(std::string_view param1) { return param1 == kTrue; }
};
