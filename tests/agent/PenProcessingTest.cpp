#include <cstring>
#include <string>
#include <vector>

#include "CTabletDevice.h"
#include "ParsePenData.h"
#include "TabletStageFixture.h"
#include "VirtualMouse.h"

namespace {

constexpr int kPenReport = 0;

// Bytes 1..7 of a pen report: proximity and buttons, x, y, pressure.
std::vector<uint8_t> PenBytes(int x, int y, uint8_t buttons, int pressure, bool inProximity) {
  return {static_cast<uint8_t>((inProximity ? 0x80 : 0) | (buttons & 0x0F)),
          static_cast<uint8_t>(x & 0xFF),
          static_cast<uint8_t>(x >> 8),
          static_cast<uint8_t>(y & 0xFF),
          static_cast<uint8_t>(y >> 8),
          static_cast<uint8_t>(pressure & 0xFF),
          static_cast<uint8_t>((pressure >> 8) & 3)};
}

NXTabletPointData PointRecord(const PostedEvent& e) {
  NXTabletPointData record;
  std::memcpy(&record, e.tablet.data(), sizeof record);
  return record;
}

NXTabletProximityData ProximityRecord(const PostedEvent& e) {
  NXTabletProximityData record;
  std::memcpy(&record, e.tablet.data(), sizeof record);
  return record;
}

}  // namespace

// ---- Pressure curve ---------------------------------------------------------------------

