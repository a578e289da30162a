#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "UIXml.h"

using settings::UIButtonXml;
using settings::UIXml;

namespace {

PlistValue Str(const char* text) { return PlistValue(text); }

PlistDict Control(PlistValue show, PlistValue enable) { return {{"Show", std::move(show)}, {"Enable", std::move(enable)}}; }

PlistDict BoardButton(int uiIndex, int index) {
  return {{"UIIndex", PlistValue(uiIndex)}, {"Index", PlistValue(index)}, {"Type", Str("BoardHardButton")}};
}

UIXml Described(PlistDict dic) {
  UIXml ui;
  EXPECT_TRUE(ui.SetWithDic(&dic));
  return ui;
}

}  // namespace

TEST(UIXml, AFreshDescriptionAnswersEveryPartEmpty) {
  UIXml ui;
  EXPECT_EQ(ui.GetDeviceName(), "");
  EXPECT_EQ(ui.GetBitmapPath(), "");
  EXPECT_EQ(ui.GetUIMenu().GetMenuCount(), 0);
  EXPECT_EQ(ui.GetUIMappingDirection().GetMappingDirectionCount(), 0);
  EXPECT_EQ(ui.GetUIButtonNum(), 0);
  EXPECT_EQ(ui.GetUIButtonWithIndex(0), nullptr);
  EXPECT_FALSE(ui.GetUIPenViewXml().BeSetDic());
  EXPECT_FALSE(ui.GetUIPenViewXml().WorkModeBeShow());
  EXPECT_FALSE(ui.GetUIMouseViewXml().GetDPIMenu().DPIMenuBeShow());
  EXPECT_FALSE(ui.GetUIMouseViewXml().GetDPIMenu().HaveMenuDPI800());
  EXPECT_FALSE(ui.SetWithDic(nullptr));
}

// "Enable" of a button: absent means no, anything but "False" yes.
TEST(UIXml, ButtonEnableAndShowDefaultToNo) {
  struct Case {
    const char* what;
    std::optional<PlistValue> value;
    bool yes;
  } const cases[] = {
      {"absent", std::nullopt, false},   {"False", Str("False"), false}, {"No", Str("No"), true},
      {"True", Str("True"), true},       {"false", Str("false"), true},  {"empty", Str(""), true},
      {"real false", PlistValue(false), false}, {"real true", PlistValue(true), true},
  };
  for (const Case& c : cases) {
    PlistDict dic = BoardButton(101, 1);
    if (c.value) {
      dic.emplace("Enable", *c.value);
      dic.emplace("Show", *c.value);
    }
    UIButtonXml button;
    button.SetWithDic(dic);
    EXPECT_EQ(button.EnableSetFunction(), c.yes) << c.what;
    EXPECT_EQ(button.CanShow(), c.yes) << c.what;
  }
}

// "Show" and "Enable" of a control: only "True" means yes, the opposite default from a button's.
TEST(UIXml, ControlSwitchesAreYesOnlyForTrue) {
  struct Case {
    const char* what;
    std::optional<PlistValue> value;
    bool yes;
  } const cases[] = {
      {"absent", std::nullopt, false}, {"True", Str("True"), true},  {"true", Str("true"), false},
      {"YES", Str("YES"), false},      {"1", Str("1"), false},       {"integer 1", PlistValue(1), false},
      {"empty", Str(""), false},       {"real true", PlistValue(true), true},
  };
  for (const Case& c : cases) {
    PlistDict control;
    if (c.value) control = Control(*c.value, *c.value);
    UIXml ui = Described({{"PenView", PlistValue(PlistDict{{"PressureSensivity", PlistValue(control)}})}});
    const auto& pen = ui.GetUIPenViewXml();
    EXPECT_EQ(pen.PressureSensivityBeShow(), c.yes) << c.what;
    EXPECT_EQ(pen.PressureSensivityBeEnable(), c.yes) << c.what;
    EXPECT_FALSE(pen.RelativeSpeedBeShow()) << c.what;
    EXPECT_TRUE(pen.BeSetDic());
  }
}

