#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePreferences.h"
#include "FunctionCaptions.h"
#include "FunctionCatalogue.h"
#include "Locations.h"
#include "LanguageXml.h"
#include "TestFolder.h"
#include "UITool.h"
#include "UIXml.h"
#include "XmlIndex.h"

namespace {

using settings::FunctionEditor;
using settings::FunctionMenu;
using settings::FunctionMenuItem;
using settings::UIFunctionMask;
using settings::UITool;

struct Entry {
  const char* group;
  const char* name;
};

UIFunctionMask Mask(std::initializer_list<Entry> entries) {
  UIFunctionMask mask;
  for (const Entry& e : entries) mask.AddFunctionMask(e.group, e.name);
  return mask;
}

// "Group:Name,Name|Group:Name", each group and function from its tags, checked against its
// title (the English caption without a table); "?title" where they disagree, "-" when the blank
// title entry is not first.
std::string Outline(const FunctionMenu& menu) {
  const auto& items = menu.Items();
  if (items.empty()) return "";
  if (!items[0].title.empty() || items[0].IsGroup() || items[0].tag != FunctionMenuItem::kNoFunction) return "-";
  std::string text;
  for (size_t i = 1; i < items.size(); ++i) {
    if (!text.empty()) text += "|";
    const std::string group =
        items[i].submenu.empty() ? std::string() : std::string(XmlIndex::IndexToFunctionGroup(items[i].submenu[0].tag));
    text += (items[i].title == UITool::FuncGroupCaption(nullptr, group) ? group : "?" + items[i].title) + ":";
    for (size_t k = 0; k < items[i].submenu.size(); ++k) {
      const FunctionMenuItem& f = items[i].submenu[k];
      if (k) text += ",";
      const std::string name(XmlIndex::IndexToFunctionName(f.tag));
      text += std::string(XmlIndex::IndexToFunctionGroup(f.tag)) == group && f.title == UITool::FuncNameCaption(nullptr, name)
                  ? name
                  : "?" + f.title;
    }
  }
  return text;
}

class UIToolMenus : public ::testing::Test {
 protected:
  FakePreferences prefs_{{"en"}};
  LanguageXml noTable_{prefs_};  // no table selected: every caption is the window's own English text
};

struct MenuCase {
  const char* label;
  std::vector<Entry> mask;
  const char* outline;
};

TEST_F(UIToolMenus, MenuOffersWhatTheMaskAdmitsInMenuOrder) {
  const MenuCase cases[] = {
      {"empty mask", {}, ""},
      {"whole group", {{"Click", "All"}},
       "Click:Button1,Button2,Button3,Button4,Button5,DoubleClick,TripleClick,ClickLock"},
      {"whole group but one", {{"Click", "All"}, {"Click", "~ClickLock"}},
       "Click:Button1,Button2,Button3,Button4,Button5,DoubleClick,TripleClick"},
      {"explicit entry beats exclusion", {{"Click", "~ClickLock"}, {"Click", "All"}, {"Click", "ClickLock"}},
       "Click:Button1,Button2,Button3,Button4,Button5,DoubleClick,TripleClick,ClickLock"},
      {"exclusion alone admits nothing", {{"Click", "~ClickLock"}}, ""},
      {"only Scroll2", {{"Scroll2", "All"}},
       "Scroll2:ScrollUpDown,ScrollLeftRight,Scroll8Way,VolumeUpDown,LayerSwitchUpDown,BrushSizeLargeSmall,"
       "CanvasRotationLeftRight,ZoomInOut"},
      {"Media without Rewind and FastForward", {{"Media", "All"}},
       "Media:VolumeUp,VolumeDown,Mute,EjectCD,PreviousTrack,Play,Stop,NextTrack"},
      {"functions no menu offers", {{"Media", "Rewind"}, {"Media", "FastForward"}, {"T_SET", "All"}}, ""},
      {"menu order, not mask order", {{"Office", "Copy"}, {"Scroll2", "ZoomInOut"}, {"Scroll", "ScrollUp"},
                                      {"Default", "None"}},
       "Default:None|Scroll:ScrollUp|Scroll2:ZoomInOut|Office:Copy"},
      {"several exclusions", {{"System", "All"}, {"System", "~ShutDown"}, {"System", "~Restart"}, {"Pen", "All"}},
       "System:PageUp,PageDown,Back,Forward,Quit,FileNew,FileOpen,MoveToTrash,EjectImage,CloseWindow,"
       "CaptureScreen,CaptureRectSection,SwitchApp,BrightUp,BrightDown,Sleep,OpenItem,KeyStroke,ZoomIn,ZoomOut,"
       "Finder|Pen:PressureHold,PenEraser,ModeSwitch"},
      {"unknown group and name", {{"Bogus", "All"}, {"Office", "Bogus"}}, ""},
      {"entry of another type's name", {{"Browser", "All"}, {"Mouse", "ShowDPI"}, {"Paint", "BrushSizeSmall"}},
       "Browser:SmartSearch,AddFavorite,LaunchURL|Paint:BrushSizeSmall|Mouse:ShowDPI"},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.label);
    UIFunctionMask mask;
    for (const Entry& e : c.mask) mask.AddFunctionMask(e.group, e.name);
    FunctionMenu menu;
    bool filled = UITool::GetMenu(3, &menu, &mask, &noTable_);
    EXPECT_EQ(Outline(menu), c.outline);
    EXPECT_EQ(filled, !menu.IsEmpty());
  }
}