TEST(ScalePressure, CurveOfEachSensitivity) {
  const int32_t raw[] = {0, 100, 300, 511, 700, 900, 1023};
  struct Case {
    int32_t sensitivity;
    uint32_t expected[7];
  };
  const Case cases[] = {
      {1, {0, 57655, 60346, 61883, 63228, 64638, 65535}},
      {3, {0, 14926, 44843, 51441, 56630, 62139, 65535}},
      {5, {0, 6406, 19218, 32735, 44843, 57655, 65535}},
      {8, {0, 0, 5060, 12492, 19090, 47149, 65535}},
      {10, {0, 0, 384, 2498, 4356, 6342, 65535}},
      // Out-of-range sensitivities count as the nearest end of the scale.
      {0, {0, 57655, 60346, 61883, 63228, 64638, 65535}},
      {-4, {0, 57655, 60346, 61883, 63228, 64638, 65535}},
      {11, {0, 0, 384, 2498, 4356, 6342, 65535}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(GetScalePressure(raw[i], 1023, c.sensitivity), c.expected[i])
          << "sensitivity " << c.sensitivity << " pressure " << raw[i];
}

// ---- Relative steps ---------------------------------------------------------------------

TEST(RelativeMoveOffset, StepsOfThePenAndTheTabletMouse) {
  struct Case {
    const char* what;
    bool strict;
    RelativeTurn turn;
    CGPointF move;  // from the reference, which is also the previous point
    int x, y;
    bool referenceKept;
  };
  const Case cases[] = {
      {"reaching the step moves", false, RelativeTurn::Deg0, {1, 0}, 1, 0, false},
      {"short move", false, RelativeTurn::Deg0, {2, 0}, 2, 0, false},
      {"half a step accumulates", false, RelativeTurn::Deg0, {0.5f, 0}, 0, 0, true},
      {"y is compared whole", false, RelativeTurn::Deg0, {0, 0.9f}, 0, 0, true},
      {"y beyond one step", false, RelativeTurn::Deg0, {0, -1.7f}, 0, -1, false},
      {"long move, at least one unit", false, RelativeTurn::Deg0, {3, 0}, 1, 0, false},
      {"long move scaled by the speed", false, RelativeTurn::Deg0, {10, 0}, 2, 0, false},
      {"long move turned by 90", false, RelativeTurn::Deg90, {20, 0}, 0, 4, false},
      {"short move turned by 90 keeps to one axis", false, RelativeTurn::Deg90, {2, 0}, 0, 2, false},
      {"short move turned by 180", false, RelativeTurn::Deg180, {2, 1}, -2, -1, false},
      {"short move turned by 270", false, RelativeTurn::Deg270, {2, 0}, 0, -2, false},
      {"strict: one step is not enough", true, RelativeTurn::Deg0, {1, 0}, 0, 0, true},
      {"strict: two steps", true, RelativeTurn::Deg0, {2, 0}, 2, 0, false},
      {"strict: three steps are still short", true, RelativeTurn::Deg0, {3, 0}, 3, 0, false},
      {"strict: four steps are long", true, RelativeTurn::Deg0, {4, 0}, 1, 0, false},
  };
  for (const Case& c : cases) {
    const CGPointF reference{1000, 800};
    const CGPointF point{reference.x + c.move.x, reference.y + c.move.y};
    CTabletDevice::PointHistory points;
    points.push_back(MyPoint(point));
    RelativeTrack track{points, reference, true, 10.0};
    RelativeRule rule;
    rule.strict = c.strict;
    rule.turn = c.turn;
    IOGPoint offset = GetRelativeMoveOffset(point, reference, 10.01, false, track, nullptr, rule);
    EXPECT_EQ(offset.x, c.x) << c.what;
    EXPECT_EQ(offset.y, c.y) << c.what;
    EXPECT_EQ(track.reference == reference, c.referenceKept) << c.what;
    EXPECT_DOUBLE_EQ(track.moveTime, 10.01) << c.what;
  }
}

TEST(RelativeMoveOffset, APauseOrAProximityChangeOnlySettlesTheReference) {
  for (bool pause : {true, false}) {
    CTabletDevice::PointHistory points;
    points.push_back(MyPoint(CGPointF{100, 100}));
    points.push_back(MyPoint(CGPointF{110, 100}));
    points.push_back(MyPoint(CGPointF{120, 130}));
    RelativeTrack track{points, CGPointF{0, 0}, true, 10.0};
    const double time = pause ? 10.5 : 10.01;
    IOGPoint offset =
        GetRelativeMoveOffset(CGPointF{120, 130}, CGPointF{110, 100}, time, !pause, track, nullptr, RelativeRule{});
    EXPECT_EQ(offset.x, 0);
    EXPECT_EQ(offset.y, 0);
    EXPECT_FALSE(track.started);
    EXPECT_FLOAT_EQ(track.reference.x, 110);  // the mean of the recent points
    EXPECT_FLOAT_EQ(track.reference.y, 110);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(track.moveTime, time);
  }
}

TEST(ScaleRelativeMove, DivisorFollowsSpeedAndAdjustValue) {
  struct Case {
    float dx;
    int32_t speed, type, adjust;
    bool longX;
    float expected;
  };
  const Case cases[] = {
      {10, 5, 0, 5, false, 2.0f},         // speed 5: divided by the adjust value
      {10, 5, 0, 0, false, 10.0f},        // adjust 0 counts as 1
      {18, 1, 0, 1, false, 2.0f},         // slow: 1 + (5 - 1) * 2
      {10, 10, 0, 5, false, 10.0f},       // fast: the larger of 1 and 5/6
      {10, 8, 0, 12, false, 1.6666666f},  // the larger of 3 and 12/6*3 = 6
      {10, 11, 0, 5, false, 10.0f},       // speed 11 counts as the fastest
      {10, 5, 1, 5, false, 0.0f},         // another data type does not move
      {10, 5, 1, 5, true, 1.0f},          // ... but a long axis still moves one unit
      {-10, 5, 1, 5, true, -1.0f},       {2, 5, 0, 5, true, 1.0f}, {-2, 5, 0, 5, true, -1.0f},
      {10, 1, 0, -8, false, 10.0f},  // an adjust value that cancels the speed term divides by 1
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GetScaleRelativeMove(c.dx, 0, c.speed, c.type, c.adjust, c.longX, false).x, c.expected)
        << c.dx << " speed " << c.speed << " type " << c.type << " adjust " << c.adjust;
}

// ---- The pen stage on an attached tablet ------------------------------------------------

class PenProcessing : public TabletStageFixture {
 protected:
  void SetPen(const std::string& key, PlistValue value) { SetValue("Pen.xml", key, std::move(value)); }
  // One pen report, 10 ms after the previous one.
  void Pen(int x, int y, uint8_t buttons = 0, int pressure = 0, bool inProximity = true) {
    clock.AdvanceBy(0.01);
    Report(kLoc, kPenReport, PenBytes(x, y, buttons, pressure, inProximity));
  }
  std::vector<std::pair<int, int>> TakeMoves() { return TabletStageFixture::TakeMoves(1); }
  static bool IsProximityPair(const std::vector<PostedEvent>& e, size_t at) {
    return e.size() >= at + 2 && e[at].type == kMoved && e[at].subtype == 2 && e[at + 1].type == kProximity;
  }
};

TEST_F(PenProcessing, AbsoluteStrokeLandsOnTheMappedPointWithTheTabletRecord) {
  SmallTablet();
  Attach();
  Pen(2000, 1500, 0, 511);
  auto e = Take();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].type, kMoved);
  EXPECT_EQ(e[0].subtype, 1);
  EXPECT_EQ(e[0].x, 640);
  EXPECT_EQ(e[0].y, 512);
  NXTabletPointData point = PointRecord(e[0]);
  EXPECT_EQ(point.x, 2000);
  EXPECT_EQ(point.y, 1500);
  EXPECT_EQ(point.pressure, 32735);
  EXPECT_EQ(point.deviceID, Device().GetDeviceState().proximity.deviceID);
  // The first report after attach announces the pen.
  EXPECT_TRUE(IsProximityPair(e, 1));
  EXPECT_EQ(ProximityRecord(e[2]).enterProximity, 1);

  Pen(4000, 3000);
  e = Take();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].x, 1280);
  EXPECT_EQ(e[0].y, 1024);
  Pen(3999, 3001);  // off the tablet's mapped area
  EXPECT_TRUE(Take().empty());
}

