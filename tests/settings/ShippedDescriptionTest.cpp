#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "BoardXmlManager.h"
#include "DeviceXmlManager.h"
#include "FakePreferences.h"
#include "FunctionCatalogue.h"
#include "KeyboardXmlManager.h"
#include "LanguageXml.h"
#include "Locations.h"
#include "MouseXmlManager.h"
#include "PenXmlManager.h"
#include "SettingsTabs.h"
#include "TMouseXmlManager.h"
#include "UIXml.h"
#include "XmlIndex.h"

using settings::UIButtonXml;
using settings::UIXml;

namespace {

Locations Shipped() {
  return Locations(SUITE_DATA_DIR "/Applications", "/nonexistent-home", SUITE_DATA_DIR "/Resources");
}

// The function views that list description buttons: their tab, first row number, document and
// picture folder.
struct ButtonView {
  const char* tab;
  int32_t firstUIIndex;
  const char* document;
  const char* pictureFolder;
};
constexpr ButtonView kButtonViews[] = {
    {"PenFunction", 1, "Pen.xml", "BMP/Pen"},
    {"BoardFunction", 101, "Board.xml", "BMP/Board"},
    {"TMouseFunction", 201, "TMouse.xml", "BMP/TMouse"},
    {"MouseFunction", 301, "Mouse.xml", "BMP/Mouse"},
    {"KeyboardFunction", 401, "Keyboard.xml", "BMP/Keyboard"},
};

const ButtonView* ViewOfRow(int32_t uiIndex) {
  for (const ButtonView& view : kButtonViews)
    if (uiIndex >= view.firstUIIndex && uiIndex < view.firstUIIndex + 100) return &view;
  return nullptr;
}

// The six documents of one device, loaded as the settings window loads them.
struct DeviceDocuments {
  explicit DeviceDocuments(int32_t id) {
    std::string folder = Shipped().ShippedDeviceFolder(id);
    auto file = [&](const char* name) { return Locations::FileIn(folder, name); };
    if (pen.LoadPenXml(file("Pen.xml"))) loaded.insert("Pen.xml");
    if (board.LoadBoardXml(file("Board.xml"))) loaded.insert("Board.xml");
    if (tmouse.LoadTMouseXml(file("TMouse.xml"))) loaded.insert("TMouse.xml");
    if (mouse.LoadMouseXml(file("Mouse.xml"))) loaded.insert("Mouse.xml");
    if (keyboard.LoadKeyboardXml(file("Keyboard.xml"))) loaded.insert("Keyboard.xml");
  }
  // nullptr when the document did not load.
  const ProfileArrayXml* Profiles(const ButtonView& view) {
    std::string_view document = view.document;
    if (!loaded.contains(document)) return nullptr;
    if (document == "Pen.xml") return &pen.GetPenXml().GetProfileArray();
    if (document == "Board.xml") return &board.GetBoardXml().GetProfileArray();
    if (document == "TMouse.xml") return &tmouse.GetTMouseXml().GetProfileArray();
    if (document == "Mouse.xml") return &mouse.GetMouseXml().GetProfileArray();
    return &keyboard.GetKeyboardXml().GetProfileArray();
  }
  const ProfileXml* Global(const ButtonView& view) {
    const ProfileArrayXml* profiles = Profiles(view);
    return profiles ? profiles->GetProfileWithAppIdentifier(kGlobalAppIdentifier) : nullptr;
  }

  PenXmlManager pen;
  BoardXmlManager board;
  TMouseXmlManager tmouse;
  MouseXmlManager mouse;
  KeyboardXmlManager keyboard;
  std::set<std::string, std::less<>> loaded;
};

struct ShippedDevice {
  int32_t id;
  UIXml description;
};

// Every device folder of the installation tree with its description.
std::vector<ShippedDevice> ShippedDevices() {
  std::vector<ShippedDevice> devices;
  for (const auto& entry : std::filesystem::directory_iterator(Shipped().ShippedDatabaseFolder())) {
    std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.empty() || !std::ranges::all_of(name, ::isdigit)) continue;
    ShippedDevice device{static_cast<int32_t>(std::stol(name)), {}};
    EXPECT_TRUE(device.description.LoadXmlFile(Shipped().DeviceUIPath(device.id))) << name;
    devices.push_back(std::move(device));
  }
  return devices;
}