TEST_F(UIToolMenus, EveryGroupAdmittedOffersEveryMenuFunctionOnce) {
  UIFunctionMask mask;
  for (std::string_view group : {"T_SET", "Default", "Click", "Scroll", "System", "Office", "Media", "Browser",
                                 "Paint", "Pen", "Mouse", "Scroll2"})
    mask.AddFunctionMask(group, "All");
  FunctionMenu menu;
  ASSERT_TRUE(UITool::GetMenu(1, &menu, &mask, &noTable_));
  std::vector<std::string> groups;
  int functions = 0;
  for (size_t i = 1; i < menu.Items().size(); ++i) {
    ASSERT_FALSE(menu.Items()[i].submenu.empty());
    groups.emplace_back(XmlIndex::IndexToFunctionGroup(menu.Items()[i].submenu[0].tag));
    EXPECT_EQ(menu.Items()[i].title, UITool::FuncGroupCaption(nullptr, groups.back()));
    for (const FunctionMenuItem& f : menu.Items()[i].submenu) {
      ++functions;
      EXPECT_EQ(menu.FindTag(f.tag), &f) << f.title;
    }
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"Default", "Click", "Scroll", "Scroll2", "System", "Office", "Media",
                                              "Browser", "Paint", "Pen", "Mouse"}));
  EXPECT_EQ(functions, 2 + 8 + 4 + 8 + 23 + 6 + 8 + 3 + 6 + 3 + 3);
  EXPECT_EQ(menu.FindTag(FunctionMenuItem::kNoFunction), nullptr);
  EXPECT_EQ(menu.FindTag(XmlIndex::FunctionXmlToIndex("Media", "Rewind")), nullptr);
}

TEST_F(UIToolMenus, DevicePositionGetsOneBlankEntryWhateverElseIsMissing) {
  FunctionMenu menu;
  EXPECT_TRUE(UITool::GetMenu(0, &menu, nullptr, nullptr));
  ASSERT_EQ(menu.Items().size(), 1u);
  EXPECT_EQ(menu.Items()[0].title, "");
  EXPECT_FALSE(menu.Items()[0].IsGroup());
  EXPECT_FALSE(UITool::GetMenu(0, nullptr, nullptr, nullptr));
}

TEST_F(UIToolMenus, MissingMaskOrLanguageOrNothingAdmittedLeavesTheMenuUntouched) {
  UIFunctionMask admitsClick = Mask({{"Click", "All"}});
  UIFunctionMask admitsNothing = Mask({{"Media", "Rewind"}});
  struct Case {
    const char* label;
    const UIFunctionMask* mask;
    const LanguageXml* language;
  } cases[] = {{"no mask", nullptr, &noTable_},
               {"no language", &admitsClick, nullptr},
               {"nothing admitted", &admitsNothing, &noTable_}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FunctionMenu menu;
    menu.AddItem("kept", 5);
    EXPECT_FALSE(UITool::GetMenu(2, &menu, c.mask, c.language));
    ASSERT_EQ(menu.Items().size(), 1u);
    EXPECT_EQ(menu.Items()[0].title, "kept");
  }
}