TEST_F(PenProcessing, NoProfileForTheFrontApplicationAndNoGlobalOneDropsTheReport) {
  EditUserDocument("Pen.xml", [](PlistDict& pen) {
    PlistArray& profiles = *pen["Profile"].AsArray();
    std::erase_if(profiles, [](const PlistValue& p) { return p.Find("AppIdentifier")->StringValue() == "T_Global"; });
  });
  SmallTablet();
  Attach();
  Pen(2000, 1500, 1);
  EXPECT_TRUE(Take().empty());
  // With the settings application in front, its own profile serves.
  g_NowAppIdenfifier = "com.company.T_NivoCenter";
  Pen(2100, 1500, 1);
  EXPECT_FALSE(Take().empty());
}

class PenRelativeStroke : public PenProcessing, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(PenRelativeStroke, MovesByStepsAndRestartsAfterAPause) {
  SetPen("Mode", PlistValue(GetParam().first));
  SmallTablet();
  Attach();
  Device().GetSpecFunctionData().bChangePenMode = GetParam().second;

  Pen(2000, 1500);  // coming into proximity: only the reference is settled
  auto e = Take();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_TRUE(IsProximityPair(e, 0));
  Pen(2002, 1500);  // the reference becomes this point
  EXPECT_EQ(TakeMoves(), Moves{});
  Pen(2004, 1500);  // short move
  EXPECT_EQ(TakeMoves(), (Moves{{2, 0}}));
  Pen(2014, 1500);  // long move: 10 units at speed 5, adjust 5
  EXPECT_EQ(TakeMoves(), (Moves{{2, 0}}));