TEST(UIXml, ShowAndEnableAreReadApart) {
  UIXml ui = Described({{"TMouseView", PlistValue(PlistDict{
                                           {"VerticalScroll", PlistValue(Control(Str("True"), Str("False")))},
                                           {"WorkMode", PlistValue(PlistDict{{"Enable", Str("True")}})},
                                       })}});
  const auto& tmouse = ui.GetUITMouseViewXml();
  EXPECT_TRUE(tmouse.VerticalScrollBeShow());
  EXPECT_FALSE(tmouse.VerticallScrollBeEnable());
  EXPECT_FALSE(tmouse.WorkModeBeShow());
  EXPECT_TRUE(tmouse.WorkModeBeEnable());
  EXPECT_FALSE(tmouse.CursorSpeedBeShow());
}

TEST(UIXml, EveryViewReadsItsOwnControls) {
  PlistValue on(Control(Str("True"), Str("True")));
  UIXml ui = Described({
      {"BoardView", PlistValue(PlistDict{{"ScrollSpeed", on}})},
      {"MappingView", PlistValue(PlistDict{{"Tablet4To3", on}, {"TabletDirection", on}})},
      {"MouseView", PlistValue(PlistDict{{"CursorSpeed", on}, {"DoubleClickTime", on}})},
  });
  EXPECT_TRUE(ui.GetUIBoardViewXml().ScrollSpeedBeShow());
  EXPECT_TRUE(ui.GetUIBoardViewXml().ScrollSpeedBeEnable());
  const auto& mapping = ui.GetUIMappingViewXml();
  EXPECT_TRUE(mapping.Tablet4To3BeShow());
  EXPECT_TRUE(mapping.TabletDirectionBeEnable());
  EXPECT_FALSE(mapping.Tablet16To9BeShow());
  EXPECT_FALSE(mapping.ScreenViewBeShow());
  EXPECT_TRUE(ui.GetUIMouseViewXml().CursorSpeedBeShow());
  EXPECT_TRUE(ui.GetUIMouseViewXml().DoubleClickBeEnable());
  EXPECT_FALSE(ui.GetUIPenViewXml().BeSetDic());
}

TEST(UIXml, MenuListsTabsInOrder) {
  UIXml ui = Described({{"Menu", PlistValue(PlistArray{PlistValue(PlistDict{{"TabView", Str("Mapping")}}),
                                                       PlistValue(PlistDict{{"TabView", Str("About")}})})}});
  const auto& menu = ui.GetUIMenu();
  ASSERT_EQ(menu.GetMenuCount(), 2);
  EXPECT_EQ(menu.GetMenuAtIndex(0), "Mapping");
  EXPECT_EQ(menu.GetMenuAtIndex(1), "About");
  EXPECT_EQ(menu.GetMenuAtIndex(2), "");
  EXPECT_EQ(menu.GetMenuAtIndex(-1), "");
  EXPECT_EQ(menu.FindMenu("About"), 1);
  EXPECT_EQ(menu.FindMenu(""), -1);
  EXPECT_TRUE(menu.HaveMenu("Mapping"));
  EXPECT_FALSE(menu.HaveMenu("PenFunction"));
}

