#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "GeneratedDocuments.h"
#include "KernelTabletDocuments.h"
#include "MainUIController.h"
#include "RecordingViews.h"
#include "SettingsGlobals.h"
#include "TestFolder.h"

namespace {

using settings::MainUIController;
using settings::PopUpItem;
using Items = std::vector<PopUpItem>;
using Lines = std::vector<std::string>;

// The decimal form of a device ID is also its folder name under Database. The fixture describes A
// with seven tabs and B with five.
constexpr int32_t A = 305397776;
constexpr int32_t B = 305397792;
// Put in front of each base name by Post and Posted, so the tests name notifications without it.
const std::string kPrefix = "Tavrin_Borvale_";

// Writes the tabs in the order given, duplicates and unknown names included, which lets a test
// check how the controller filters them.
std::string Description(const std::string& name, const std::vector<std::string>& tabs) {
  std::string body = "<dict><key>DeviceName</key><string>" + name + "</string><key>Menu</key><array>";
  for (const std::string& tab : tabs) body += "<dict><key>TabView</key><string>" + tab + "</string></dict>";
  return PlistText(body + "</array></dict>");
}

PlistDict Info(std::initializer_list<std::pair<const std::string, PlistValue>> entries) {
  PlistDict dict;
  for (const auto& [key, value] : entries) dict.emplace(key, value);
  return dict;
}

// Repeated IDs are kept, since two tablets of one model are announced as the same ID twice.
PlistDict DeviceList(const std::vector<int32_t>& ids) {
  PlistArray array;
  for (int32_t id : ids) array.emplace_back(id);
  return Info({{"DeviceArray", PlistValue(std::move(array))}});
}

// Serves button pushes and resolution changes alike; a complete resolution change gets its Value
// added by the test.
PlistDict Push(int32_t device, int32_t index, const char* type) {
  return Info({{"DeviceID", PlistValue(device)}, {"Index", PlistValue(index)}, {"Type", PlistValue(type)}});
}

// The controller over the shipped installation in a temporary root, with descriptions of our
// own for the two shipped tablets, recording views and the in-process notification centre.
class MainUIControllerTest : public ::testing::Test {
 protected:
  MainUIControllerTest() {
    root.CopyShippedData();
    root.Write(kDatabase + "305397776/DeviceUI.xml",
               Description("Tablet N", {"About", "PenFunction", "BoardFunction", "PenTest", "TMouseFunction", "Mapping",
                                        "FunctionSet"}));
    root.Write(kDatabase + "305397792/DeviceUI.xml",
               Description("Tablet M", {"About", "PenFunction", "PenTest", "Mapping", "MouseFunction"}));
  }

  void Start() {
    controller.emplace(
        platform, window,
        settings::TabViewList{&about, &pen, &board, &penTest, &tmouse, &mapping, &mouse, &keyboard, &functionSet});
    controller->awakeFromNib();
  }
  // The controller follows announcements on the next turn of the loop.
  void Post(const std::string& base, const PlistDict& info) {
    center.Post(kPrefix + base, info);
    clock.AdvanceBy(0);
  }
  void Attach(int32_t id) { Post("T_Interface_AddDevice", Info({{"DeviceID", PlistValue(id)}})); }
  void Detach(int32_t id) { Post("T_Interface_RemoveDevice", Info({{"DeviceID", PlistValue(id)}})); }
  std::vector<std::string> TabIds() const {
    std::vector<std::string> ids;
    for (const auto& tab : controller->GetTabItems()) ids.push_back(tab.identifier);
    return ids;
  }
  bool Posted(const std::string& base) const {
    const auto& posted = center.PostedNotifications();
    return std::any_of(posted.begin(), posted.end(), [&](const auto& p) { return p.name == kPrefix + base; });
  }
  std::string UserFile(const std::string& relative) const {
    return root.File("home/.config/Tavrin/Borvale/Database/" + relative);
  }