TEST(UIToolCaptions, CaptionsComeFromTheLanguageElseTheWindowsOwnTextInThatLanguage) {
  TestFolder dir;
  dir.Write("String/German.xml",
            PlistText("<dict><key>LANGUAGE_NAME</key><string>Deutsch</string><key>LANGUAGE_ID</key><string>de</string>"
                      "<key>FUNC_GP_SCROLL</key><string>Rollen</string>"
                      "<key>FUNC_NM_BUTTON_1</key><string>Taste 1</string>"
                      "<key>FUNC_NM_NONE</key><string></string></dict>"));
  FakePreferences prefs{{"de"}};
  LanguageXml language(prefs);
  language.LaodLanguage(dir.Path() + "/String/");
  language.SetLanguageIndex(0);

  UIFunctionMask mask =
      Mask({{"Default", "None"}, {"Click", "Button1"}, {"Scroll", "ScrollUp"}, {"Scroll2", "ScrollUpDown"}});
  FunctionMenu menu;
  ASSERT_TRUE(UITool::GetMenu(1, &menu, &mask, &language));
  std::vector<std::string> titles;
  for (const FunctionMenuItem& group : menu.Items()) {
    titles.push_back(group.title);
    for (const FunctionMenuItem& f : group.submenu) titles.push_back("  " + f.title);
  }
  // "Default" has a key without a text, "None" an empty text, "ScrollUp" a key absent from
  // the table: each shows the window's own German text, never the catalogue name.
  EXPECT_EQ(titles, (std::vector<std::string>{"", "Standard", "  Keine", "Klick", "  Taste 1", "Rollen",
                                              "  Nach oben blättern", "Rollen", "  Auf/ab blättern"}));

  // Without a language, English; the window's own functions and groups have texts too.
  EXPECT_EQ(UITool::FuncNameCaption(nullptr, "Button1"), "Mouse Button 1");
  EXPECT_EQ(UITool::FuncGroupCaption(nullptr, "Scroll2"), "Scroll");
  EXPECT_EQ(UITool::FuncNameCaption(&language, "PostButtonMessage"), "In Einstellungen zeigen");
  EXPECT_EQ(UITool::FuncGroupCaption(&language, "T_SET"), "Einstellungsfenster");
  // A name no catalogue lists (a newer version's) is shown as stored.
  EXPECT_EQ(UITool::FuncNameCaption(&language, "Teleport"), "Teleport");
}

// Every function and group has a text of its own in each shipped language, none of them its
// identifier, and the shipped language tables give every one of those keys.
TEST(UIToolCaptions, EveryFunctionHasACaptionInEveryShippedLanguage) {
  TestFolder root;
  root.CopyShippedData();
  Locations locations{root.File("Applications"), root.File("home/.config"), root.File("Resources")};
  locations.SetNames("Tavrin", "Borvale");
  for (const char* id : {"en", "de", "fr"}) {
    FakePreferences prefs{{id}};
    LanguageXml language(prefs);
    language.LaodLanguage(locations.StringFolder());
    language.LoadSystemLanguage();
    ASSERT_NE(language.GetLanguageInfoBySelect(), nullptr) << id;
    ASSERT_EQ(language.GetLanguageInfoBySelect()->GetLanguageID(), id);
    for (const FunctionEntry& function : FunctionCatalogue::Functions()) {
      const std::string_view key = settings::FunctionCaptions::FunctionKey(function.name);
      ASSERT_FALSE(key.empty()) << function.name;
      EXPECT_FALSE(settings::FunctionCaptions::BuiltIn(key, id).empty()) << id << " " << key;
      EXPECT_NE(language.GetString(key, ""), "") << id << " lacks " << key;
      EXPECT_EQ(UITool::FuncNameCaption(&language, function.name), language.GetString(key, "")) << function.name;
      EXPECT_EQ(UITool::FuncNameCaption(nullptr, function.name), settings::FunctionCaptions::BuiltIn(key, "en"));
    }
    for (const FunctionGroupEntry& group : FunctionCatalogue::Groups()) {
      const std::string_view key = settings::FunctionCaptions::GroupKey(group.group);
      ASSERT_FALSE(key.empty()) << group.group;
      EXPECT_FALSE(settings::FunctionCaptions::BuiltIn(key, id).empty()) << id << " " << key;
      EXPECT_NE(language.GetString(key, ""), "") << id << " lacks " << key;
      EXPECT_EQ(UITool::FuncGroupCaption(&language, group.group), language.GetString(key, "")) << group.group;
    }
  }
}