TEST(UIXml, ButtonsByRowByPositionAndByProfileButton) {
  PlistArray buttons;
  for (int i = 1; i <= 4; ++i) buttons.emplace_back(BoardButton(100 + i, i));
  buttons.emplace_back(PlistDict{{"UIIndex", PlistValue(1)}, {"Index", PlistValue(1)}, {"Type", Str("PenButton")}});
  UIXml ui = Described({{"Buttons", PlistValue(buttons)}});

  ASSERT_EQ(ui.GetUIButtonNum(), 5);
  EXPECT_EQ(ui.GetUIButtonWithUIIndex(105), nullptr);
  EXPECT_EQ(ui.FindUIButtonWithUIIndex(105), -1);
  ASSERT_NE(ui.GetUIButtonWithUIIndex(103), nullptr);
  EXPECT_EQ(ui.GetUIButtonWithUIIndex(103)->GetButtonIndex(), 3);
  EXPECT_EQ(ui.FindUIButtonWithUIIndex(1), 4);
  EXPECT_EQ(ui.GetUIButtonWithIndex(5), nullptr);
  EXPECT_EQ(ui.GetUIButtonWithIndex(-1), nullptr);

  EXPECT_EQ(ui.FindUIButtonIndex(1, "PenButton"), 4);
  EXPECT_EQ(ui.FindUIButtonIndex(1, "BoardHardButton"), 0);
  EXPECT_EQ(ui.GetUIButton(2, "BoardHardButton"), ui.GetUIButtonWithIndex(1));
  EXPECT_EQ(ui.GetUIButton(2, "BoardSoftButton"), nullptr);
  EXPECT_EQ(ui.GetUIButton(2, ""), nullptr);
}

TEST(UIXml, AButtonWithoutKeysMatchesNothing) {
  UIButtonXml button;
  button.SetWithDic({});
  EXPECT_EQ(button.GetButtonIndex(), -1);
  EXPECT_EQ(button.GetButtonUIIndex(), -1);
  EXPECT_EQ(button.GetButtonType(), "");
  EXPECT_EQ(button.BitmapPath(), "");
  EXPECT_EQ(button.GetUIFunctionMask(), nullptr);
  EXPECT_FALSE(button.IsSameButton(-1, ""));
  EXPECT_FALSE(button.IsSameButton(-1, "PenButton"));
}

TEST(UIXml, AButtonKeepsItsMaskAndPicture) {
  UIButtonXml button;
  button.SetWithDic({{"Bitmap", Str("/pictures/b.png")},
                     {"FunctionMask", PlistValue(PlistArray{PlistValue(PlistDict{{"Group", Str("Media")},
                                                                                 {"Name", Str("All")}})})}});
  EXPECT_EQ(button.BitmapPath(), "/pictures/b.png");
  ASSERT_NE(button.GetUIFunctionMask(), nullptr);
  EXPECT_TRUE(button.GetUIFunctionMask()->HaveFunctionMask("Media", "Play"));

  // An empty list is a mask that admits nothing; another type is no mask.
  button.SetWithDic({{"FunctionMask", PlistValue(PlistArray{})}});
  ASSERT_NE(button.GetUIFunctionMask(), nullptr);
  EXPECT_FALSE(button.GetUIFunctionMask()->HaveFunctionMask("Media", "All"));
  button.SetWithDic({{"FunctionMask", Str("All")}});
  EXPECT_EQ(button.GetUIFunctionMask(), nullptr);
}

TEST(UIXml, DPIMenuNamesItsSteps) {
  UIXml ui = Described({{"MouseView",
                         PlistValue(PlistDict{{"DPIMenu", PlistValue(PlistDict{
                                                              {"UI", PlistValue(Control(Str("True"), Str("False")))},
                                                              {"Menu", PlistValue(PlistArray{Str("DPI-800"), Str("DPI-1600")})},
                                                          })}})}});
  const auto& dpi = ui.GetUIMouseViewXml().GetDPIMenu();
  EXPECT_TRUE(dpi.BeSetDic());
  EXPECT_FALSE(dpi.HaveMenuDPI400());
  EXPECT_TRUE(dpi.HaveMenuDPI800());
  EXPECT_TRUE(dpi.HaveMenuDPI1600());
  EXPECT_FALSE(dpi.HaveMenuDPI2000());
  EXPECT_TRUE(dpi.DPIMenuBeShow());
  EXPECT_FALSE(dpi.DPIMenuBeEnable());
}