  const std::string kDatabase = "Applications/Tavrin/Borvale/Database/";
  TestFolder root;
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter center;
  FakePreferences preferences{{"en"}};
  FakeDisplays displays;
  settings::SettingsPlatform platform{
      clock,       log,      center,
      preferences, displays, Locations(root.File("Applications"), root.File("home/.config"), root.File("Resources"))};
  RecordingWindow window;
  // Declared ahead of the views because each of them is constructed with it.
  Lines journal;
  RecordingTabView about{"About", journal}, pen{"PenFunction", journal}, board{"BoardFunction", journal},
      penTest{"PenTest", journal}, tmouse{"TMouseFunction", journal}, mapping{"Mapping", journal},
      mouse{"MouseFunction", journal}, keyboard{"KeyboardFunction", journal}, functionSet{"FunctionSet", journal};
  // Last on purpose: members are destroyed in reverse order, so the controller goes while the
  // centre, window and views it uses still exist.
  std::optional<MainUIController> controller;
};

TEST_F(MainUIControllerTest, StartsWithoutDeviceAndAsksTheAgent) {
  Start();
  EXPECT_EQ(settings::g_PreMainWord, "Tavrin_Borvale");
  // With nothing attached the list still holds one item, a placeholder with ID 0, and that item is
  // the selected one.
  EXPECT_EQ(window.devices, (Items{{"No Device", 0}}));
  EXPECT_EQ(window.selectedDevice, 0);
  EXPECT_EQ(TabIds(), std::vector<std::string>{"About"});
  EXPECT_EQ(window.selectedTab, 0);
  EXPECT_EQ(window.deviceCaption, "Device");
  EXPECT_EQ(window.languageCaption, "Language");
  ASSERT_FALSE(center.PostedNotifications().empty());
  // Asking for the devices is the last thing posted during start-up.
  EXPECT_EQ(center.PostedNotifications().back().name, kPrefix + "T_NivoCenter_GetAllDevices");
  // Languages in folder order; the system's one chosen.
  ASSERT_EQ(window.languages.size(), 3u);
  EXPECT_EQ(window.languages[0], (PopUpItem{"English", 0}));
  EXPECT_EQ(window.selectedLanguage, 0);
  // First run: the per-user copies exist.
  EXPECT_TRUE(std::filesystem::exists(UserFile("SetUI.xml")));
  EXPECT_TRUE(std::filesystem::exists(UserFile("FunctionSet.xml")));
  // Every view was captioned; the about view alone was told of the (absent) device.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Mapping: SetLanguage"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "About: DeviceChange 0 none"), journal.end());
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& line) { return line.find("DeviceChange") != std::string::npos; }),
            1);
}

TEST_F(MainUIControllerTest, AnEmptyReplyLeavesNoDeviceAndTheAboutTab) {
  Start();
  Post("T_Interface_Reply_DeviceInfo", DeviceList({}));
  EXPECT_EQ(window.devices, (Items{{"No Device", 0}}));
  EXPECT_EQ(TabIds(), std::vector<std::string>{"About"});
  EXPECT_EQ(controller->GetSelectDeviceID(), 0);
}

TEST_F(MainUIControllerTest, ADeviceShowsTheTabsOfItsDescriptionAndItsDocuments) {
  Start();
  journal.clear();
  Attach(A);
  EXPECT_EQ(window.devices, (Items{{"Tablet N", A}}));
  EXPECT_EQ(TabIds(), (std::vector<std::string>{"About", "PenFunction", "BoardFunction", "PenTest", "TMouseFunction",
                                                "Mapping", "FunctionSet"}));
  EXPECT_EQ(controller->GetSelectedTabIdentifier(), "About");
  const std::string a = std::to_string(A);
  EXPECT_EQ(journal,
            (Lines{"About: BeUnActive", "About: BeActive", "About: DeviceChange " + a,
                   "PenFunction: DeviceChange " + a + " document", "BoardFunction: DeviceChange " + a + " document",
                   "PenTest: DeviceChange " + a + " document", "TMouseFunction: DeviceChange " + a + " document",
                   "Mapping: DeviceChange " + a + " document", "FunctionSet: DeviceChange " + a + " document"}));
  EXPECT_EQ(std::get<PenXmlManager*>(pen.lastDocument), &controller->GetPenXmlManager());
  EXPECT_EQ(std::get<PenXmlManager*>(penTest.lastDocument), &controller->GetPenXmlManager());
  EXPECT_EQ(std::get<FunctionSetXmlManager*>(functionSet.lastDocument), &controller->GetFunctionSetXmlManager());
  EXPECT_EQ(controller->GetPenXmlManager().UserPath(), UserFile(a + "/User/Pen.xml"));
  EXPECT_TRUE(std::filesystem::exists(UserFile(a + "/User/Board.xml")));
  EXPECT_FALSE(controller->GetPenXmlManager().GetPenXml().GetProfileNumber() == 0);
}