// Every function the function menus can offer.
bool MenuOffers(std::string_view group) { return group != "T_SET" && group != "All"; }

}  // namespace

TEST(ShippedDescriptions, EveryModelIsDescribed) {
  std::vector<ShippedDevice> devices = ShippedDevices();
  ASSERT_EQ(devices.size(), 2u);
  DeviceXmlManager catalogue;
  ASSERT_TRUE(catalogue.LoadDeviceXml(Shipped().DeviceListPath()));
  for (const ShippedDevice& device : devices) {
    const int32_t vendor = (device.id >> 16) & 0xffff, product = device.id & 0xffff;
    EXPECT_TRUE(catalogue.HaveDevice(vendor, product)) << device.id;
    EXPECT_NE(device.description.GetDeviceName(), "") << device.id;
    EXPECT_EQ(device.description.GetUIMenu().HaveMenu("TMouseFunction"),
              catalogue.GetTMouseReportID(vendor, product) != 0)
        << device.id << ": the tablet-mouse tab is listed exactly for the model with a tablet mouse";
  }
}

TEST(ShippedDescriptions, TabsAreKnownListedOnceAndHaveTheirDocument) {
  for (const ShippedDevice& device : ShippedDevices()) {
    const settings::UIMenuXml& menu = device.description.GetUIMenu();
    ASSERT_GT(menu.GetMenuCount(), 0) << device.id;
    std::set<std::string> seen;
    for (int i = 0; i < menu.GetMenuCount(); ++i) {
      std::string tab = menu.GetMenuAtIndex(i);
      EXPECT_NE(settings::FindSettingsTab(tab), nullptr) << device.id << " lists an unknown tab " << tab;
      EXPECT_TRUE(seen.insert(tab).second) << device.id << " lists " << tab << " twice";
    }
    EXPECT_TRUE(menu.HaveMenu("About")) << device.id;
    DeviceDocuments documents(device.id);
    for (const ButtonView& view : kButtonViews) {
      bool hasRows = std::ranges::any_of(device.description.GetUIButtonArray(), [&](const UIButtonXml& button) {
        return ViewOfRow(button.GetButtonUIIndex()) == &view;
      });
      EXPECT_EQ(menu.HaveMenu(view.tab), hasRows) << device.id << ": " << view.tab << " is listed exactly with rows";
      if (menu.HaveMenu(view.tab)) {
        EXPECT_NE(documents.Global(view), nullptr) << device.id << ": " << view.document;
      }
    }
  }
}

TEST(ShippedDescriptions, RowsFollowEachOtherAndStandForGlobalProfileButtons) {
  for (const ShippedDevice& device : ShippedDevices()) {
    DeviceDocuments documents(device.id);
    std::map<const ButtonView*, std::vector<int32_t>> rows;
    for (const UIButtonXml& button : device.description.GetUIButtonArray()) {
      const ButtonView* view = ViewOfRow(button.GetButtonUIIndex());
      ASSERT_NE(view, nullptr) << device.id << ": row " << button.GetButtonUIIndex();
      rows[view].push_back(button.GetButtonUIIndex());
      const ProfileXml* global = documents.Global(*view);
      ASSERT_NE(global, nullptr) << device.id << ": " << view->document;
      EXPECT_NE(global->GetButton(button.GetButtonIndex(), button.GetButtonType()), nullptr)
          << device.id << ": row " << button.GetButtonUIIndex() << " (" << button.GetButtonIndex() << ", "
          << button.GetButtonType() << ") is no button of the global profile";
      EXPECT_EQ(device.description.GetUIButton(button.GetButtonIndex(), button.GetButtonType()), &button)
          << device.id << ": two rows for one button";
    }
    for (auto& [view, numbers] : rows) {
      std::ranges::sort(numbers);
      std::vector<int32_t> unbroken(numbers.size());
      std::iota(unbroken.begin(), unbroken.end(), view->firstUIIndex);
      EXPECT_EQ(numbers, unbroken) << device.id << ": rows of " << view->tab;
    }
  }
}

