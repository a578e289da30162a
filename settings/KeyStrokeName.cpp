/*
 * Builds the display text of a keystroke from its modifier flags and key code, taking the names
 * from MyKeyInfo for the given layout.
 */
#include "KeyStrokeName.h"

#include "FunctionParam.h"
#include "MyKeyInfo.h"

namespace settings {

namespace {

struct ModifierKey {
  int32_t virtualKey;
  uint32_t flag;
};

// Row order is output order: with the Shift and Command flags both set, the name of key 55
// precedes that of 56.
constexpr ModifierKey kNamedModifiers[] = {
    {55, FunctionParam::kCommandFlag},
    {59, FunctionParam::kControlFlag},
    {58, FunctionParam::kOptionFlag},
    {56, FunctionParam::kShiftFlag},
};

}  // namespace

std::string KeyStrokeName(uint32_t modifierFlags, int32_t keyCode, const KeyboardLayout& layout) {
  std::string modifiers;
  for (const ModifierKey& m : kNamedModifiers) {
    if (!(modifierFlags & m.flag)) continue;
    if (!modifiers.empty()) modifiers += '+';
    modifiers += MyKeyInfo::VirtualKeyStr(m.virtualKey, layout);
  }
  if (!modifiers.empty()) modifiers += '+';
  return modifiers + MyKeyInfo::VirtualKeyStr(keyCode, layout);
}

}  // namespace settings