  clock.AdvanceBy(0.59);
  Pen(2020, 1500);  // after a pause: reference only
  Pen(2022, 1500);  // reference is this point
  EXPECT_EQ(TakeMoves(), Moves{});
  Pen(2024, 1500);  // motion resumes
  EXPECT_EQ(TakeMoves(), (Moves{{2, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Modes, PenRelativeStroke,
                         ::testing::Values(std::make_pair("Relative", false), std::make_pair("Absolute", true)));

TEST_F(PenProcessing, SmallMotionsAccumulateAgainstTheReference) {
  SetPen("Mode", PlistValue("Relative"));
  SmallTablet("Direction-0", 2, 2);
  Attach();
  Pen(2000, 1500);
  Pen(2001, 1500);
  Pen(2002, 1500);  // one unit: half a step
  EXPECT_EQ(TakeMoves(), Moves{});
  EXPECT_FLOAT_EQ(Device().GetPenReleativePoint().x, 2001);
  Pen(2003, 1500);  // two units from the reference: one step
  EXPECT_EQ(TakeMoves(), (Moves{{1, 0}}));
  EXPECT_FLOAT_EQ(Device().GetPenReleativePoint().x, 2002.5f);  // the mean of the recent points
}

TEST_F(PenProcessing, RelativeMovesTurnWithTheTablet) {
  SetPen("Mode", PlistValue("Relative"));
  SmallTablet("Direction-90");
  Attach();
  Pen(2000, 1500);
  Pen(2000, 1502);
  Pen(2020, 1502);  // 20 units right: a long move of 4, turned
  EXPECT_EQ(TakeMoves(), (Moves{{0, 4}}));
  Pen(2022, 1502);  // 2 units right: a short move of 2, turned, nothing across
  EXPECT_EQ(TakeMoves(), (Moves{{0, 2}}));
}

TEST_F(PenProcessing, PressureFollowsTheSensitivityAndTheHold) {
  SetPen("PressureSensitivity", PlistValue(8));
  SmallTablet();
  Attach();
  Pen(2000, 1500, 1, 100);
  auto e = Take();
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(PointRecord(e[0]).pressure, 0);

  // A hold started by pen button 2 reports the held pressure until that button goes up.
  TagSpecFunctionData& specialFunctions = Device().GetSpecFunctionData();
  specialFunctions.bPressureHold = 1;
  specialFunctions.HoldPressure = 600;
  specialFunctions.PressureHoldButtonIndex = 2;
  specialFunctions.PressureHoldButtonType = "PenButton";
  const uint16_t held = static_cast<uint16_t>(GetScalePressure(600, 1023, 8));
  ASSERT_GT(held, 0);
  Pen(2010, 1500, 1 | 2, 1000);
  EXPECT_EQ(Device().GetDeviceState().tabletPoint.pressure, held);
  Pen(2020, 1500, 1 | 2, 200);
  EXPECT_EQ(Device().GetDeviceState().tabletPoint.pressure, held);
  Pen(2030, 1500, 1, 200);  // button 2 released: the hold ends
  EXPECT_FALSE(specialFunctions.bPressureHold);
  EXPECT_EQ(specialFunctions.PressureHoldButtonIndex, 0);
  Pen(2040, 1500, 1, 1023);
  EXPECT_EQ(Device().GetDeviceState().tabletPoint.pressure, 65535);
}

TEST_F(PenProcessing, ProximityPairWithEntryExitAndCountdown) {
  SetDebugLevel(8);
  SmallTablet();
  Attach();
  Pen(2000, 1500);
  EXPECT_TRUE(IsProximityPair(Take(), 1));
  Pen(2010, 1500);
  EXPECT_EQ(Take().size(), 1u);  // no pair without a reason

  // The attach countdown: the sixth tick asks for the pair again.
  for (int tick = 0; tick < 5; ++tick) CountAllDeviceDelaySetProximity();
  EXPECT_FALSE(Device().IsSendProximityData());
  EXPECT_FALSE(log.Contains("to delay set proximity"));
  CountAllDeviceDelaySetProximity();
  EXPECT_TRUE(Device().IsSendProximityData());
  EXPECT_TRUE(log.Contains("0 to delay set proximity"));
  EXPECT_EQ(Device().GetDelaySetProximityData(), -1);
  CountAllDeviceDelaySetProximity();  // no longer counting
  EXPECT_EQ(Device().GetDelaySetProximityData(), -1);
  Pen(2020, 1500);
  auto e = Take();
  EXPECT_TRUE(IsProximityPair(e, 1));
  EXPECT_EQ(e[1].x, e[0].x);  // announced where the pointer is
  EXPECT_FALSE(Device().IsSendProximityData());

  // An application switch re-announces and restarts the countdown.
  SetAllDeviceSendProximity();
  EXPECT_TRUE(log.Contains("reset proximity"));
  EXPECT_EQ(Device().GetDelaySetProximityData(), 5);
  Pen(2030, 1500);
  EXPECT_TRUE(IsProximityPair(Take(), 1));

  // Leaving proximity at the same point: the pair alone, with the exit.
  Pen(2030, 1500, 0, 0, false);
  e = Take();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_TRUE(IsProximityPair(e, 0));
  EXPECT_EQ(ProximityRecord(e[1]).enterProximity, 0);
  EXPECT_TRUE(log.Contains("proximity change =0 "));
}

TEST_F(PenProcessing, ApplicationSwitchAnnouncesThePenAgainAndOnceMoreSixTicksLater) {
  SmallTablet();
  Attach();
  Pen(2000, 1500);
  EXPECT_TRUE(IsProximityPair(Take(), 1));
  front.Set("com.example.Other", 0x4F544852);
  clock.AdvanceBy(1.0);  // the tick that sees the new application
  Pen(2010, 1500);
  EXPECT_TRUE(IsProximityPair(Take(), 1));
  for (int tick = 0; tick < 5; ++tick) {
    clock.AdvanceBy(1.0);
    Pen(2020 + tick, 1500);
    EXPECT_EQ(Take().size(), 1u) << "tick " << tick + 2;
  }
  clock.AdvanceBy(1.0);  // the sixth tick after the switch
  Pen(2030, 1500);
  EXPECT_TRUE(IsProximityPair(Take(), 1));
}

TEST_F(PenProcessing, EraserSwitchIsAnnouncedWithTheNextReport) {
  SetDebugLevel(1);
  SmallTablet();
  Attach();
  Pen(2000, 1500);
  Take();
  TagSpecFunctionData& specialFunctions = Device().GetSpecFunctionData();
  specialFunctions.bPenChangeEraserMode = 1;
  specialFunctions.PenPointerType = 3;
  Pen(2000, 1500);  // same point, same proximity
  auto e = Take();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_TRUE(IsProximityPair(e, 0));
  EXPECT_EQ(ProximityRecord(e[1]).pointerType, 3);
  EXPECT_FALSE(specialFunctions.bPenChangeEraserMode);
  EXPECT_TRUE(log.Contains("change pointerType =3"));
}

struct LogCase {
  int level;
  bool pointerType, proximity, reset, countdown, relative;
};

class PenLogLines : public PenProcessing, public ::testing::WithParamInterface<LogCase> {};

TEST_P(PenLogLines, FollowTheDebugLevel) {
  const LogCase& c = GetParam();
  SetDebugLevel(c.level);
  SetPen("Mode", PlistValue("Relative"));
  Attach();
  Device().GetSpecFunctionData().bPenChangeEraserMode = 1;
  Pen(2000, 1500);
  Pen(2002, 1500);
  Pen(2004, 1500);
  Pen(2014, 1500);
  SetAllDeviceSendProximity();
  for (int tick = 0; tick < 6; ++tick) CountAllDeviceDelaySetProximity();
  EXPECT_EQ(log.Contains("change pointerType =1"), c.pointerType);
  EXPECT_EQ(log.Contains("proximity change =1 "), c.proximity);
  EXPECT_EQ(log.Contains("reset proximity"), c.reset);
  EXPECT_EQ(log.Contains("0 to delay set proximity"), c.countdown);
  // Every relative report would log these two: only with the report dumps.
  EXPECT_EQ(log.Contains("bXMoveLong=0 bYMoveLong=0 bXMove=1 bYMove=0"), c.relative);
  EXPECT_EQ(log.Contains("bXMoveLong=1 bYMoveLong=0 bXMove=1 bYMove=0"), c.relative);
  EXPECT_EQ(log.Contains("releative movex=10.000000 y=0.000000 respot=2.000000 respory=0.000000 "), c.relative);
}

INSTANTIATE_TEST_SUITE_P(Levels, PenLogLines,
                         ::testing::Values(LogCase{0, false, false, false, false, false},
                                           LogCase{1, true, false, false, false, false},
                                           LogCase{6, true, false, false, false, false},
                                           LogCase{7, true, true, false, false, false},
                                           LogCase{8, true, true, true, true, false},
                                           LogCase{9, true, true, true, true, true}));

// ---- Pen buttons through the dispatcher (pen button 1: Click Button1, 2: Click Button2,
// 3: Pen PenEraser in the shipped global profile) -------------------------------------------

TEST_F(PenProcessing, TipPressCountsOnlyWhileThePenMovesButItsReleaseAlwaysPasses) {
  SmallTablet();
  Attach();
  Pen(2000, 1500);
  Take();
  Pen(2000, 1500, 1);  // pressed without moving: no move, no click
  EXPECT_TRUE(Take().empty());
  Pen(2000, 1500, 0);  // its release passes, but nothing is held
  EXPECT_TRUE(Take().empty());

  Pen(2010, 1500, 1);  // pressed while moving: the move, then the left-down
  auto e = Take();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].type, kMoved);
  EXPECT_EQ(e[1].type, kLeftDown);
  EXPECT_EQ(e[1].subtype, 1);
  EXPECT_EQ(PointRecord(e[1]).x, 2010);
  Pen(2010, 1500, 0);  // released without moving: the left-up still goes out
  e = Take();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].type, kLeftUp);
}