TEST(ShippedDescriptions, MasksNameCatalogueFunctionsAndAdmitWhatTheProfilesBind) {
  for (const ShippedDevice& device : ShippedDevices()) {
    DeviceDocuments documents(device.id);
    for (const UIButtonXml& button : device.description.GetUIButtonArray()) {
      const std::string where = std::to_string(device.id) + " row " + std::to_string(button.GetButtonUIIndex());
      const settings::UIFunctionMask* mask = button.GetUIFunctionMask();
      ASSERT_NE(mask, nullptr) << where;
      for (int i = 0; i < mask->GetFuncMaskCount(); ++i) {
        std::string group = mask->GetFunctionGroupAtIndex(i), name = mask->GetFunctionNameAtIndex(i);
        if (name.size() > 1 && name.front() == '~') name.erase(0, 1);
        EXPECT_GE(XmlIndex::FunctionXmlToIndex(group, name), 0) << where << ": " << group << "/" << name;
      }
      // A row whose mask admits nothing gets no menu, and the menus of the rows after it slip.
      EXPECT_TRUE(std::ranges::any_of(FunctionCatalogue::Functions(), [&](const FunctionEntry& f) {
        return MenuOffers(f.group) && mask->HaveFunctionMask(f.group, f.name);
      })) << where;
      const ProfileArrayXml* profiles = documents.Profiles(*ViewOfRow(button.GetButtonUIIndex()));
      ASSERT_NE(profiles, nullptr) << where;
      for (const auto& profile : profiles->GetProfileArray()) {
        const ButtonXml* bound = profile->GetButton(button.GetButtonIndex(), button.GetButtonType());
        if (!bound || !MenuOffers(bound->GetFunctionXml().GetFuncGroup())) continue;
        EXPECT_TRUE(
            mask->HaveFunctionMask(bound->GetFunctionXml().GetFuncGroup(), bound->GetFunctionXml().GetFuncName()))
            << where << ": profile " << profile->GetProfileName() << " binds " << bound->GetFunctionXml().GetFuncGroup()
            << "/" << bound->GetFunctionXml().GetFuncName();
      }
    }
  }
}

// The keys of every switch are those the views ask for, and every flag is written "True" or "False".
TEST(ShippedDescriptions, SwitchesNameKnownControls) {
  auto expectKnown = [](const char* what, auto part, const PlistDict& dic) {
    std::set<std::string, std::less<>> known;
    part.VisitParts([&](std::string_view key, auto&) { known.emplace(key); });
    for (const auto& [key, value] : dic) {
      EXPECT_TRUE(known.contains(key)) << what << " names an unknown control " << key;
      const PlistDict* control = value.AsDict();
      if (!control || key == "DPIMenu") continue;
      for (const auto& [flag, text] : *control) {
        EXPECT_TRUE(flag == "Show" || flag == "Enable") << what << "/" << key << "/" << flag;
        EXPECT_TRUE(text == PlistValue("True") || text == PlistValue("False")) << what << "/" << key << "/" << flag;
      }
    }
  };
  for (const ShippedDevice& device : ShippedDevices()) {
    const UIXml& ui = device.description;
    expectKnown("PenView", settings::UIPenViewXml(), ui.GetUIPenViewXml().GetDic());
    expectKnown("BoardView", settings::UIBoardViewXml(), ui.GetUIBoardViewXml().GetDic());
    expectKnown("TMouseView", settings::UITMouseViewXml(), ui.GetUITMouseViewXml().GetDic());
    expectKnown("MappingView", settings::UIMappingViewXml(), ui.GetUIMappingViewXml().GetDic());
    expectKnown("MouseView", settings::UIMouseViewXml(), ui.GetUIMouseViewXml().GetDic());
    EXPECT_EQ(ui.GetUIPenViewXml().BeSetDic(), ui.GetUIMenu().HaveMenu("PenTest")) << device.id;
    EXPECT_EQ(ui.GetUIBoardViewXml().BeSetDic(), ui.GetUIMenu().HaveMenu("BoardFunction")) << device.id;
    EXPECT_EQ(ui.GetUITMouseViewXml().BeSetDic(), ui.GetUIMenu().HaveMenu("TMouseFunction")) << device.id;
    EXPECT_EQ(ui.GetUIMappingViewXml().BeSetDic(), ui.GetUIMenu().HaveMenu("Mapping")) << device.id;
    EXPECT_EQ(ui.GetUIMouseViewXml().BeSetDic(), ui.GetUIMenu().HaveMenu("MouseFunction")) << device.id;
    const auto& directions = ui.GetUIMappingDirection();
    EXPECT_EQ(directions.GetMappingDirectionCount() > 0, ui.GetUIMenu().HaveMenu("Mapping")) << device.id;
    for (const PlistValue& direction : directions.GetArray()) {
      const std::string* text = direction.AsString();
      ASSERT_NE(text, nullptr) << device.id;
      EXPECT_TRUE(*text == "Direction-0" || *text == "Direction-90" || *text == "Direction-180" ||
                  *text == "Direction-270")
          << device.id << ": " << *text;
    }
  }
}