TEST(UIXml, MappingDirections) {
  UIXml ui = Described({{"MappingDirection", PlistValue(PlistArray{Str("Direction-0"), PlistValue(90), Str("Direction-180")})}});
  const auto& directions = ui.GetUIMappingDirection();
  EXPECT_EQ(directions.GetMappingDirectionCount(), 3);
  EXPECT_TRUE(directions.HasDirection("Direction-180"));
  EXPECT_FALSE(directions.HasDirection("Direction-90"));
  EXPECT_FALSE(directions.HasDirection(""));
}

// Descriptions of the wrong shape load without harm; what is of the wrong type counts as absent.
TEST(UIXml, MalformedDescriptionsLoad) {
  struct Case {
    const char* what;
    PlistDict dic;
  };
  const Case cases[] = {
      {"empty", {}},
      {"Buttons not a list", {{"Buttons", Str("Button1")}}},
      {"Buttons of other types", {{"Buttons", PlistValue(PlistArray{Str("x"), PlistValue(3), PlistValue(PlistArray{})})}}},
      {"Menu a dictionary", {{"Menu", PlistValue(PlistDict{{"TabView", Str("About")}})}}},
      {"Menu entries of other shapes",
       {{"Menu", PlistValue(PlistArray{Str("About"), PlistValue(PlistDict{{"TabView", PlistValue(4)}}),
                                       PlistValue(PlistDict{})})}}},
      {"MappingDirection a string", {{"MappingDirection", Str("Direction-0")}}},
      {"DeviceName a list", {{"DeviceName", PlistValue(PlistArray{Str("Slate")})}}},
      {"DeviceBitmap a dictionary", {{"DeviceBitmap", PlistValue(PlistDict{})}}},
      {"views not dictionaries",
       {{"PenView", PlistValue(PlistArray{})},
        {"BoardView", Str("True")},
        {"TMouseView", PlistValue(1)},
        {"MappingView", PlistValue(true)},
        {"MouseView", PlistValue(PlistArray{})}}},
      {"controls not dictionaries",
       {{"PenView", PlistValue(PlistDict{{"WorkMode", Str("True")}, {"RelativeSpeed", PlistValue(PlistArray{})}})},
        {"MouseView", PlistValue(PlistDict{{"DPIMenu", Str("DPI-800")}, {"CursorSpeed", PlistValue(1)}})}}},
      {"DPIMenu parts of the wrong type",
       {{"MouseView", PlistValue(PlistDict{{"DPIMenu", PlistValue(PlistDict{{"UI", Str("True")},
                                                                            {"Menu", Str("DPI-800")}})}})}}},
      {"button keys of the wrong type",
       {{"Buttons", PlistValue(PlistArray{PlistValue(PlistDict{{"UIIndex", PlistValue(PlistDict{})},
                                                               {"Index", PlistValue(PlistArray{})},
                                                               {"Type", PlistValue(PlistDict{})},
                                                               {"Bitmap", PlistValue(7)},
                                                               {"FunctionMask", PlistValue(PlistDict{})}})})}}},
  };
  for (const Case& c : cases) {
    UIXml ui;
    ASSERT_TRUE(ui.SetWithDic(&c.dic)) << c.what;
    EXPECT_EQ(ui.GetDeviceName(), "") << c.what;
    EXPECT_EQ(ui.GetBitmapPath(), "") << c.what;
    EXPECT_FALSE(ui.GetUIMenu().HaveMenu("About")) << c.what;
    EXPECT_FALSE(ui.GetUIMappingDirection().HasDirection("Direction-0")) << c.what;
    EXPECT_FALSE(ui.GetUIPenViewXml().WorkModeBeShow()) << c.what;
    EXPECT_FALSE(ui.GetUIMouseViewXml().GetDPIMenu().HaveMenuDPI800()) << c.what;
    EXPECT_FALSE(ui.GetUIMouseViewXml().GetDPIMenu().DPIMenuBeShow()) << c.what;
    EXPECT_FALSE(ui.GetUIMouseViewXml().CursorSpeedBeShow()) << c.what;
    for (const UIButtonXml& button : ui.GetUIButtonArray()) {
      EXPECT_EQ(button.GetButtonUIIndex(), -1) << c.what;
      EXPECT_EQ(button.GetButtonIndex(), -1) << c.what;
      EXPECT_EQ(button.GetUIFunctionMask(), nullptr) << c.what;
    }
    EXPECT_EQ(ui.GetUIButtonWithUIIndex(-1) != nullptr, ui.GetUIButtonNum() > 0) << c.what;
  }
}

