#include "MyKeyInfo.h"

#include <gtest/gtest.h>

#include "FakeKeyboardLayout.h"

TEST(MyKeyInfo, HardwareToVirtualTakesTheFirstRow) {
  struct Case {
    int32_t hardware;
    int32_t expected;
  } cases[] = {
      {4, 0},       // "a"
      {40, 52},     // Return: the first of its two rows
      {8, 14},      // "e", not the left command bit that shares the code
      {1, 59},      // left control bit
      {128, 55},    // right command bit
      {0, 0},       // the last row
      {70, -1},     // no row
      {-1, -1},
      {65535, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(MyKeyInfo::HardwareToVirtualKey(c.hardware), c.expected) << c.hardware;
}

TEST(MyKeyInfo, VirtualToHardwareTakesTheFirstRow) {
  struct Case {
    int32_t virtualKey;
    int32_t expected;
  } cases[] = {
      {36, 40},      // Return
      {52, 40},
      {50, 50},      // the grave key appears twice; the first row wins
      {59, 1},       // control: the left bit
      {0, 4},        // "a" before the closing row
      {58, 65535},   // option has no row
      {-1, 65535},
  };
  for (const auto& c : cases) EXPECT_EQ(MyKeyInfo::VirtualToHardwareKey(c.virtualKey), c.expected) << c.virtualKey;
}

TEST(MyKeyInfo, KeyNamesComeFromTheTableOrTheLayout) {
  FakeKeyboardLayout us;
  struct Case {
    int32_t virtualKey;
    const char* expected;
  } cases[] = {
      {76, "Enter"}, {52, "Enter"}, {51, "Backspace"}, {117, "Del"},     {36, "Return"},   {49, "Space"},
      {58, "Alt"},   {122, "F1"},   {111, "F12"},   {121, "Page Down"}, {126, "Up Arrow"}, {55, "Super"},
      {59, "Ctrl"},  {128, "Print"},
      {0, "a"},      {12, "q"},     {18, "1"},      {50, "`"},          {82, "0"},
      {-1, ""},      {-2, ""},      {65536, ""},    {127, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MyKeyInfo::VirtualKeyStr(c.virtualKey, us), c.expected) << c.virtualKey;
}