TEST_F(PenProcessing, BarrelButtonAloneIsTheSecondPenButton) {
  SmallTablet();
  Attach();
  Pen(2000, 1500, 0);
  Take();
  Pen(2010, 1500, 2);  // byte 1 goes from 0x80 to 0x82
  auto e = Take();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].type, kRightDown);
}

TEST_F(PenProcessing, EraserButtonSwitchesThePointerTypeFromTheNextReport) {
  SmallTablet();
  Attach();
  Pen(2000, 1500);
  Take();
  Pen(2010, 1500, 4);  // pen button 3
  auto e = Take();
  ASSERT_EQ(e.size(), 1u);  // the move; the switch shows with the next report
  EXPECT_EQ(Device().GetSpecFunctionData().PenPointerType, 3);
  Pen(2010, 1500, 0);
  e = Take();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_TRUE(IsProximityPair(e, 0));
  EXPECT_EQ(ProximityRecord(e[1]).pointerType, 3);
}

// ---- The kernel tablets' pen layout (RawDataType 2) -------------------------------------

// Bytes 1..13: proximity and buttons, 24-bit x and y, pressure with the eraser bit, tilt.
std::vector<uint8_t> KernelPenBytes(int x, int y, uint8_t buttons, int pressure, bool eraser, int tiltX, int tiltY,
                                    bool inProximity = true) {
  return {static_cast<uint8_t>((inProximity ? 0x80 : 0) | (buttons & 0x0F)),
          static_cast<uint8_t>(x),
          static_cast<uint8_t>(x >> 8),
          static_cast<uint8_t>(x >> 16),
          0,
          static_cast<uint8_t>(y),
          static_cast<uint8_t>(y >> 8),
          static_cast<uint8_t>(y >> 16),
          0,
          static_cast<uint8_t>(pressure),
          static_cast<uint8_t>(((pressure >> 8) & 3) | (eraser ? 0x80 : 0)),
          static_cast<uint8_t>(static_cast<int8_t>(tiltX)),
          static_cast<uint8_t>(static_cast<int8_t>(tiltY))};
}