TEST(UIXml, NumbersInStringsAreRead) {
  UIXml ui = Described({{"Buttons", PlistValue(PlistArray{PlistValue(PlistDict{
                                        {"UIIndex", Str("7")}, {"Index", Str("2")}, {"Type", Str("PenButton")}})})}});
  ASSERT_NE(ui.GetUIButtonWithUIIndex(7), nullptr);
  EXPECT_EQ(ui.GetUIButtonWithUIIndex(7)->GetButtonIndex(), 2);
}

class UIXmlFileTest : public ::testing::Test {
 protected:
  TestFolder dir_;
};

TEST_F(UIXmlFileTest, FilesThatAreNoDescriptionLoadNothing) {
  UIXml ui;
  EXPECT_FALSE(ui.LoadXmlFile(""));
  EXPECT_FALSE(ui.LoadXmlFile(dir_.File("missing.xml")));
  EXPECT_EQ(ui.GetXmlPath(), dir_.File("missing.xml"));
  EXPECT_FALSE(ui.LoadXmlFile(dir_.Write("array.xml", PlistText("<array><string>About</string></array>"))));
  EXPECT_FALSE(ui.LoadXmlFile(dir_.Write("broken.xml", "<plist><dict><key>DeviceName</key>")));
  EXPECT_FALSE(ui.LoadXmlFile(dir_.Write("empty.xml", "")));
}

TEST_F(UIXmlFileTest, ALoadForgetsTheDescriptionBefore) {
  std::string first = dir_.Write(
      "first.xml", PlistText("<dict><key>DeviceName</key><string>Slate</string>"
                             "<key>Menu</key><array><dict><key>TabView</key><string>About</string></dict></array>"
                             "<key>Buttons</key><array><dict><key>UIIndex</key><integer>1</integer></dict></array>"
                             "<key>PenView</key><dict><key>WorkMode</key><dict><key>Show</key><string>True</string>"
                             "</dict></dict></dict>"));
  UIXml ui;
  ASSERT_TRUE(ui.LoadXmlFile(first));
  EXPECT_EQ(ui.GetDeviceName(), "Slate");
  EXPECT_TRUE(ui.GetUIPenViewXml().WorkModeBeShow());

  ASSERT_TRUE(ui.LoadXmlFile(dir_.Write("second.xml", PlistText("<dict/>"))));
  EXPECT_EQ(ui.GetDeviceName(), "");
  EXPECT_EQ(ui.GetUIMenu().GetMenuCount(), 0);
  EXPECT_EQ(ui.GetUIButtonNum(), 0);
  EXPECT_FALSE(ui.GetUIPenViewXml().WorkModeBeShow());

  ASSERT_TRUE(ui.LoadXmlFile(first));
  EXPECT_FALSE(ui.LoadXmlFile(dir_.File("gone.xml")));
  EXPECT_TRUE(ui.GetUIDic().empty());
  EXPECT_EQ(ui.GetUIButtonNum(), 0);
  EXPECT_EQ(ui.GetDeviceName(), "");
}