TEST_F(MainUIControllerTest, TabsFollowTheDescriptionsOrderAndSkipUnknownNames) {
  root.Write(kDatabase + "305397776/DeviceUI.xml", Description("Tablet N", {"Mapping", "Gallery", "About", "Mapping"}));
  Start();
  Attach(A);
  // Four names give two tabs: Gallery has no view and the second Mapping repeats the first.
  EXPECT_EQ(TabIds(), (std::vector<std::string>{"Mapping", "About"}));
  // The first tab listed is selected, even when it is not About.
  EXPECT_EQ(controller->GetSelectedTabIdentifier(), "Mapping");
}

TEST_F(MainUIControllerTest, ADeviceWithoutDescriptionIsUnknownWithTheAboutTabOnly) {
  std::filesystem::remove(root.File(kDatabase + "305397776/DeviceUI.xml"));
  std::filesystem::remove(root.File(kDatabase + "305397792/DeviceUI.xml"));
  Start();
  Post("T_Interface_Reply_DeviceInfo", DeviceList({A, B}));
  // The second item of an unknown model carries its ID, so the two entries can be told apart.
  EXPECT_EQ(window.devices, (Items{{"Unknown Device", A}, {"Unknow Device " + std::to_string(B), B}}));
  // After a reply the last listed device is the one shown.
  EXPECT_EQ(controller->GetSelectDeviceID(), B);
  EXPECT_EQ(TabIds(), std::vector<std::string>{"About"});
}

TEST_F(MainUIControllerTest, TwoDevicesOfOneModelShareTheirDocuments) {
  Start();
  Post("T_Interface_Reply_DeviceInfo", DeviceList({A, A}));
  // The same ID twice gives two items, and the second has the ID added to its caption.
  EXPECT_EQ(window.devices, (Items{{"Tablet N", A}, {"Tablet N " + std::to_string(A), A}}));
  EXPECT_EQ(controller->GetSelectDeviceID(), A);
  journal.clear();
  // The second item has the same ID: nothing to change.
  controller->OnDeviceListUIChange(A);
  EXPECT_TRUE(journal.empty());
}

TEST_F(MainUIControllerTest, DetachingOneOfTwoShowsTheLastRemainingDevice) {
  Start();
  Attach(A);
  Attach(B);
  // The list is now A, B, A, so the detach of B below takes out the middle item.
  Attach(A);
  EXPECT_EQ(window.devices.size(), 3u);
  Detach(B);
  EXPECT_EQ(window.devices, (Items{{"Tablet N", A}, {"Tablet N " + std::to_string(A), A}}));
  EXPECT_EQ(controller->GetSelectDeviceID(), A);
  // The first item of the model goes; its device is the one left.
  Detach(A);
  // The remaining item keeps the caption it was given when there were two; it is not renamed to
  // plain Tablet N.
  EXPECT_EQ(window.devices, (Items{{"Tablet N " + std::to_string(A), A}}));
  Detach(A);
  EXPECT_EQ(window.devices, (Items{{"No Device", 0}}));
  EXPECT_EQ(TabIds(), std::vector<std::string>{"About"});
}

