#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agent/DeviceItem.h"
#include "FakeEventPoster.h"
#include "VirtualMouse.h"

namespace {

constexpr uint32_t kDevA = 0x12340010, kLocA = 0x14100000;
constexpr uint32_t kDevB = 0x12340020, kLocB = 0x14200000;
constexpr uint32_t kShift = 0x20000, kCommand = 0x100000;

// "1" for a left-down, "12:20000" for flags changed with Shift, "25#2" for other-down of
// button 2: enough to read a posted sequence at a glance.
std::string Describe(const PostedEvent& e) {
  char text[48];
  if (e.type == 12)
    std::snprintf(text, sizeof text, "12:%x", e.flags);
  else if (e.type == 25 || e.type == 26)
    std::snprintf(text, sizeof text, "%u#%d", e.type, e.buttonNumber);
  else
    std::snprintf(text, sizeof text, "%u", e.type);
  return text;
}

std::vector<std::string> Describe(const std::vector<PostedEvent>& events) {
  std::vector<std::string> out;
  for (const PostedEvent& e : events) out.push_back(Describe(e));
  return out;
}

template <typename Record>
bool CarriesRecord(const PostedEvent& e, const Record& record) {
  return std::memcmp(e.tablet.data(), &record, sizeof record) == 0;
}

MyDeviceState SampleState() {
  MyDeviceState state;
  state.proximity.vendorID = 0x1234;
  state.proximity.deviceID = 7;
  state.proximity.pointerType = 1;
  state.proximity.enterProximity = 1;
  state.proximity.uniqueID = 0x1122334455667788ull;
  state.tabletPoint.x = 2000;
  state.tabletPoint.y = 1500;
  state.tabletPoint.pressure = 40000;
  state.tabletPoint.deviceID = 7;
  return state;
}

class VirtualMouseTest : public ::testing::Test {
 public:
  void SetUp() override {
    poster.SetPointer(100, 200);
    mouse = std::make_unique<VirtualMouse>(poster);
  }
  void Press(uint32_t dev, uint32_t loc, const char* type, int32_t index, uint8_t buttons, uint32_t keys = 0) {
    mouse->AddButton(dev, loc, type, index, buttons, keys, nullptr, 0);
  }
  void Release(uint32_t dev, uint32_t loc, const char* type, int32_t index) {
    mouse->RemoveButton(dev, loc, type, index, nullptr);
  }
  std::vector<std::string> Take() {
    auto out = Describe(poster.Events());
    poster.Clear();
    return out;
  }

