#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "EvdevKeyForVirtualKey.h"
#include "EvdevTranslator.h"
#include "FakeLog.h"
#include "TestFolder.h"
#include "UinputEventPoster.h"
#include "UinputKeyPoster.h"

namespace {

// Every virtual key the key chords, the keystroke recorder's modifiers, the key names and
// the USB-to-virtual key table can produce.
const std::vector<uint32_t> kUsedVirtualKeys = {
    // chords, those of the original desktop and those pressed on Linux
    12, 45, 31, 51, 14, 13, 20, 21, 24, 27, 116, 121, 30, 33, 3, 6, 7, 8, 9, 1, 35, 105, 107, 2,
    117, 128, 69, 78, 123, 124,
    // modifiers and Tab
    55, 56, 58, 59, 48,
    // named keys
    36, 49, 52, 53, 76, 96, 97, 98, 99, 100, 101, 103, 109, 111, 115, 117, 118, 119, 120, 122, 123, 124, 125, 126,
    // the USB keyboard table
    0, 11, 34, 38, 40, 37, 46, 15, 17, 32, 16, 26, 28, 25, 29, 23, 22, 19, 18, 42, 50, 41, 39, 43, 47, 44, 57,
    114, 71, 75, 67, 78, 69, 83, 84, 85, 86, 87, 88, 89, 91, 92, 82, 65, 81, 5, 4, 10};

TEST(EvdevKeyForVirtualKey, EveryKeyInUseHasALinuxKey) {
  for (uint32_t vk : kUsedVirtualKeys) EXPECT_NE(EvdevKeyForVirtualKey(vk), 0) << "virtual key " << vk;
}

TEST(EvdevKeyForVirtualKey, KeysLandWhereTheirNamesSay) {
  struct Case {
    uint32_t vk;
    uint16_t key;
  } cases[] = {{0, KEY_A},         {1, KEY_S},          {12, KEY_Q},        {45, KEY_N},     {20, KEY_3},
               {24, KEY_EQUAL},    {27, KEY_MINUS},     {30, KEY_RIGHTBRACE}, {33, KEY_LEFTBRACE}, {36, KEY_ENTER},
               {48, KEY_TAB},      {51, KEY_BACKSPACE}, {53, KEY_ESC},      {55, KEY_LEFTMETA}, {56, KEY_LEFTSHIFT},
               {58, KEY_LEFTALT},  {59, KEY_LEFTCTRL},  {105, KEY_F13},     {107, KEY_F14},  {116, KEY_PAGEUP},
               {117, KEY_DELETE},  {121, KEY_PAGEDOWN}, {122, KEY_F1},      {126, KEY_UP},   {128, KEY_SYSRQ},
               {69, KEY_KPPLUS},   {78, KEY_KPMINUS},   {123, KEY_LEFT},    {124, KEY_RIGHT}};
  for (const Case& c : cases) EXPECT_EQ(EvdevKeyForVirtualKey(c.vk), c.key) << "virtual key " << c.vk;
}

TEST(EvdevKeyForVirtualKey, NoTwoPositionsShareAKeyExceptTheTwoEnters) {
  std::multiset<uint16_t> keys;
  for (uint32_t vk = 0; vk < kVirtualKeyCount; ++vk)
    if (uint16_t key = EvdevKeyForVirtualKey(vk)) keys.insert(key);
  for (uint16_t key : keys) EXPECT_EQ(keys.count(key), key == KEY_KPENTER ? 2u : 1u) << "key " << key;
}

TEST(EvdevKeyForVirtualKey, CodesWithoutAKeyGiveNone) {
  for (uint32_t vk : {66u, 68u, 70u, 77u, 108u, 112u, 127u, 129u, 0xFFFFu, 0xFFFFFFFFu})
    EXPECT_EQ(EvdevKeyForVirtualKey(vk), 0) << vk;
  EXPECT_EQ(EvdevKeyForAuxKey(4), 0);
  EXPECT_EQ(EvdevKeyForAuxKey(7), KEY_MUTE);
}

TEST(UinputEventPoster, WithoutUinputItDoesNotConnectAndSaysSoOnce) {
  FakeLog log;
  UinputEventPoster poster(log, CGRectF{0, 0, 1920, 1080}, {}, "/nonexistent/uinput");
  EXPECT_FALSE(poster.Connect());
  EXPECT_FALSE(poster.Connect());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("/nonexistent/uinput"), std::string::npos);
  PostedEvent button;
  button.type = 1;
  poster.Post(button);  // no connection: nothing happens
  poster.Disconnect();
}