TEST_F(MainUIControllerTest, ABurstOfAnnouncementsCostsOneRefreshAndTheListStaysBounded) {
  Start();
  journal.clear();
  // Counts lines that start with this text, as rfind from position 0 can match only there. The
  // about view is told once per refresh, so its lines stand for refreshes.
  auto refreshes = [this] {
    return std::count_if(journal.begin(), journal.end(),
                         [](const std::string& line) { return line.rfind("About: DeviceChange", 0) == 0; });
  };
  // 3,000 attaches as one burst, as a flood of the bus delivers them: the list takes what the
  // agent can hold, the shown device follows once.
  for (int i = 0; i < 3000; ++i)
    center.Post(kPrefix + "T_Interface_AddDevice", Info({{"DeviceID", PlistValue(i % 2 ? A : B)}}));
  // The list itself grows while the notifications arrive and stops at the limit; only the refresh
  // of the views waits for the clock.
  EXPECT_EQ(controller->GetDeviceManager().GetNumDevice(), MainUIController::kMaxDevices);
  EXPECT_EQ(refreshes(), 0);
  clock.AdvanceBy(0);
  EXPECT_EQ(refreshes(), 1);
  EXPECT_EQ(window.devices.size(), static_cast<size_t>(MainUIController::kMaxDevices));
  // Even i announces B and odd i announces A. With the list filled from i = 0, an A in the last
  // place means the final index taken was odd.
  EXPECT_EQ(controller->GetSelectDeviceID(), A);  // the last one taken

  // Three lists of 7,000 IDs each, then one with the shown device gone.
  journal.clear();
  std::vector<int32_t> many;
  for (int i = 0; i < 7000; ++i) many.push_back(i % 2 ? A : B);
  for (int i = 0; i < 3; ++i) center.Post(kPrefix + "T_Interface_Reply_DeviceInfo", DeviceList(many));
  // Four replies arrive before the clock moves, and each replaces the list. Only the last one
  // counts for the refresh: it holds nothing but B, so the shown A has to give way.
  center.Post(kPrefix + "T_Interface_Reply_DeviceInfo", DeviceList(std::vector<int32_t>(7000, B)));
  EXPECT_EQ(controller->GetDeviceManager().GetNumDevice(), MainUIController::kMaxDevices);
  clock.AdvanceBy(0);
  EXPECT_EQ(refreshes(), 1);
  EXPECT_EQ(controller->GetSelectDeviceID(), B);
  EXPECT_EQ(window.devices.size(), static_cast<size_t>(MainUIController::kMaxDevices));

  // A push acts on what the burst before it left shown.
  Detach(B);
  // Detach(B) freed one place in the full list, so this A fits. Its refresh is still pending when
  // the push for B arrives; the turn that handles both must end on B with its pen tab in front.
  center.Post(kPrefix + "T_Interface_AddDevice", Info({{"DeviceID", PlistValue(A)}}));
  Post("T_Interface_Button_Push", Push(B, 1, "PenButton"));
  EXPECT_EQ(controller->GetSelectDeviceID(), B);
  EXPECT_EQ(controller->GetSelectedTabIdentifier(), "PenFunction");
}

TEST_F(MainUIControllerTest, AReplyIsTheWholeListWhoeverAskedAndLeavesNoGhost) {
  Start();
  Attach(A);
  // Edits of the shown device survive a reply that still lists it.
  controller->GetPenXmlManager().GetPenXml().RemoveProfileWithIndex(0);
  // The removed profile exists only in memory, so a reload of the file would give a different
  // count and be noticed below.
  const int32_t edited = controller->GetPenXmlManager().GetPenXml().GetProfileNumber();
  journal.clear();
  Post("T_Interface_Reply_DeviceInfo", DeviceList({A}));
  EXPECT_EQ(window.devices, (Items{{"Tablet N", A}}));
  EXPECT_EQ(window.selectedDevice, 0);
  // The shown device is still listed, so no view is told anything and no document is loaded again.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(controller->GetPenXmlManager().GetPenXml().GetProfileNumber(), edited);
  // A reply to another program's request, after a second attach.
  Attach(B);
  Post("T_Interface_Reply_DeviceInfo", DeviceList({A, B}));
  // The reply replaces the list instead of adding to it: two items, not four.
  EXPECT_EQ(window.devices, (Items{{"Tablet N", A}, {"Tablet M", B}}));
  EXPECT_EQ(controller->GetSelectDeviceID(), B);
  Detach(B);
  Detach(A);
  EXPECT_EQ(window.devices, (Items{{"No Device", 0}}));
  // A reply without the shown device follows the last listed one.
  Attach(A);
  Post("T_Interface_Reply_DeviceInfo", DeviceList({B}));
  EXPECT_EQ(window.devices, (Items{{"Tablet M", B}}));
  EXPECT_EQ(controller->GetSelectDeviceID(), B);
}