TEST_F(PenProcessing, KernelLayoutCarriesTiltAndTheEraserEnd) {
  SmallTablet();
  SetPen("RawDataType", PlistValue(2));
  Attach();
  struct Step {
    const char* what;
    std::vector<uint8_t> bytes;
    int16_t tiltX, tiltY;
    int pointerType;  // of a proximity record posted with the report; 0 none
  };
  const Step steps[] = {
      {"pen near, tilted", KernelPenBytes(2000, 1500, 0, 0, false, 32, -64), 16383, -32767, 1},
      {"tilted further than the record holds", KernelPenBytes(2001, 1500, 0, 0, false, 100, 0), 32767, 0, 0},
      {"the eraser end comes near", KernelPenBytes(2002, 1500, 0, 0, true, 0, 0), 0, 0, 3},
      {"the eraser stays", KernelPenBytes(2003, 1500, 0, 0, true, 0, 0), 0, 0, 0},
      {"the pen end again", KernelPenBytes(2004, 1500, 0, 0, false, 0, 0), 0, 0, 1},
  };
  for (const Step& s : steps) {
    clock.AdvanceBy(0.01);
    Report(kLoc, kPenReport, s.bytes);
    const auto e = Take();
    ASSERT_FALSE(e.empty()) << s.what;
    ASSERT_EQ(e[0].type, kMoved) << s.what;
    const NXTabletPointData point = PointRecord(e[0]);
    EXPECT_EQ(point.tilt.x, s.tiltX) << s.what;
    EXPECT_EQ(point.tilt.y, s.tiltY) << s.what;
    int pointerType = 0;
    for (const PostedEvent& p : e)
      if (p.type == kProximity) pointerType = ProximityRecord(p).pointerType;
    EXPECT_EQ(pointerType, s.pointerType) << s.what;
  }
}

TEST_F(PenProcessing, KernelLayoutPositionsPastSixteenBits) {
  displays.SetDisplays({CGRectF{0, 0, 1280, 1024}});
  EditUserDocument("Mapping.xml", [&](PlistDict& mapping) {
    PlistDict& tablet = *mapping["Tablet"].AsDict();
    tablet["AreaMode"] = PlistValue("AreaFull");
    tablet["Size"] = PlistValue(PlistDict{{"Width", 128000}, {"Height", 102400}});
    tablet["Region"] = PlistValue(PlistDict{{"Left", 0}, {"Top", 0}, {"Right", 128000}, {"Bottom", 102400}});
  });
  SetPen("RawDataType", PlistValue(2));
  Attach();
  clock.AdvanceBy(0.01);
  Report(kLoc, kPenReport, KernelPenBytes(96000, 51200, 1, 1023, false, 0, 0));
  const auto e = Take();
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e[0].x, 960);
  EXPECT_EQ(e[0].y, 512);
  EXPECT_EQ(PointRecord(e[0]).pressure, 65535);
}