TEST(UIToolDefaultParam, NewFunctionsStartWithTheirParameters) {
  struct Case {
    const char* group;
    const char* name;
    const char* param1;
    const char* param2;
  } cases[] = {
      {"Browser", "SmartSearch", "English,Finder,False", ""},
      {"Browser", "LaunchURL", "", ""},
      {"Click", "Button1", "", ""},
      {"System", "KeyStroke", "", ""},
      {"System", "SmartSearch", "", ""},
      {"Bogus", "Thing", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + "/" + c.name);
    std::string p1 = "old first", p2 = "old second";
    EXPECT_TRUE(UITool::GetDefaultParam(c.group, c.name, &p1, &p2));
    EXPECT_EQ(p1, c.param1);
    EXPECT_EQ(p2, c.param2);
  }
}

TEST(UIToolDefaultParam, MissingArgumentAnswersNoAndWritesNothing) {
  std::string p1 = "kept", p2 = "kept";
  EXPECT_FALSE(UITool::GetDefaultParam("", "SmartSearch", &p1, &p2));
  EXPECT_FALSE(UITool::GetDefaultParam("Browser", "", &p1, &p2));
  EXPECT_FALSE(UITool::GetDefaultParam("Browser", "SmartSearch", nullptr, &p2));
  EXPECT_FALSE(UITool::GetDefaultParam("Browser", "SmartSearch", &p1, nullptr));
  EXPECT_EQ(p1, "kept");
  EXPECT_EQ(p2, "kept");
}

TEST(UIToolEditor, EachFunctionShowsItsEditorWhereTheViewHasIt) {
  struct Case {
    const char* group;
    const char* name;
    FunctionEditor shared;  // pen, board, tablet-mouse and keyboard views
    FunctionEditor mouse;   // mouse view
  } cases[] = {
      {"Click", "Button1", FunctionEditor::Click, FunctionEditor::Click},
      {"Click", "ClickLock", FunctionEditor::Click, FunctionEditor::Click},
      {"Click", "NotInCatalogue", FunctionEditor::Click, FunctionEditor::Click},
      {"System", "OpenItem", FunctionEditor::OpenItem, FunctionEditor::OpenItem},
      {"System", "KeyStroke", FunctionEditor::KeyStroke, FunctionEditor::KeyStroke},
      {"Browser", "LaunchURL", FunctionEditor::LaunchURL, FunctionEditor::LaunchURL},
      {"Browser", "SmartSearch", FunctionEditor::SmartSearch, FunctionEditor::SmartSearch},
      {"Mouse", "HardwareKeyStroke", FunctionEditor::HardwareKeyStroke, FunctionEditor::HardwareKeyStroke},
      {"Mouse", "ShowDPI", FunctionEditor::None, FunctionEditor::DPI},
      {"Mouse", "ScrollZoomMode", FunctionEditor::None, FunctionEditor::None},
      {"Browser", "AddFavorite", FunctionEditor::None, FunctionEditor::None},
      {"System", "Quit", FunctionEditor::None, FunctionEditor::None},
      {"Office", "OpenItem", FunctionEditor::None, FunctionEditor::None},
      {"Default", "Default", FunctionEditor::None, FunctionEditor::None},
      {"Click", "", FunctionEditor::None, FunctionEditor::None},
      {"", "KeyStroke", FunctionEditor::None, FunctionEditor::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + "/" + c.name);
    EXPECT_EQ(UITool::GetParamEditor(c.group, c.name, settings::kSharedFunctionEditors), c.shared);
    EXPECT_EQ(UITool::GetParamEditor(c.group, c.name, settings::kMouseFunctionEditors), c.mouse);
  }
  EXPECT_EQ(UITool::GetParamEditor("Click", "Button1", settings::FunctionEditorSet{}), FunctionEditor::None);
}