TEST_F(MainUIControllerTest, ADocumentThatFailedToLoadIsNeverWritten) {
  Start();
  Attach(A);
  // A is loaded first so that its tablet-mouse document sits in the manager. Without this the
  // empty manager seen after the switch to B would prove nothing.
  ASSERT_FALSE(controller->GetPenXmlManager().GetPenXml().GetProfileNumber() == 0);
  // Model B ships no tablet-mouse document; A does.
  ASSERT_FALSE(controller->GetTMouseXmlManager().GetTMouseXml().GetProfileNumber() == 0);
  Attach(B);
  EXPECT_TRUE(controller->GetTMouseXmlManager().GetTMouseXml().GetProfileNumber() == 0);
  // An empty path is what keeps the save below from writing A's settings, or an empty document,
  // into B's folder.
  EXPECT_TRUE(controller->GetTMouseXmlManager().UserPath().empty());
  EXPECT_FALSE(controller->GetTMouseXmlManager().SaveTMouseFile());
  EXPECT_FALSE(std::filesystem::exists(UserFile(std::to_string(B) + "/User/TMouse.xml")));
  // Without a device every manager is empty.
  Detach(B);
  Detach(A);
  EXPECT_TRUE(controller->GetPenXmlManager().UserPath().empty());
  EXPECT_FALSE(controller->GetPenXmlManager().SavePenFile());
}

TEST_F(MainUIControllerTest, DamagedDocumentsAreNamedAtTheDefaultLevel) {
  root.Write("home/.config/Tavrin/Borvale/Database/SetUI.xml", "<plist><dict>");
  root.Write("home/.config/Tavrin/Borvale/Database/" + std::to_string(A) + "/User/Pen.xml",
             PlistText("<dict><key>Board</key><dict/></dict>"));
  root.Write(kDatabase + std::to_string(A) + "/User/Board.xml", "not a property list");
  Start();
  Attach(A);
  EXPECT_TRUE(log.Contains("settings not loaded: " + UserFile("SetUI.xml") + " is not a property list"));
  EXPECT_TRUE(
      log.Contains("settings not loaded: " + UserFile(std::to_string(A) + "/User/Pen.xml") + " has the wrong shape"));
  EXPECT_TRUE(log.Contains("settings not loaded: " + root.File(kDatabase + std::to_string(A) + "/User/Board.xml") +
                           " is not a property list"));
}

TEST_F(MainUIControllerTest, APushFromAnotherDeviceSwitchesDeviceThenTab) {
  Start();
  Attach(A);
  Attach(B);
  journal.clear();
  Post("T_Interface_Button_Push", Push(A, 8, "BoardHardButton"));
  EXPECT_EQ(controller->GetSelectDeviceID(), A);
  EXPECT_EQ(controller->GetSelectedTabIdentifier(), "BoardFunction");
  EXPECT_EQ(window.selectedTab, 2);
  const auto device =
      std::find(journal.begin(), journal.end(), "BoardFunction: DeviceChange " + std::to_string(A) + " document");
  const auto push = std::find(journal.begin(), journal.end(), "BoardFunction: ButtonPush 8 BoardHardButton");
  ASSERT_NE(push, journal.end());
  EXPECT_LT(device, push);
  EXPECT_EQ(*(push - 1), "BoardFunction: BeActive");
  EXPECT_EQ(*(push - 2), "BoardFunction: BeUnActive");
}

