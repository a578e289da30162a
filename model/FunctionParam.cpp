/*
 * Turns a function's first parameter from comma-separated text into typed values and back. The
 * list readers go through ForEachPart, directly or by way of PartCount and PartAt, and numbers go
 * through IntValue, which answers some number for whatever text it gets. The Parse methods answer
 * nothing when parts are missing, while the mask and step readers skip words they do not know.
 * Views handed out point into the caller's text, so that text must outlive them.
 */
#include "FunctionParam.h"

#include <limits>

namespace {

// Calls f(part) for each part split at ","; stops early when f answers false.
template <class F>
void ForEachPart(std::string_view text, F f) {
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(FunctionParam::kSeparator, start);
    // The last part has no separator behind it and is handed over here. This is why f runs at
    // least once, even for an empty text.
    if (end == std::string_view::npos) {
      f(text.substr(start));
      return;
    }
    if (!f(text.substr(start, end - start))) return;
    start = end + 1;
  }
}

std::string Joined(std::initializer_list<int64_t> values) {
  std::string text;
  for (int64_t v : values) {
    // Works as a test for the first value because a number never prints as empty text.
    if (!text.empty()) text += FunctionParam::kSeparator;
    text += std::to_string(v);
  }
  return text;
}

}  // namespace

int FunctionParam::PartCount(std::string_view text) {
  int count = 0;
  ForEachPart(text, [&](std::string_view) {
    ++count;
    return true;
  });
  return count;
}

std::string_view FunctionParam::PartAt(std::string_view text, int index) {
  std::string_view found;
  int i = 0;
  ForEachPart(text, [&](std::string_view part) {
    // A negative index or one past the end never matches, so found stays empty. A caller cannot
    // tell a missing part from an empty one without PartCount.
    if (i++ == index) {
      found = part;
      return false;
    }
    return true;
  });
  return found;
}

int32_t FunctionParam::IntValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  // One above the largest 32-bit value, so that "-2147483648" keeps its full size; a positive
  // number is cut by one more at the return.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping after each digit keeps the next multiplication within 64 bits, however many digits
    // follow.
    if (value > kLimit) value = kLimit;
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                          : value);
}

uint32_t FunctionParam::ClickModifierMask(std::string_view param1) {
  uint32_t mask = 0;
  ForEachPart(param1, [&](std::string_view part) {
    for (const ModifierWord& m : kClickModifiers) {
      // Repeated words do no harm: "Shift,Control,Shift" gives 0x60000.
      if (part == m.word) mask |= m.flag;
    }
    return true;
  });
  return mask;
}

std::string FunctionParam::ClickModifierParam(uint32_t modifierFlags) {
  std::string text;
  for (const ModifierWord& m : kClickModifiers) {
    if (modifierFlags & m.flag) {
      text += m.word;
      // The last word gets a separator too: Control and Shift give "Control,Shift,". Read back,
      // the empty part at the end matches no word.
      text += kSeparator;
    }
  }
  return text;
}

std::optional<FunctionParam::KeyStroke> FunctionParam::ParseKeyStroke(std::string_view param1) {
  if (PartCount(param1) < 2) return std::nullopt;
  KeyStroke key{static_cast<uint32_t>(IntValue(PartAt(param1, 0))), IntValue(PartAt(param1, 1))};
  if (key.keyCode == -1) return std::nullopt;
  return key;
}

std::string FunctionParam::KeyStrokeParam(uint32_t modifierFlags, int32_t keyCode) {
  // Flags with the top bit set are written as a negative number, because IntValue would clamp the
  // unsigned form: 0x80000000 becomes "-2147483648" and reads back as the same bits.
  return Joined({static_cast<int32_t>(modifierFlags), keyCode});
}

std::optional<FunctionParam::SmartSearch> FunctionParam::ParseSmartSearch(std::string_view param1) {
  SmartSearch search{PartAt(param1, 0), PartAt(param1, 1), PartAt(param1, 2)};
  // The third part only has to be there; ShowsPanel takes each word other than "True" as no.
  if (search.language.empty() || search.engine.empty() || search.showPanel.empty()) return std::nullopt;
  return search;
}

std::string FunctionParam::SmartSearchParam(std::string_view language, std::string_view engine, bool showPanel) {
  std::string text(language);
  text += kSeparator;
  text += engine;
  text += kSeparator;
  text += showPanel ? kTrue : kFalse;
  return text;
}

std::optional<FunctionParam::HardwareKeyStroke> FunctionParam::ParseHardwareKeyStroke(std::string_view param1) {
  // Parts after the sixth are ignored, and a part that is not a number reads as 0.
  if (PartCount(param1) < 6) return std::nullopt;
  int32_t v[6];
  for (int i = 0; i < 6; ++i) v[i] = IntValue(PartAt(param1, i));
  return HardwareKeyStroke{v[0], v[1], v[2], v[3], v[4], v[5]};
}

std::string FunctionParam::HardwareKeyStrokeParam(const HardwareKeyStroke& h) {
  return Joined({h.keyCode, h.modifierFlags, h.mode, h.minutes, h.seconds, h.tenths});
}

std::string FunctionParam::ShowDPIParam(const std::array<bool, 4>& enabledSteps) {
  std::string text;
  for (std::size_t i = 0; i < enabledSteps.size(); ++i) {
    if (!enabledSteps[i]) continue;
    // Separators stand only between steps here: the first and third give "DPI-400,DPI-1600".
    if (!text.empty()) text += kSeparator;
    text += kDpiSteps[i];
  }
  return text;
}

std::array<bool, 4> FunctionParam::ShowDPISteps(std::string_view param1) {
  std::array<bool, 4> steps{};
  ForEachPart(param1, [&](std::string_view part) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (part == kDpiSteps[i]) steps[i] = true;
    }
    return true;
  });
  return steps;
}