TEST_F(UIXmlFileTest, EditsReachTheKeptDictionaryAndTheFile) {
  UIXml ui = Described({{"Unknown", Str("kept")},
                        {"Menu", PlistValue(PlistArray{PlistValue(PlistDict{{"TabView", Str("About")}})})}});
  ui.SetDeviceName("Slate");
  ui.SetBitmpaPath("/pictures/slate.png");
  ui.AddUIButtonWithDic(BoardButton(101, 1));
  ui.AddUIButtonWithDic(BoardButton(102, 2));
  ui.RemoveUIButton(1, "BoardHardButton");
  ui.RemoveUIButton(9, "BoardHardButton");
  ui.RemoveUIButtonAtIndex(3);
  // An empty list changes the list but leaves the file's key.
  ui.SetUIMenuWithArray({});
  ui.SetMappingDirectionWithArray({Str("Direction-90")});
  EXPECT_EQ(ui.GetUIMenu().GetMenuCount(), 0);
  ASSERT_EQ(ui.GetUIButtonNum(), 1);
  EXPECT_EQ(ui.GetUIButtonWithIndex(0)->GetButtonUIIndex(), 102);

  std::string path = dir_.File("saved/DeviceUI.xml");
  std::filesystem::create_directories(dir_.File("saved"));
  ASSERT_TRUE(ui.SaveXmlFile(path));
  UIXml reread;
  ASSERT_TRUE(reread.LoadXmlFile(path));
  EXPECT_EQ(reread.GetDeviceName(), "Slate");
  EXPECT_EQ(reread.GetBitmapPath(), "/pictures/slate.png");
  EXPECT_EQ(reread.GetUIMenu().GetMenuAtIndex(0), "About");
  EXPECT_TRUE(reread.GetUIMappingDirection().HasDirection("Direction-90"));
  ASSERT_EQ(reread.GetUIButtonNum(), 1);
  EXPECT_EQ(reread.GetUIButtonWithIndex(0)->GetButtonIndex(), 2);
  EXPECT_EQ(reread.GetUIDic().at("Unknown"), Str("kept"));
}

TEST(UIXml, ViewSwitchesWriteBackOnlyWhatWasGiven) {
  settings::UIPenViewXml pen;
  pen.SetWithDic({{"WorkMode", PlistValue(PlistDict{{"Show", Str("true")}, {"Extra", Str("kept")}})},
                  {"Other", Str("kept")}});
  pen.ReloadData();
  const PlistDict& dic = pen.GetDic();
  EXPECT_EQ(dic.at("Other"), Str("kept"));
  EXPECT_EQ(dic.count("PressureSensivity"), 0u);
  EXPECT_EQ(dic.at("WorkMode"),
            PlistValue(PlistDict{{"Show", Str("False")}, {"Enable", Str("False")}, {"Extra", Str("kept")}}));

  settings::UIMouseViewXml mouse;
  mouse.SetWithDic({{"DPIMenu", PlistValue(PlistDict{{"UI", PlistValue(Control(Str("True"), Str("yes")))},
                                                     {"Menu", PlistValue(PlistArray{Str("DPI-400")})}})}});
  mouse.ReloadData();
  EXPECT_EQ(mouse.GetDic().at("DPIMenu"),
            PlistValue(PlistDict{{"UI", PlistValue(Control(Str("True"), Str("False")))},
                                 {"Menu", PlistValue(PlistArray{Str("DPI-400")})}}));
}

TEST(UIXml, ReadingItsOwnDictionaryAgainKeepsIt) {
  UIXml ui = Described({{"DeviceName", Str("Slate")}, {"Buttons", PlistValue(PlistArray{PlistValue(BoardButton(101, 1))})}});
  ASSERT_TRUE(ui.SetWithDic(&ui.GetUIDic()));
  EXPECT_EQ(ui.GetDeviceName(), "Slate");
  ASSERT_EQ(ui.GetUIButtonNum(), 1);
  UIButtonXml button = *ui.GetUIButtonWithIndex(0);
  button.SetWithDic(button.GetDic());
  EXPECT_EQ(button.GetButtonUIIndex(), 101);
}