TEST_F(MainUIControllerTest, PushesOutsideTheShownTabsOrForUnattachedDevicesChangeNothing) {
  Start();
  Attach(B);
  // Cleared after the attach, so each push below has to leave the journal empty. The last of the
  // five carries no Type at all.
  journal.clear();
  // Model B has no board tab; a keyboard type has no tab at all; A is not attached.
  for (const PlistDict& push : {Push(B, 1, "BoardHardButton"), Push(B, 1, "Sprocket"), Push(A, 1, "PenButton"),
                                Push(0, 1, "PenButton"), Info({{"DeviceID", PlistValue(B)}, {"Index", PlistValue(1)}})})
    Post("T_Interface_Button_Push", push);
  // The resolution change is held to the same rule: its device A is not attached.
  Post("T_Interface_Mouse_DPI_Change", Push(A, 3, "MouseDPIButton"));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(controller->GetSelectDeviceID(), B);
  EXPECT_EQ(controller->GetSelectedTabIdentifier(), "About");
}

TEST_F(MainUIControllerTest, AResolutionChangeLeavesThePenTestInFront) {
  Start();
  Attach(B);
  controller->OnTabSelected("PenTest");
  journal.clear();
  PlistDict change = Push(B, 3, "MouseDPIButton");
  // The new resolution travels under its own key and reaches the view as the last part of DPIPush.
  change.emplace("Value", PlistValue(1600));
  Post("T_Interface_Mouse_DPI_Change", change);
  EXPECT_EQ(controller->GetSelectedTabIdentifier(), "PenTest");
  // With the pen test in front the view is not even told of the change; from another tab the same
  // notification switches to MouseFunction and is delivered.
  EXPECT_TRUE(journal.empty());
  controller->OnTabSelected("Mapping");
  Post("T_Interface_Mouse_DPI_Change", change);
  EXPECT_EQ(controller->GetSelectedTabIdentifier(), "MouseFunction");
  EXPECT_EQ(journal.back(), "MouseFunction: DPIPush 3 MouseDPIButton 1600");
}

TEST_F(MainUIControllerTest, SwitchingTabsTellsOnlyTheSelectedView) {
  Start();
  Attach(A);
  journal.clear();
  controller->OnTabSelected("Mapping");
  controller->OnTabSelected("Mapping");
  controller->OnTabSelected("Nowhere");
  // Three calls leave the trace of one: the second names the tab already in front and the third
  // names no tab.
  EXPECT_EQ(journal, (Lines{"Mapping: BeUnActive", "Mapping: BeActive"}));
  // Counted in A's tabs, where Mapping comes sixth.
  EXPECT_EQ(window.selectedTab, 5);
}

TEST_F(MainUIControllerTest, ChoosingTheSameLanguageDoesNothing) {
  Start();
  Attach(A);
  // Read beforehand, so the comparison at the end shows whether the file was touched.
  const std::string before = TestFolder::Read(UserFile("SetUI.xml"));
  journal.clear();
  center.ClearPosted();
  controller->OnLanguageListUIChange(controller->GetSelectLanguageIndex());
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(center.PostedNotifications().empty());
  EXPECT_EQ(TestFolder::Read(UserFile("SetUI.xml")), before);
}

TEST_F(MainUIControllerTest, ChoosingAnotherLanguageSavesItTellsTheFunctionManagerAndRebuildsTheTabs) {
  root.Write(
      "Applications/Tavrin/Borvale/String/French.xml",
      PlistText("<dict><key>LANGUAGE_ID</key><string>fr</string><key>LANGUAGE_NAME</key><string>Français</string>"
                "<key>ABOUT_VIEW_TAB_NAME</key><string>À propos</string>"
                "<key>MAIN_VIEW_DEVICE</key><string>Appareil</string></dict>"));
  Start();
  Attach(A);
  journal.clear();
  controller->OnLanguageListUIChange(1);
  EXPECT_EQ(window.deviceCaption, "Appareil");
  EXPECT_EQ(controller->GetTabItems().front().caption, "À propos");
  EXPECT_NE(TestFolder::Read(UserFile("SetUI.xml")).find("<string>fr</string>"), std::string::npos);
  EXPECT_TRUE(Posted("Func_Language_Change"));
  EXPECT_FALSE(window.failure);
  // Captions first, then the tabs rebuilt and every listed view told of the device again.
  EXPECT_EQ(journal.front(), "About: LanguageChange");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Mapping: LanguageChange"), journal.end());
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "MouseFunction: LanguageChange"), journal.end());
  EXPECT_EQ(journal.back(), "FunctionSet: DeviceChange " + std::to_string(A) + " document");
}

