#include "XkbKeyboardLayout.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"

namespace {

struct KeyCase {
  uint16_t virtualKey;
  const char* character;
};

void ExpectKeys(const XkbKeyboardLayout& layout, std::initializer_list<KeyCase> cases) {
  for (const KeyCase& c : cases)
    EXPECT_EQ(layout.UnmodifiedCharacter(c.virtualKey), c.character) << layout.LayoutName() << " key " << c.virtualKey;
}

TEST(XkbKeyboardLayout, UsLayout) {
  const XkbKeyboardLayout us(XkbRuleNames{"", "", "us", "", ""});
  ASSERT_TRUE(us.Valid());
  ExpectKeys(us, {
                     {0, "a"},  {12, "q"}, {6, "z"},   {18, "1"}, {24, "="}, {27, "-"}, {30, "]"},
                     {33, "["}, {39, "'"}, {41, ";"},  {42, "\\"}, {43, ","}, {47, "."}, {50, "`"},
                     {49, " "},
                     // keypad digits: a keypad without Num Lock
                     {83, "1"}, {92, "9"}, {65, "."}, {75, "/"},
                     // keys without text
                     {53, ""}, {51, ""}, {48, ""}, {36, ""}, {56, ""}, {122, ""}, {126, ""},
                     // virtual codes with no key, and beyond the table
                     {66, ""}, {127, ""}, {500, ""},
                 });
}

TEST(XkbKeyboardLayout, FrenchLayout) {
  const XkbKeyboardLayout fr(XkbRuleNames{"", "", "fr", "", ""});
  ASSERT_TRUE(fr.Valid());
  ExpectKeys(fr, {{0, "q"}, {12, "a"}, {13, "z"}, {6, "w"}, {46, ","}, {41, "m"}, {18, "&"}, {19, "\xC3\xA9"}});
}

TEST(XkbKeyboardLayout, GermanLayoutAndDeadKeys) {
  const XkbKeyboardLayout de(XkbRuleNames{"", "", "de", "", ""});
  ASSERT_TRUE(de.Valid());
  // 50 is the dead circumflex: no character of its own.
  ExpectKeys(de, {{16, "z"}, {6, "y"}, {41, "\xC3\xB6"}, {50, ""}});
}

TEST(XkbKeyboardLayout, LayoutFromTheEnvironment) {
  ScopedEnv rules("XKB_DEFAULT_RULES", nullptr);
  ScopedEnv model("XKB_DEFAULT_MODEL", nullptr);
  ScopedEnv variant("XKB_DEFAULT_VARIANT", nullptr);
  ScopedEnv options("XKB_DEFAULT_OPTIONS", nullptr);
  {
    ScopedEnv layout("XKB_DEFAULT_LAYOUT", "fr");
    const XkbKeyboardLayout fromEnvironment;
    EXPECT_EQ(fromEnvironment.UnmodifiedCharacter(0), "q");
  }
  {
    ScopedEnv layout("XKB_DEFAULT_LAYOUT", nullptr);
    const XkbKeyboardLayout byDefault;
    EXPECT_EQ(byDefault.UnmodifiedCharacter(0), "a");
  }
}

TEST(XkbKeyboardLayout, UnknownLayoutFallsBackToUs) {
  ScopedEnv layout("XKB_DEFAULT_LAYOUT", "no-such-layout");
  const XkbKeyboardLayout fromEnvironment;
  ASSERT_TRUE(fromEnvironment.Valid());
  EXPECT_EQ(fromEnvironment.UnmodifiedCharacter(0), "a");
  const XkbKeyboardLayout named(XkbRuleNames{"", "", "xx-unknown", "", ""});
  ASSERT_TRUE(named.Valid());
  EXPECT_EQ(named.UnmodifiedCharacter(12), "q");
}

}  // namespace