  FakeEventPoster poster;
  std::unique_ptr<VirtualMouse> mouse;
};

using Strings = std::vector<std::string>;

struct Step {
  std::function<void(VirtualMouseTest&)> action;
  Strings posted;
};

struct MergeCase {
  const char* name;
  std::vector<Step> steps;
  uint8_t heldAfter;
};

class MergeTest : public VirtualMouseTest, public ::testing::WithParamInterface<MergeCase> {
};

// Each step's events are exactly what the merged book demands, nothing more.
TEST_P(MergeTest, PostsOnlyMergedTransitions) {
  const MergeCase& c = GetParam();
  for (size_t i = 0; i < c.steps.size(); ++i) {
    c.steps[i].action(*this);
    EXPECT_EQ(Take(), c.steps[i].posted) << "step " << i;
  }
  EXPECT_EQ(mouse->GetAllMouseButton(), c.heldAfter);
}

using T = VirtualMouseTest;
const MergeCase kMergeCases[] = {
    {"TwoDevicesShareLeftButton",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 1, 1); }, {"1"}},
      {[](T& t) { t.Press(kDevB, kLocB, "BoardHardButton", 3, 1); }, {}},
      {[](T& t) { t.Release(kDevA, kLocA, "PenButton", 1); }, {}},
      {[](T& t) { t.Release(kDevB, kLocB, "BoardHardButton", 3); }, {"2"}}},
     0},
    {"TwoButtonsOfOneDeviceShareLeftButton",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 1, 1); }, {"1"}},
      {[](T& t) { t.Press(kDevA, kLocA, "PenButton", 2, 1); }, {}},
      {[](T& t) { t.Release(kDevA, kLocA, "PenButton", 2); }, {}},
      {[](T& t) { t.Release(kDevA, kLocA, "PenButton", 1); }, {"2"}}},
     0},
    {"ShiftWrapsTheClick",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 1, 1, kShift); }, {"12:20000", "1"}},
      {[](T& t) { t.Release(kDevA, kLocA, "PenButton", 1); }, {"12:0", "2"}}},
     0},
    {"ModifiersMergeAcrossDevices",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 1, 0, kShift); }, {"12:20000"}},
      {[](T& t) { t.Press(kDevB, kLocB, "BoardHardButton", 1, 0, kShift | kCommand); }, {"12:120000"}},
      {[](T& t) { t.Release(kDevB, kLocB, "BoardHardButton", 1); }, {"12:20000"}},
      {[](T& t) { t.Press(kDevB, kLocB, "BoardHardButton", 2, 0, kShift); }, {}}},
     0},
    {"PressingAgainReplacesTheMasks",
     {{[](T& t) { t.Press(kDevA, kLocA, "BoardTouchScrollUp", 1, 1); }, {"1"}},
      {[](T& t) { t.Press(kDevA, kLocA, "BoardTouchScrollUp", 1, 2); }, {"2", "3"}}},
     2},
    {"TransitionOrderIsModifiersLeftRightThenOthersAscending",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 1, 0x87, kCommand); }, {"12:100000", "1", "3", "25#2", "25#7"}},
      {[](T& t) { t.Release(kDevA, kLocA, "PenButton", 1); }, {"12:0", "2", "4", "26#2", "26#7"}}},
     0},
    {"ThirdButtonIsOtherButtonTwo",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 2, 4); }, {"25#2"}},
      {[](T& t) { t.Release(kDevA, kLocA, "PenButton", 2); }, {"26#2"}}},
     0},
    {"LockToggles",
     {{[](T& t) { t.mouse->SetLockButton(kDevA, kLocA, "BoardHardButton", 1, 1, 0, nullptr); }, {"1"}},
      {[](T& t) { EXPECT_TRUE(t.mouse->HaveLockButton(kDevA, kLocA)); }, {}},
      {[](T& t) { t.mouse->SetLockButton(kDevA, kLocA, "BoardHardButton", 1, 1, 0, nullptr); }, {"2"}},
      {[](T& t) { EXPECT_FALSE(t.mouse->HaveLockButton(kDevA, kLocA)); }, {}}},
     0},
    {"ReleasingLocksKeepsOtherButtons",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 2, 2); }, {"3"}},
      {[](T& t) { t.mouse->SetLockButton(kDevA, kLocA, "BoardHardButton", 1, 1, 0, nullptr); }, {"1"}},
      {[](T& t) { t.mouse->SetLockButton(kDevB, kLocB, "BoardHardButton", 1, 1, 0, nullptr); }, {}},
      {[](T& t) { t.mouse->RemoveAllMouseLockButton(); }, {"2"}},
      {[](T& t) { EXPECT_FALSE(t.mouse->HaveLockButton(kDevB, kLocB)); }, {}}},
     2},
    {"RemovingADeviceReleasesOnlyWhatItAloneHeld",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 1, 3); }, {"1", "3"}},
      {[](T& t) { t.Press(kDevB, kLocB, "BoardHardButton", 1, 1); }, {}},
      {[](T& t) { t.mouse->RemoveDevice(kDevA, kLocA); }, {"4"}},
      {[](T& t) { t.mouse->RemoveDevice(kDevB, kLocB); }, {"2"}}},
     0},
    {"ResetOfOneDeviceAndOfAll",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 1, 1, kShift); }, {"12:20000", "1"}},
      {[](T& t) { t.Press(kDevB, kLocB, "BoardHardButton", 1, 2); }, {"3"}},
      {[](T& t) { t.mouse->ResetButton(kDevB, kLocB, nullptr); }, {"4"}},
      {[](T& t) { t.Press(kDevB, kLocB, "BoardHardButton", 1, 2); }, {"3"}},
      {[](T& t) { t.mouse->ResetAllDeviceButton(); }, {"12:0", "2", "4"}}},
     0},
    {"UnknownDeviceOrButtonChangesNothing",
     {{[](T& t) { t.Press(kDevA, kLocA, "PenButton", 1, 1); }, {"1"}},
      {[](T& t) { t.Release(kDevB, kLocB, "PenButton", 1); }, {}},
      {[](T& t) { t.Release(kDevA, kLocA, "PenButton", 2); }, {}},
      {[](T& t) { t.Release(kDevA, kLocA, "BoardHardButton", 1); }, {}},
      {[](T& t) { t.mouse->ResetButton(kDevB, kLocB, nullptr); }, {}},
      {[](T& t) { t.mouse->RemoveDevice(kDevB, kLocB); }, {}}},
     1},
    {"PressWithoutTypeIsIgnored",
     {{[](T& t) { t.Press(kDevA, kLocA, "", 1, 1); }, {}},
      {[](T& t) { EXPECT_EQ(t.mouse->FindDevice(kDevA, kLocA), -1); }, {}}},
     0},
};