bool IsPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, sizeof magic);
  return in && std::string_view(magic, sizeof magic) == "\x89PNG\r\n\x1a\n";
}

// The function views find a picture of the device and of each row in the device's folder.
TEST(ShippedDescriptions, EveryListedViewHasItsPictures) {
  for (const ShippedDevice& device : ShippedDevices()) {
    for (const ButtonView& view : kButtonViews) {
      if (!device.description.GetUIMenu().HaveMenu(view.tab)) continue;
      std::string folder =
          Shipped().ShippedDatabaseFolder() + "/" + std::to_string(device.id) + "/" + view.pictureFolder;
      EXPECT_TRUE(IsPng(folder + "/Device.png")) << folder;
      for (const UIButtonXml& button : device.description.GetUIButtonArray()) {
        if (ViewOfRow(button.GetButtonUIIndex()) != &view) continue;
        std::string picture = folder + "/Button" + std::to_string(button.GetButtonUIIndex()) + ".png";
        EXPECT_TRUE(IsPng(picture)) << picture;
      }
    }
  }
}

// Every shipped language has a text for each key.
static void ExpectKeysInEveryLanguage(const std::vector<std::string_view>& keys) {
  FakePreferences preferences;
  LanguageXml language(preferences);
  language.LaodLanguage(Shipped().StringFolder());
  const auto& list = language.GetLanguageInfoArray();
  ASSERT_EQ(list.size(), 3u);
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    language.SetLanguageIndex(i);
    for (std::string_view key : keys)
      EXPECT_NE(language.GetString(key, ""), "") << list[i].GetLanguageID() << " lacks " << key;
  }
}

// The mouse and keyboard tabs are shown for a shipped model, and the mouse's resolution menu
// offers every step its documents bind.
TEST(ShippedDescriptions, AModelListsTheMouseAndKeyboardTabsWithAResolutionMenu) {
  int listed = 0;
  for (const ShippedDevice& device : ShippedDevices()) {
    const settings::UIMenuXml& menu = device.description.GetUIMenu();
    if (!menu.HaveMenu("MouseFunction") || !menu.HaveMenu("KeyboardFunction")) continue;
    ++listed;
    const settings::UIDPIMenuXml& dpi = device.description.GetUIMouseViewXml().GetDPIMenu();
    EXPECT_TRUE(dpi.DPIMenuBeShow()) << device.id;
    EXPECT_TRUE(dpi.DPIMenuBeEnable()) << device.id;
    std::set<std::string, std::less<>> offered;
    for (const PlistValue& step : dpi.GetMenuArray())
      if (const std::string* text = step.AsString()) offered.insert(*text);
    DeviceDocuments documents(device.id);
    for (const auto& profile : documents.mouse.GetMouseXml().GetProfileArray().GetProfileArray()) {
      for (const auto& button : profile->GetButtonArray()) {
        const FunctionXml& function = button->GetFunctionXml();
        if (function.GetFuncGroup() != "Mouse" || function.GetFuncName() != "ShowDPI") continue;
        std::string_view steps = function.GetFuncParam1();
        for (size_t start = 0; start <= steps.size();) {
          const size_t end = std::min(steps.find(',', start), steps.size());
          EXPECT_TRUE(offered.contains(steps.substr(start, end - start)))
              << device.id << ": " << steps.substr(start, end - start);
          start = end + 1;
        }
      }
    }
  }
  EXPECT_GE(listed, 1);
}

