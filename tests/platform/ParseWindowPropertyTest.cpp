#include "ParseWindowProperty.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<char> Words(std::initializer_list<uint32_t> words) {
  std::vector<char> bytes(words.size() * 4);
  size_t at = 0;
  for (uint32_t w : words) {
    std::memcpy(bytes.data() + at, &w, 4);
    at += 4;
  }
  return bytes;
}

TEST(ParseWindowProperty, FirstWindowOfAThirtyTwoBitProperty) {
  const std::vector<char> one = Words({0x3a00007});
  const std::vector<char> two = Words({0x1200004, 0x99});
  struct Case {
    const char* what;
    uint8_t format;
    const std::vector<char>* data;
    size_t length;
    uint32_t window;
  } cases[] = {
      {"one window", 32, &one, 4, 0x3a00007},
      {"the first of two", 32, &two, 8, 0x1200004},
      {"missing property", 0, nullptr, 0, 0},
      {"empty value", 32, &one, 0, 0},
      {"cut short", 32, &one, 3, 0},
      {"8-bit value", 8, &one, 4, 0},
      {"16-bit value", 16, &one, 4, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseWindowProperty(c.format, c.data ? c.data->data() : nullptr, c.length), c.window) << c.what;
}

TEST(ParseWmClass, InstanceThenClass) {
  struct Case {
    const char* what;
    uint8_t format;
    std::string data;
    std::string instance;
    std::string className;
  } cases[] = {
      {"both terminated", 8, std::string("gimp\0Gimp\0", 10), "gimp", "Gimp"},
      {"class without terminator", 8, std::string("navigator\0firefox", 17), "navigator", "firefox"},
      {"instance only", 8, std::string("xterm\0", 6), "xterm", ""},
      {"instance without terminator", 8, "xterm", "xterm", ""},
      {"empty instance", 8, std::string("\0Foot\0", 6), "", "Foot"},
      {"extra strings ignored", 8, std::string("a\0B\0c\0", 6), "a", "B"},
      {"empty", 8, "", "", ""},
      {"wrong format", 32, std::string("gimp\0Gimp\0", 10), "", ""},
  };
  for (const Case& c : cases) {
    const WmClass got = ParseWmClass(c.format, c.data.data(), c.data.size());
    EXPECT_EQ(got.instance, c.instance) << c.what;
    EXPECT_EQ(got.className, c.className) << c.what;
  }
  EXPECT_TRUE(ParseWmClass(8, nullptr, 0).className.empty());
}

TEST(ParseTextProperty, TextUpToTheFirstNul) {
  struct Case {
    uint8_t format;
    std::string data;
    std::string text;
  } cases[] = {
      {8, "org.gnome.Nautilus", "org.gnome.Nautilus"},
      {8, std::string("org.gnome.Nautilus\0", 19), "org.gnome.Nautilus"},
      {8, std::string("a\0b", 3), "a"},
      {8, "", ""},
      {32, "org.gnome.Nautilus", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTextProperty(c.format, c.data.data(), c.data.size()), c.text) << c.data;
  EXPECT_EQ(ParseTextProperty(8, nullptr, 0), "");
}

}  // namespace