INSTANTIATE_TEST_SUITE_P(Book, MergeTest, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualMouseTest, PressCreatesTheDeviceAndDevicesAreKeptOnce) {
  mouse->AddDevice(kDevA, kLocA);
  mouse->AddDevice(kDevA, kLocA);
  Press(kDevB, kLocB, "PenButton", 1, 1);
  EXPECT_EQ(mouse->FindDevice(kDevA, kLocA), 0);
  EXPECT_EQ(mouse->FindDevice(kDevB, kLocB), 1);
  EXPECT_EQ(mouse->FindDevice(kDevB, kLocA), -1);
}

TEST_F(VirtualMouseTest, ButtonEventsCarryTheTabletPointAtTheCurrentPointer) {
  const MyDeviceState state = SampleState();
  poster.SetPointer(640.9f, -3.7f);
  mouse->AddButton(kDevA, kLocA, "PenButton", 1, 1, 0, &state, 0);
  mouse->AddButton(kDevA, kLocA, "PenButton", 2, 0, 0, nullptr, 0);
  mouse->RemoveButton(kDevA, kLocA, "PenButton", 1, nullptr);

  ASSERT_EQ(Describe(poster.Events()), (Strings{"1", "2"}));
  const PostedEvent& down = poster.Events()[0];
  EXPECT_EQ(down.subtype, 1);
  EXPECT_TRUE(CarriesRecord(down, state.tabletPoint));
  EXPECT_EQ(down.x, 640);
  EXPECT_EQ(down.y, -3);
  EXPECT_EQ(down.options, 2u);
  const PostedEvent& up = poster.Events()[1];
  EXPECT_EQ(up.subtype, 0);
  EXPECT_EQ(up.tablet, PostedEvent{}.tablet);
}

struct MoveTypeCase {
  uint8_t held;
  uint32_t moveType;
};

class MoveTypeTest : public VirtualMouseTest, public ::testing::WithParamInterface<MoveTypeCase> {
};

TEST_P(MoveTypeTest, MoveTypeFollowsHeldButtons) {
  if (GetParam().held) Press(kDevA, kLocA, "PenButton", 1, GetParam().held);
  poster.Clear();
  mouse->AbsoluteMove({300, 400}, nullptr, 0);
  ASSERT_EQ(poster.Events().size(), 1u);
  EXPECT_EQ(poster.Events()[0].type, GetParam().moveType);
}