TEST(ShippedDescriptions, EveryCaptionKeyInEveryLanguage) {
  std::vector<std::string_view> keys = {"MAIN_VIEW_DEVICE",   "MAIN_VIEW_LANGUAGE", "ABOUT_VIEW_VERSION",
                                        "ABOUT_VIEW_COMPANY", "VIEW_BASE_CLOSE",    "VIEW_BASE_DEFAULT",
                                        "VIEW_BASE_CANCEL",   "VIEW_BASE_APPLY",    "VIEW_BASE_OK"};
  for (const settings::SettingsTab& tab : settings::kSettingsTabs) keys.push_back(tab.captionKey);
  ExpectKeysInEveryLanguage(keys);
}

TEST(ShippedDescriptions, DamagedFileProfileAndAccessibleCaptionsInEveryLanguage) {
  ExpectKeysInEveryLanguage({"MAIN_VIEW_DAMAGED_FILE", "MAIN_VIEW_RESTORE_SHIPPED", "MAIN_VIEW_RESTORE_FAILED",
                             "MAIN_VIEW_DAMAGED_KEPT", "MAIN_VIEW_RESTORED", "MAIN_VIEW_UNSAVED_CHANGES",
                             "VIEW_BASE_ALL_APPLICATIONS", "VIEW_BASE_THIS_WINDOW", "MAPPING_VIEW_WIDTH",
                             "MAPPING_VIEW_HEIGHT", "VIEW_BASE_ROW_BUTTON", "VIEW_BASE_ROW_SOFT_BUTTON",
                             "VIEW_BASE_SCROLL"});
}

TEST(ShippedDescriptions, MappingAndPenTestCaptionsInEveryLanguage) {
  ExpectKeysInEveryLanguage({"VIEW_BASE_SET",
                             "MAPPING_VIEW_MODULATE",
                             "MAPPING_VIEW_AREA",
                             "MAPPING_VIEW_REGION_LEFT",
                             "MAPPING_VIEW_REGION_RIGHT",
                             "MAPPING_VIEW_REGION_TOP",
                             "MAPPING_VIEW_REGION_BOTTOM",
                             "MAPPING_VIEW_SCREEN",
                             "MAPPING_VIEW_SCREEN_INFO",
                             "MAPPING_VIEW_REGION_AUTO",
                             "MAPPING_VIEW_DIRECTION",
                             "MAPPING_VIEW_TABLET",
                             "MAPPING_VIEW_TABLET_INFO",
                             "MAPPING_MODULATE_WIN",
                             "MAPPING_MOD_LEFT_SIDE",
                             "MAPPING_MOD_RIGHT_SIDE",
                             "MAPPING_MOD_TOP_SIDE",
                             "MAPPING_MOD_BOTTOM_SIDE",
                             "MAPPING_VIEW_AREA_ALL",
                             "MAPPING_VIEW_AREA_PART",
                             "MAPPING_VIEW_AREA_MONITOR",
                             "VIEW_BASE_CLEAN",
                             "PEN_TEST_VIEW_PRESSURE",
                             "VIEW_BASE_SOFT",
                             "VIEW_BASE_HEAVY",
                             "VIEW_BASE_SLOW",
                             "VIEW_BASE_FAST",
                             "PEN_TEST_VIEW_MODE",
                             "PEN_TEST_VIEW_MODE_ABSOLUTE",
                             "PEN_TEST_VIEW_MODE_RELATIVE",
                             "PEN_TEST_VIEW_PRESSURE_SENSIVITY",
                             "PEN_TEST_VIEW_RELATIVE_SPEED"});
}