TEST(UinputEventPoster, ANodeThatIsNotUinputIsRefused) {
  FakeLog log;
  UinputEventPoster poster(log, CGRectF{0, 0, 1920, 1080}, {}, "/dev/null");
  EXPECT_FALSE(poster.Connect());
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(UinputEventPoster, ThePointerIsWhereTheLastCursorMoveWent) {
  FakeLog log;
  UinputEventPoster poster(log, CGRectF{0, 0, 1920, 1080}, {}, "/nonexistent/uinput");
  float x = 0, y = 0;
  poster.CurrentPoint(x, y);
  EXPECT_EQ(x, 960);
  EXPECT_EQ(y, 540);
  PostedEvent move;
  move.type = 5;
  move.x = 10;
  move.y = 20;
  move.options = 2;
  poster.Post(move);
  PostedEvent scroll;
  scroll.type = 22;
  scroll.x = 500;  // no cursor move option
  poster.Post(scroll);
  poster.CurrentPoint(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);

  UinputEventPoster sourced(log, CGRectF{0, 0, 100, 100}, [](float& px, float& py) {
    px = 7;
    py = 8;
    return true;
  }, "/nonexistent/uinput");
  sourced.CurrentPoint(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
}

// A FIFO in place of the node: the poster's own writing code puts each event's frame into
// it, as uinput would take it, one write per frame.
TEST(UinputEventPoster, IntoAFifoEachFrameIsWrittenAsTheNodeWouldTakeIt) {
  TestFolder folder;
  const std::string fifo = folder.File("uinput");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  UniqueFd reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  ASSERT_TRUE(reader);
  FakeLog log;
  UinputEventPoster poster(log, CGRectF{0, 0, 1920, 1080}, {}, fifo);
  ASSERT_TRUE(poster.Connect());
  EXPECT_TRUE(log.Lines().empty());

  PostedEvent move;
  move.type = 5;
  move.subtype = 1;
  move.x = 100;
  move.y = 200;
  move.options = 2;
  PostedEvent click;
  click.type = 1;
  click.buttonNumber = 0;
  click.x = 100;
  click.y = 200;
  EvdevTranslator translator(EvdevTranslator::RangeOf(CGRectF{0, 0, 1920, 1080}));
  std::vector<EvdevTranslator::Event> want;
  for (const PostedEvent& e : {move, click}) {
    EvdevTranslator::Output out;
    translator.Translate(e, out);
    want.insert(want.end(), out.begin(), out.end());
    poster.Post(e);
  }
  ASSERT_FALSE(want.empty());

  std::vector<input_event> got(want.size() + 8);
  const ssize_t n = ::read(reader.Get(), got.data(), got.size() * sizeof(input_event));
  ASSERT_EQ(n, static_cast<ssize_t>(want.size() * sizeof(input_event)));
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << i;
    EXPECT_EQ(got[i].code, want[i].code) << i;
    EXPECT_EQ(got[i].value, want[i].value) << i;
  }
  EXPECT_EQ(got[want.size() - 1].type, EV_SYN);
}

TEST(UinputEventPoster, TheDesktopIsTheUnionOfTheDisplays) {
  struct Case {
    std::vector<CGRectF> displays;
    CGRectF bounds;
  } cases[] = {
      {{}, {0, 0, 1920, 1080}},
      {{{0, 0, 2560, 1440}}, {0, 0, 2560, 1440}},
      // A second display to the left and a third above the main one.
      {{{0, 0, 1920, 1080}, {-1280, 200, 1280, 1024}, {300, -900, 1600, 900}}, {-1280, -900, 3200, 2124}},
  };
  for (const Case& c : cases) EXPECT_EQ(UinputEventPoster::DesktopBounds(c.displays), c.bounds);
}

TEST(UinputKeyPoster, WithoutUinputKeysAreDroppedAndTheReasonLoggedOnce) {
  FakeLog log;
  UinputKeyPoster keys(log, "/nonexistent/uinput");
  keys.PostKey(55, true);
  keys.PostKey(12, true);
  keys.PostKey(12, false);
  keys.PostKey(55, false);
  EXPECT_FALSE(keys.Connect());
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