INSTANTIATE_TEST_SUITE_P(Held, MoveTypeTest,
                         ::testing::Values(MoveTypeCase{0, 5}, MoveTypeCase{1, 6}, MoveTypeCase{2, 7},
                                           MoveTypeCase{3, 6}, MoveTypeCase{4, 5}));

TEST_F(VirtualMouseTest, FirstMoveReportsNoDeltaThenDeltaToLastPostedPoint) {
  const MyDeviceState state = SampleState();
  mouse->AbsoluteMove({300, 400}, &state, 1);
  mouse->AbsoluteMove({305, 400}, &state, 1);
  poster.SetPointer(0, 0);  // the delta is against the last posted point, not the pointer
  mouse->AbsoluteMove({302, 390}, nullptr, 0);

  const auto& e = poster.Events();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ((std::vector<int32_t>{e[0].dx, e[0].dy, e[1].dx, e[1].dy, e[2].dx, e[2].dy}),
            (std::vector<int32_t>{0, 0, 5, 0, -3, -10}));
  EXPECT_EQ(e[1].subtype, 1);
  EXPECT_TRUE(CarriesRecord(e[1], state.tabletPoint));
  EXPECT_EQ(e[1].options, 2u);
  EXPECT_EQ(e[2].subtype, 0);
}

TEST_F(VirtualMouseTest, RelativeMoveStartsAtThePointer) {
  poster.SetPointer(100.8f, 200.2f);
  mouse->RelativeMove({-4, 7}, nullptr, 0);
  ASSERT_EQ(poster.Events().size(), 1u);
  EXPECT_EQ(poster.Events()[0].x, 96);
  EXPECT_EQ(poster.Events()[0].y, 207);
  float x = 0, y = 0;
  poster.CurrentPoint(x, y);
  EXPECT_EQ(x, 96);
  EXPECT_EQ(y, 207);
}

TEST_F(VirtualMouseTest, ProximityAnnouncePostsMoveThenProximityEvent) {
  const MyDeviceState state = SampleState();
  mouse->RelativeMove({0, 0}, &state, 2);

  ASSERT_EQ(Describe(poster.Events()), (Strings{"5", "24"}));
  const PostedEvent& move = poster.Events()[0];
  EXPECT_EQ(move.subtype, 2);
  EXPECT_EQ(move.x, 100);
  EXPECT_EQ(move.y, 200);
  EXPECT_EQ(move.options, 2u);
  EXPECT_TRUE(CarriesRecord(move, state.proximity));
  const PostedEvent& proximity = poster.Events()[1];
  EXPECT_EQ(proximity.x, 100);
  EXPECT_EQ(proximity.y, 200);
  EXPECT_EQ(proximity.options, 0u);
  EXPECT_TRUE(CarriesRecord(proximity, state.proximity));
}

TEST_F(VirtualMouseTest, FlagsChangedAndScrollEvents) {
  mouse->PostModifyKeyEvent(kShift | kCommand);
  mouse->PostMouseScrollEvent(3, -1);

  ASSERT_EQ(Describe(poster.Events()), (Strings{"12:120000", "22"}));
  const PostedEvent& flags = poster.Events()[0];
  EXPECT_EQ(flags.options, 1u);
  EXPECT_EQ(flags.x, 100);
  EXPECT_EQ(flags.y, 200);
  const PostedEvent& scroll = poster.Events()[1];
  EXPECT_EQ(scroll.scroll[0], 3);
  EXPECT_EQ(scroll.scroll[1], -1);
  EXPECT_EQ(scroll.flags, 0u);
  EXPECT_EQ(scroll.options, 0u);
  EXPECT_EQ(scroll.x, 100);
}

TEST_F(VirtualMouseTest, ButtonNormalActionDoesNotRecordTheMasks) {
  mouse->ButtonNormalAction(1, 0, nullptr);
  mouse->ButtonNormalAction(1, 0, nullptr);
  EXPECT_EQ(Take(), (Strings{"1", "1"}));
}