TEST_F(MainUIControllerTest, ALanguageThatCouldNotBeSavedIsNotAnnounced) {
  // A folder where the file should be: the write fails.
  std::filesystem::create_directories(UserFile("SetUI.xml/x"));
  Start();
  center.ClearPosted();
  controller->OnLanguageListUIChange(2);
  // Other programs must not be told of a language that the settings file does not hold.
  EXPECT_FALSE(Posted("Func_Language_Change"));
  EXPECT_TRUE(window.failure);
  // Said in the language just chosen.
  EXPECT_EQ(window.status, "Die Sprachwahl konnte nicht gespeichert werden.");
  // The choice still applies to the running window although it was not saved.
  EXPECT_EQ(controller->GetSelectLanguageIndex(), 2);
}

TEST_F(MainUIControllerTest, MalformedNotificationsAreIgnored) {
  Start();
  Attach(A);
  journal.clear();
  // A string stands where the array belongs. The next two carry no keys at all, and the fourth has
  // an array in place of the ID.
  Post("T_Interface_Reply_DeviceInfo", Info({{"DeviceArray", PlistValue("305397776")}}));
  Post("T_Interface_Reply_DeviceInfo", {});
  Post("T_Interface_AddDevice", {});
  Post("T_Interface_RemoveDevice", Info({{"DeviceID", PlistValue(PlistArray{})}}));
  // Well formed, but B was never attached, so there is nothing to remove.
  Post("T_Interface_RemoveDevice", Info({{"DeviceID", PlistValue(B)}}));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(window.devices, (Items{{"Tablet N", A}}));
}

TEST_F(MainUIControllerTest, TheDestructorStopsListeningAndClearsTheNames) {
  Start();
  // Matches the five notifications these tests post: add, remove, the device reply, the button
  // push and the resolution change.
  EXPECT_EQ(center.ObserverCount(), 5u);
  controller.reset();
  EXPECT_EQ(center.ObserverCount(), 0u);
  // This is a global, so a name left behind would carry over into the next controller.
  EXPECT_TRUE(settings::g_PreMainWord.empty());
}

TEST_F(MainUIControllerTest, DebugLevelTurnsOnTheDiagnostics) {
  // Has to exist before Start, which is expected to have switched the flag on by the time it
  // returns.
  root.Write("Applications/Tavrin/Borvale/Debug.xml",
             PlistText("<dict><key>UIDebugLevel</key><integer>1</integer></dict>"));
  Start();
  EXPECT_TRUE(settings::g_bDebug);
  Attach(A);
  Post("T_Interface_Button_Push", Push(A, 8, "BoardHardButton"));
  EXPECT_TRUE(log.Contains("ButtonPush 8 BoardHardButton"));
  EXPECT_TRUE(log.Contains("tabe view change BoardFunction"));
}

}  // namespace

namespace {

// Reads in binary so that two files compare byte for byte. A file that cannot be opened gives an
// empty string, so a missing file looks like an empty one.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(MainUIControllerTest, ADamagedUserFileIsNamedWithItsReasonAndTheShippedOneCanTakeItsPlace) {
  const std::string user = UserFile("305397776/User/Pen.xml");
  const std::string shipped = root.File(kDatabase + "305397776/User/Pen.xml");
  root.Write("home/.config/Tavrin/Borvale/Database/305397776/User/Pen.xml", "not a property list");
  Start();
  Attach(A);
  EXPECT_EQ(window.damage, "");  // the about tab edits nothing
  controller->OnTabSelected("PenFunction");
  // The message belongs to the tab in front: it appears with the damaged file's tab and disappears
  // on a tab whose file was read.
  EXPECT_EQ(window.damage, "Your settings file could not be read: " + user + " is not a property list.");
  EXPECT_EQ(window.restoreButton, "Restore Shipped Settings");
  controller->OnTabSelected("BoardFunction");
  EXPECT_EQ(window.damage, "");
  controller->OnTabSelected("PenTest");  // the same file
  EXPECT_NE(window.damage, "");