// Menus stay on their rows: a row whose button has no mask, admits nothing or is missing
// from the description gets an empty menu instead of the next row's.
class UIToolRowMenus : public ::testing::Test {
 protected:
  static PlistDict Button(int uiIndex, std::initializer_list<Entry> mask, bool withMask = true) {
    PlistDict dic{{"UIIndex", PlistValue(uiIndex)}, {"Index", PlistValue(uiIndex)}, {"Type", PlistValue("Pen")},
                  {"Enable", PlistValue("True")}};
    if (withMask) dic.emplace("FunctionMask", Mask(mask).GetArray());
    return dic;
  }
  static std::vector<std::string> Outlines(const std::vector<FunctionMenu>& menus) {
    std::vector<std::string> out;
    for (const FunctionMenu& menu : menus) out.push_back(Outline(menu));
    return out;
  }

  FakePreferences prefs_{{"en"}};
  LanguageXml language_{prefs_};
};

TEST_F(UIToolRowMenus, EveryRowKeepsItsOwnMenu) {
  settings::UIXml ui;
  // Listed out of row order on purpose: rows go by UI index.
  ui.AddUIButtonWithDic(Button(4, {{"Office", "Copy"}}));
  ui.AddUIButtonWithDic(Button(1, {{"Pen", "PenEraser"}}));
  ui.AddUIButtonWithDic(Button(2, {}, false));                // no mask at all
  ui.AddUIButtonWithDic(Button(3, {{"Media", "Rewind"}}));    // admits nothing offered
  ui.AddUIButtonWithDic(Button(6, {{"Office", "Paste"}}));    // row 4 (UI index 5) is missing

  std::vector<FunctionMenu> menus = UITool::GetRowMenus(&ui, 0, 6, &language_);
  ASSERT_EQ(menus.size(), 7u);
  ASSERT_EQ(menus[0].Items().size(), 1u);
  EXPECT_EQ(menus[0].Items()[0].title, "");
  EXPECT_EQ(Outlines(menus), (std::vector<std::string>{"", "Pen:PenEraser", "", "", "Office:Copy", "",
                                                       "Office:Paste"}));
}

TEST_F(UIToolRowMenus, RowsCountFromTheViewsFirstUIIndex) {
  settings::UIXml ui;
  ui.AddUIButtonWithDic(Button(1, {{"Pen", "All"}}));
  ui.AddUIButtonWithDic(Button(102, {{"Office", "Undo"}}));
  ui.AddUIButtonWithDic(Button(101, {{"Office", "Cut"}}));
  EXPECT_EQ(Outlines(UITool::GetRowMenus(&ui, 100, 3, &language_)),
            (std::vector<std::string>{"", "Office:Cut", "Office:Undo", ""}));
}

TEST_F(UIToolRowMenus, WithoutDescriptionOrLanguageEveryRowHasAnEmptyMenu) {
  settings::UIXml ui;
  ui.AddUIButtonWithDic(Button(1, {{"Pen", "All"}}));
  for (const auto& menus : {UITool::GetRowMenus(nullptr, 0, 2, &language_), UITool::GetRowMenus(&ui, 0, 2, nullptr)}) {
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].Items().size(), 1u);
    EXPECT_TRUE(menus[1].IsEmpty());
    EXPECT_TRUE(menus[2].IsEmpty());
  }
  EXPECT_EQ(UITool::GetRowMenus(&ui, 0, 0, &language_).size(), 1u);
  EXPECT_EQ(UITool::GetRowMenus(&ui, 0, -3, &language_).size(), 1u);
}

TEST_F(UIToolRowMenus, ShippedPenRowsOfferWhatTheirDescriptionAdmits) {
  settings::UIXml ui;
  ASSERT_TRUE(ui.LoadXmlFile(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/305397776/DeviceUI.xml"));
  std::vector<FunctionMenu> menus = UITool::GetRowMenus(&ui, 0, 3, &language_);
  ASSERT_EQ(menus.size(), 4u);
  EXPECT_EQ(Outline(menus[1]), "Click:Button1");
  const std::string second = Outline(menus[2]);
  EXPECT_EQ(second.rfind("Default:Default,None|Click:", 0), 0u) << second;
  EXPECT_NE(second.find("|Pen:PressureHold,PenEraser"), std::string::npos) << second;
  for (const char* absent : {"ShutDown", "Restart", "ModeSwitch", "Rewind", "Scroll2:", "Mouse:"})
    EXPECT_EQ(second.find(absent), std::string::npos) << absent;
}

}  // namespace