TEST_F(VirtualMouseTest, DestructionReleasesEverythingHeld) {
  Press(kDevA, kLocA, "PenButton", 1, 1, kShift);
  mouse->SetLockButton(kDevB, kLocB, "BoardHardButton", 1, 0x12, 0, nullptr);
  poster.Clear();
  mouse.reset();
  EXPECT_EQ(Take(), (Strings{"12:0", "2", "4", "26#4"}));
}

TEST_F(VirtualMouseTest, WithoutConnectionNothingIsPostedButTheBookRuns) {
  poster.SetConnectable(false);
  mouse = std::make_unique<VirtualMouse>(poster);
  poster.Clear();
  const MyDeviceState state = SampleState();

  mouse->AddButton(kDevA, kLocA, "PenButton", 1, 1, kShift, &state, 0);
  mouse->AbsoluteMove({10, 10}, &state, 1);
  mouse->RelativeMove({0, 0}, &state, 2);
  mouse->PostMouseScrollEvent(1, 0);
  EXPECT_FALSE(mouse->IsEventDriverOpen());
  EXPECT_TRUE(poster.Events().empty());
  EXPECT_EQ(mouse->GetAllMouseButton(), 1);
  EXPECT_EQ(mouse->GetAllModifyKey(), kShift);

  // Once connected, the release is measured against the masks kept meanwhile, and the
  // first move still reports no delta.
  poster.SetConnectable(true);
  mouse->OpenEventDriver();
  mouse->RemoveButton(kDevA, kLocA, "PenButton", 1, nullptr);
  mouse->AbsoluteMove({20, 20}, nullptr, 0);
  EXPECT_EQ(Describe(poster.Events()), (Strings{"12:0", "2", "5"}));
  EXPECT_EQ(poster.Events()[2].dx, 0);
}

TEST(DeviceItemTest, KeepsInsertionOrderAcrossReleasesAndUpdates) {
  DeviceItem device;
  device.SetDeviceParam(kDevA, kLocA);
  device.AddButton("BoardTouchScrollUp", 1, 1, 0, 0);
  device.AddButton("BoardTouchScrollDown", 1, 2, 0, 1);
  device.AddButton("PenButton", 3, 4, kShift, 0);
  device.RemoveButton("BoardTouchScrollUp", 1);
  device.AddButton("BoardHardButton", 9, 8, 0, 0);
  device.AddButton("PenButton", 3, 16, 0, 0);  // updated in place

  ASSERT_EQ(device.GetButtonCount(), 3);
  EXPECT_EQ(device.GetButtonAtIndex(0).GetButtonType(), "BoardTouchScrollDown");
  EXPECT_EQ(device.GetButtonAtIndex(1).GetButtonType(), "PenButton");
  EXPECT_EQ(device.GetButtonAtIndex(2).GetButtonType(), "BoardHardButton");
  EXPECT_EQ(device.FindButton("BoardTouchScrollUp", 1), -1);
  EXPECT_EQ(device.FindButton("PenButton", 4), -1);
  EXPECT_EQ(device.FindButton("", 3), -1);
  EXPECT_EQ(device.FindLockButton(), 0);
  EXPECT_EQ(device.GetTotalMouseButton(), 2 | 16 | 8);
  EXPECT_EQ(device.GetTotalModifyKey(), 0u);
  ASSERT_NE(device.GetButton("PenButton", 3), nullptr);
  EXPECT_EQ(device.GetButton("PenButton", 3)->GetMouseButton(), 16);

  device.RemoveButtonAtIndex(-1);
  device.RemoveButtonAtIndex(3);
  EXPECT_EQ(device.GetButtonCount(), 3);
  device.RemoveAllButtons();
  EXPECT_EQ(device.GetButtonCount(), 0);
  EXPECT_FALSE(device.HaveButtonLock());
}

}  // namespace