  journal.clear();
  // Emptied together with the journal, so whatever is found below comes from the restore.
  center.ClearPosted();
  controller->OnRestoreShipped();
  EXPECT_EQ(window.damage, "");
  EXPECT_EQ(ReadText(user), ReadText(shipped));
  // The damaged content is moved aside under a new suffix, so the user's bytes are not lost.
  EXPECT_EQ(ReadText(user + ".damaged"), "not a property list");
  EXPECT_EQ(window.status, "The shipped settings were restored. The damaged file was kept as " + user + ".damaged.");
  EXPECT_FALSE(window.failure);
  // Both tabs of the file show it again; the agent is told as after Apply.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "PenFunction: DeviceChange 305397776 document"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "PenTest: DeviceChange 305397776 document"), journal.end());
  // Two views show Pen.xml, so only those two are loaded again; the board tab and the others keep
  // their state.
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& line) { return line.find("DeviceChange") != std::string::npos; }),
            2);
  // The agent hears exactly once that the device's settings have changed.
  ASSERT_EQ(center.PostedNotifications().size(), 1u);
  EXPECT_EQ(center.PostedNotifications()[0].name, kPrefix + "T_NivoCenter_SetDevice");
  EXPECT_EQ(controller->GetPenXmlManager().UserPath(), user);
  // The manager has its path back after the restore, so saving works again.
  EXPECT_TRUE(controller->GetPenXmlManager().SavePenFile());
}

TEST_F(MainUIControllerTest, ARestoreThatCannotReadTheShippedFileMovesNothingAndSaysWhy) {
  const std::string user = UserFile("305397776/User/Board.xml");
  root.Write("home/.config/Tavrin/Borvale/Database/305397776/User/Board.xml", "<plist><dict>");
  Start();
  Attach(A);
  controller->OnTabSelected("BoardFunction");
  ASSERT_NE(window.damage, "");
  // Broken only after the attach, so the restore is the step that runs into it.
  root.Write(kDatabase + "305397776/User/Board.xml", "broken too");
  center.ClearPosted();
  controller->OnRestoreShipped();
  EXPECT_TRUE(window.failure);
  EXPECT_NE(window.status.find("The shipped settings could not be restored:"), std::string::npos);
  // The shipped file has to be checked before the user's is moved. Otherwise a failed restore
  // would leave the user with no file in place.
  EXPECT_EQ(ReadText(user), "<plist><dict>");
  EXPECT_FALSE(std::filesystem::exists(user + ".damaged"));
  // The message stays up because the file is still damaged, and with nothing changed the agent is
  // not told.
  EXPECT_NE(window.damage, "");
  EXPECT_TRUE(center.PostedNotifications().empty());
}

}  // namespace

TEST_F(MainUIControllerTest, AKernelTabletShowsItsGeneratedDescriptionAndDocuments) {
  // What the agent generates on first sight of a tablet outside the catalogue.
  const KernelTabletFacts facts = GeneratedDocuments::SampleTablet("Generated Tablet Name");
  const int32_t id = Locations::DeviceId(0x1234, 0x0042);
  const std::string templates = root.File(kDatabase + "Templates");
  ASSERT_TRUE(KernelTabletDocuments::Generate(facts, templates, platform.locations.UserDeviceFolder(id)));
  ASSERT_TRUE(KernelTabletDocuments::Generate(facts, templates, platform.locations.GeneratedDefaultFolder(id)));
  ASSERT_TRUE(KernelTabletDocuments::GenerateDescription(facts, templates + "/DeviceUI.xml",
                                                         platform.locations.GeneratedDeviceUIPath(id)));
  Start();
  Attach(id);
  EXPECT_EQ(window.devices, (Items{{"Generated Tablet Name", id}}));
  EXPECT_EQ(TabIds(),
            (std::vector<std::string>{"PenFunction", "BoardFunction", "PenTest", "Mapping", "FunctionSet", "About"}));
  EXPECT_EQ(controller->GetPenXmlManager().UserPath(), UserFile(std::to_string(id) + "/User/Pen.xml"));
  EXPECT_FALSE(controller->GetPenXmlManager().GetPenXml().GetProfileNumber() == 0);
  EXPECT_EQ(controller->GetPenXmlManager().GetPenXml().GetRawDataType(), 2);
}
