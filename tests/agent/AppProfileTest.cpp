#include <memory>
#include <string>
#include <vector>

#include "AgentFixture.h"
#include "BoardXml.h"
#include "CTabletDevice.h"
#include "ProfileXml.h"

namespace {

constexpr uint32_t kLoc = 0x100;
constexpr int kBoard = 1;

constexpr uint32_t FourCC(const char (&code)[5]) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) | static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}

const std::string kPaint = "com.example.paint";
const std::string kMail = "com.example.mail";

PlistDict HardButton1(const std::string& name) {
  PlistDict function{{"Group", PlistValue("Office")},
                     {"Name", PlistValue(name)},
                     {"Param1", PlistValue("")},
                     {"Param2", PlistValue("")}};
  return PlistDict{{"Index", PlistValue(1)}, {"Type", PlistValue("BoardHardButton")}, {"Function", PlistValue(function)}};
}

}  // namespace

class AppProfile : public AgentFixture {
 protected:
  // Hard button 1 forwards "Copy" in the global profile, "Paste" in the settings
  // application's profile and "Cut" in the one profile added for paint with 'PNT1'.
  void StartWithProfiles(int debugLevel = 0) {
    if (debugLevel) SetDebugLevel(debugLevel);
    Start();
    Plug(kLoc);
    ASSERT_NE(g_TabletDevice[0], nullptr);
    ASSERT_NE(Board(), nullptr);
    BindHardButton1(*Board()->GetGlobalProfile(), "Copy");
    BindHardButton1(*Board()->GetTCompanyProfile(), "Paste");
    AddProfile(kPaint, FourCC("PNT1"), "Cut");
    Quiet();
  }
  BoardXml* Board() { return g_TabletDevice[0]->GetBoardXml(); }
  static void BindHardButton1(ProfileXml& profile, const std::string& name) {
    if (ButtonXml* button = profile.GetButton(1, "BoardHardButton"))
      button->GetFunctionXml().SetFun("Office", name, "", "");
    else
      profile.AddButtonWithDic(HardButton1(name));
  }
  void AddProfile(const std::string& identifier, uint32_t creator, const std::string& name) {
    PlistDict dic{{"ProfileName", PlistValue(identifier)},
                  {"AppIdentifier", PlistValue(identifier)},
                  {"AppFileType", PlistValue(static_cast<int>(creator))},
                  {"Buttons", PlistValue(PlistArray{PlistValue(HardButton1(name))})}};
    auto profile = std::make_unique<ProfileXml>();
    profile->SetProfileWithDic(&dic);
    Board()->AddProfile(std::move(profile));
  }
  // Clears the proximity announcement that attaching set up.
  void Quiet() {
    for (auto& device : g_TabletDevice) {
      if (!device) continue;
      device->SetSendProximityData(false);
      device->SetDelaySetProximityData(-1);
    }
    notifications.ClearPosted();
  }
  void Tick() { clock.AdvanceBy(1.0); }
  void Front(const std::string& identifier, uint32_t creator) {
    front.Set(identifier, creator);
    Tick();
  }
  // Presses and releases hard button 1; answers the names of the functions forwarded.
  std::vector<std::string> PushHardButton1() {
    notifications.ClearPosted();
    Report(kLoc, kBoard, {0x01, 0, 0, 0, 0, 0, 0});
    Report(kLoc, kBoard, {0x00, 0, 0, 0, 0, 0, 0});
    std::vector<std::string> names;
    for (const auto& p : notifications.PostedNotifications()) {
      if (p.name != "Tavrin_Borvale_Func_Action") continue;
      const PlistValue* name = p.userInfo.at("Function").Find("Name");
      names.push_back(name ? name->StringValue() : "?");
    }
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(AppProfile, BeforeTheFirstTickTheGlobalProfileActs) {
  StartWithProfiles();
  EXPECT_EQ(g_NowAppIdenfifier, "");
  EXPECT_EQ(g_AppType, 0u);
  EXPECT_EQ(PushHardButton1(), Names{"Copy"});
}

TEST_F(AppProfile, SwitchingBetweenAProfiledAndAnUnprofiledApplication) {
  StartWithProfiles();
  CTabletDevice& device = *g_TabletDevice[0];

  Front(kPaint, FourCC("PNT1"));
  EXPECT_EQ(g_NowAppIdenfifier, kPaint);
  EXPECT_EQ(g_AppType, FourCC("PNT1"));
  EXPECT_EQ(PushHardButton1(), Names{"Cut"});
  // The newly active application is shown the pen again.
  EXPECT_TRUE(device.IsSendProximityData());
  EXPECT_EQ(device.GetDelaySetProximityData(), 5);

  Quiet();
  Front(kMail, FourCC("MAIL"));
  EXPECT_EQ(g_NowAppIdenfifier, kMail);
  EXPECT_EQ(PushHardButton1(), Names{"Copy"});
  EXPECT_TRUE(device.IsSendProximityData());

  Front(kPaint, FourCC("PNT1"));
  EXPECT_EQ(PushHardButton1(), Names{"Cut"});
}

TEST_F(AppProfile, SameIdentifierWithAnotherCreatorCodeIsAnotherApplication) {
  StartWithProfiles();
  Front(kPaint, FourCC("PNT2"));
  EXPECT_EQ(PushHardButton1(), Names{"Copy"});

  AddProfile(kPaint, FourCC("PNT2"), "Undo");
  EXPECT_EQ(PushHardButton1(), Names{"Undo"});
  Quiet();
  Front(kPaint, FourCC("PNT1"));
  EXPECT_EQ(PushHardButton1(), Names{"Cut"});
  // Only the type changed, and that is a change of application.
  EXPECT_TRUE(g_TabletDevice[0]->IsSendProximityData());
}

TEST_F(AppProfile, SettingsApplicationProfileMatchesWhateverItsCreatorCode) {
  StartWithProfiles();
  Front("com.company.T_NivoCenter", FourCC("XXXX"));
  EXPECT_EQ(PushHardButton1(), Names{"Paste"});
}

TEST_F(AppProfile, ApplicationThatIsNotABundleIsFoundByItsCreatorCode) {
  StartWithProfiles();
  AddProfile(" ", FourCC("TOOL"), "Save");
  Front(" ", FourCC("TOOL"));
  EXPECT_EQ(g_NowAppIdenfifier, " ");
  EXPECT_EQ(PushHardButton1(), Names{"Save"});
  Front(" ", FourCC("OTHR"));
  EXPECT_EQ(PushHardButton1(), Names{"Copy"});
}

TEST_F(AppProfile, BundleWithoutIdentifierKeepsTheIdentifierAndTakesTheType) {
  StartWithProfiles();
  Front(kPaint, FourCC("PNT1"));
  Quiet();
  Front("", FourCC("PNT2"));
  EXPECT_EQ(g_NowAppIdenfifier, kPaint);
  EXPECT_EQ(g_AppType, FourCC("PNT2"));
  EXPECT_TRUE(g_TabletDevice[0]->IsSendProximityData());
  EXPECT_EQ(PushHardButton1(), Names{"Copy"});
}

TEST_F(AppProfile, FailedLookupKeepsTheGlobalsAndSkipsTheTick) {
  StartWithProfiles(5);
  Front(kPaint, FourCC("PNT1"));
  Quiet();
  g_TabletDevice[0]->SetDelaySetProximityData(3);
  log.Clear();

  front.SetNone();
  Tick();
  Tick();
  EXPECT_EQ(g_NowAppIdenfifier, kPaint);
  EXPECT_EQ(g_AppType, FourCC("PNT1"));
  EXPECT_EQ(g_TabletDevice[0]->GetDelaySetProximityData(), 3);  // no countdown either
  EXPECT_FALSE(g_TabletDevice[0]->IsSendProximityData());
  EXPECT_TRUE(log.Contains("GetFrontProcess error"));
  EXPECT_EQ(PushHardButton1(), Names{"Cut"});

  // The next good tick counts down again.
  front.Set(kPaint, FourCC("PNT1"));
  Tick();
  EXPECT_EQ(g_TabletDevice[0]->GetDelaySetProximityData(), 2);
  EXPECT_FALSE(g_TabletDevice[0]->IsSendProximityData());
}

TEST_F(AppProfile, NothingInFrontTakesTheGlobalProfileAtOnce) {
  StartWithProfiles(5);
  Front(kPaint, FourCC("PNT1"));
  ASSERT_EQ(PushHardButton1(), Names{"Cut"});
  Quiet();
  log.Clear();

  front.SetNoneInFront();
  Tick();
  EXPECT_EQ(g_NowAppIdenfifier, "");
  EXPECT_EQ(g_AppType, 0u);
  EXPECT_EQ(PushHardButton1(), Names{"Copy"});
  // The pen is shown to whatever comes in front, and that is no failure.
  EXPECT_TRUE(g_TabletDevice[0]->IsSendProximityData());
  EXPECT_FALSE(log.Contains("GetFrontProcess error"));

  // Staying so changes nothing more; the application coming back takes its profile again.
  Quiet();
  Tick();
  EXPECT_FALSE(g_TabletDevice[0]->IsSendProximityData());
  Front(kPaint, FourCC("PNT1"));
  EXPECT_EQ(PushHardButton1(), Names{"Cut"});
  EXPECT_TRUE(g_TabletDevice[0]->IsSendProximityData());
}

TEST_F(AppProfile, FailedLookupIsLoggedOnlyFromDebugLevelFive) {
  StartWithProfiles(4);
  front.SetNone();
  Tick();
  EXPECT_FALSE(log.Contains("GetFrontProcess error"));
}

TEST_F(AppProfile, UnchangedApplicationCountsTheDelayedProximityDown) {
  StartWithProfiles();
  Front(kPaint, FourCC("PNT1"));
  CTabletDevice& device = *g_TabletDevice[0];
  ASSERT_EQ(device.GetDelaySetProximityData(), 5);
  device.SetSendProximityData(false);
  for (int expected = 4; expected >= 0; --expected) {
    Tick();
    EXPECT_EQ(device.GetDelaySetProximityData(), expected);
    EXPECT_FALSE(device.IsSendProximityData());
  }
  Tick();  // the sixth tick after the switch
  EXPECT_EQ(device.GetDelaySetProximityData(), -1);
  EXPECT_TRUE(device.IsSendProximityData());
}
