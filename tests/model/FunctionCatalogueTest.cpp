/*
 * Compares the function catalogue, its index and key lookups, and the smart-search addresses with
 * expectations written out by hand. The index checks rest on one scheme: group position times 256
 * plus the position in the group's name list, where "All" takes slot 0 and an empty string closes
 * the list. One smart-search test fixes the positions of languages and engines, and the address
 * tests pass the same positions to SmartSearchAddress::Prefix. The tests use static lookups and
 * shared arrays and keep nothing between them, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FunctionCatalogue.h"
#include "SmartSearchAddress.h"
#include "XmlIndex.h"

namespace {

using E = FunctionExecutor;

// One expected function. The index follows from the other fields: Click is group 3 and Button2 is
// position 2, so 3 * 256 + 2 gives 770. Positions count from 1 because slot 0 is "All". Inserting
// a group or function in the middle shifts the numbers after it, and the affected rows here have
// to change too.
struct Row {
  const char* group;
  int position;
  const char* name;
  int index;
  const char* key;  // "" when the function has no key
  E executor;
};

// The catalogue as the product documents it, written out independently of the code.
const Row kCatalogue[] = {
      {"T_SET", 1, "PostButtonMessage", 257, "", E::Agent},
      {"T_SET", 2, "ShowMouseDPIToUI", 258, "", E::None},
      {"Default", 1, "Default", 513, "FUNC_NM_DEFAULT", E::None},
      {"Default", 2, "None", 514, "FUNC_NM_NONE", E::None},
      {"Click", 1, "Button1", 769, "FUNC_NM_BUTTON_1", E::Agent},
      {"Click", 2, "Button2", 770, "FUNC_NM_BUTTON_2", E::Agent},
      {"Click", 3, "Button3", 771, "FUNC_NM_BUTTON_3", E::Agent},
      {"Click", 4, "Button4", 772, "FUNC_NM_BUTTON_4", E::Agent},
      {"Click", 5, "Button5", 773, "FUNC_NM_BUTTON_5", E::Agent},
      {"Click", 6, "DoubleClick", 774, "FUNC_NM_DOUBLE_CLICK", E::Agent},
      {"Click", 7, "TripleClick", 775, "FUNC_NM_TRIPLE_CLICK", E::Agent},
      {"Click", 8, "ClickLock", 776, "FUNC_NM_CLICK_LOCK", E::Agent},
      {"Scroll", 1, "ScrollUp", 1025, "FUNC_NM_SCROLL_UP", E::Agent},
      {"Scroll", 2, "ScrollDown", 1026, "FUNC_NM_SCROLL_DOWN", E::Agent},
      {"Scroll", 3, "ScrollLeft", 1027, "FUNC_NM_SCROLL_LEFT", E::Agent},
      {"Scroll", 4, "ScrollRight", 1028, "FUNC_NM_SCROLL_RIGHT", E::Agent},
      {"System", 1, "PageUp", 1281, "FUNC_NM_PAGE_UP", E::Manager},
      {"System", 2, "PageDown", 1282, "FUNC_NM_PAGE_DOWN", E::Manager},
      {"System", 3, "Back", 1283, "FUNC_NM_BACK", E::Manager},
      {"System", 4, "Forward", 1284, "FUNC_NM_FORWARD", E::Manager},
      {"System", 5, "Quit", 1285, "FUNC_NM_QUIT", E::Manager},
      {"System", 6, "FileNew", 1286, "FUNC_NM_FILE_NEW", E::Manager},
      {"System", 7, "FileOpen", 1287, "FUNC_NM_FILE_OPEN", E::Manager},
      {"System", 8, "MoveToTrash", 1288, "FUNC_NM_MOVE_TRASH", E::Manager},
      {"System", 9, "EjectImage", 1289, "FUNC_NM_EJECT_IMG", E::Manager},
      {"System", 10, "CloseWindow", 1290, "FUNC_NM_CLOSE_WINDOW", E::Manager},
      {"System", 11, "CaptureScreen", 1291, "FUNC_NM_CAPTURE_SCREEN", E::Manager},
      {"System", 12, "CaptureRectSection", 1292, "FUNC_NM_CAPTURE_RECT_SECTION", E::Manager},
      {"System", 13, "SwitchApp", 1293, "FUNC_NM_SWITCH_APP", E::Agent},
      {"System", 14, "BrightUp", 1294, "FUNC_NM_BRIGHT_UP", E::Manager},
      {"System", 15, "BrightDown", 1295, "FUNC_NM_BRIGHT_DOWN", E::Manager},
      {"System", 16, "ShutDown", 1296, "FUNC_NM_SHUTDOWN", E::Manager},
      {"System", 17, "Restart", 1297, "FUNC_NM_RESTART", E::Manager},
      {"System", 18, "Sleep", 1298, "FUNC_NM_SLEEP", E::Manager},
      {"System", 19, "OpenItem", 1299, "FUNC_NM_OPEN_ITEM", E::Manager},
      {"System", 20, "KeyStroke", 1300, "FUNC_NM_KEY_STROKE", E::Manager},
      {"System", 21, "ZoomIn", 1301, "FUNC_NM_ZOOM_IN", E::Manager},
      {"System", 22, "ZoomOut", 1302, "FUNC_NM_ZOOM_OUT", E::Manager},
      {"System", 23, "Finder", 1303, "FUNC_NM_FINDER", E::Manager},
      {"Office", 1, "Undo", 1537, "FUNC_NM_UNDO", E::Manager},
      {"Office", 2, "Cut", 1538, "FUNC_NM_CUT", E::Manager},
      {"Office", 3, "Copy", 1539, "FUNC_NM_COPY", E::Manager},
      {"Office", 4, "Paste", 1540, "FUNC_NM_PASTE", E::Manager},
      {"Office", 5, "Save", 1541, "FUNC_NM_SAVE", E::Manager},
      {"Office", 6, "Print", 1542, "FUNC_NM_PRINT", E::Manager},
      {"Media", 1, "VolumeUp", 1793, "FUNC_NM_VOLUME_UP", E::Manager},
      {"Media", 2, "VolumeDown", 1794, "FUNC_NM_VOLUME_DOWN", E::Manager},
      {"Media", 3, "Mute", 1795, "FUNC_NM_MUTE", E::Manager},
      {"Media", 4, "EjectCD", 1796, "FUNC_NM_EJECT_CD", E::Manager},
      {"Media", 5, "PreviousTrack", 1797, "FUNC_NM_PREVIOUS_TRACK", E::Manager},
      {"Media", 6, "Rewind", 1798, "FUNC_NM_REWIND", E::Manager},
      {"Media", 7, "Play", 1799, "FUNC_NM_PLAY", E::Manager},
      {"Media", 8, "Stop", 1800, "FUNC_NM_STOP", E::Manager},
      {"Media", 9, "FastForward", 1801, "FUNC_NM_FAST_FORWARD", E::Manager},
      {"Media", 10, "NextTrack", 1802, "FUNC_NM_NEXT_TRACK", E::Manager},
      {"Browser", 1, "SmartSearch", 2049, "FUNC_NM_SMART_SEARCH", E::Manager},
      {"Browser", 2, "AddFavorite", 2050, "FUNC_NM_ADD_FAVORITE", E::Manager},
      {"Browser", 3, "LaunchURL", 2051, "FUNC_NM_LAUNCH_URL", E::Manager},
      {"Paint", 1, "LayerSwitchUp", 2305, "FUNC_NM_LAYER_SWITCH_UP", E::Manager},
      {"Paint", 2, "LayerSwitchDown", 2306, "FUNC_NM_LAYER_SWITCH_DOWN", E::Manager},
      {"Paint", 3, "BrushSizeLarge", 2307, "FUNC_NM_BRUSH_SIZE_LARGE", E::Manager},
      {"Paint", 4, "BrushSizeSmall", 2308, "FUNC_NM_BRUSH_SIZE_SMALL", E::Manager},
      {"Paint", 5, "CanvasRotationLeft", 2309, "FUNC_NM_CANVAS_ROTATION_LEFT", E::Manager},
      {"Paint", 6, "CanvasRotationRight", 2310, "FUNC_NM_CANVAS_ROTATION_RIGHT", E::Manager},
      {"Pen", 1, "PressureHold", 2561, "FUNC_NM_PRESSURE_HOLD", E::Agent},
      {"Pen", 2, "PenEraser", 2562, "FUNC_NM_PEN_ERASER", E::Agent},
      {"Pen", 3, "ModeSwitch", 2563, "FUNC_NM_MODE_SWITCH", E::Agent},
      {"Mouse", 1, "ShowDPI", 2817, "FUNC_NM_SHOW_DPI", E::Manager},
      {"Mouse", 2, "HardwareKeyStroke", 2818, "FUNC_NM_HARDWARE_KEYSTROKE", E::None},
      {"Mouse", 3, "ScrollZoomMode", 2819, "FUNC_NM_SCROLL_ZOOM_MODE", E::Manager},
      {"Scroll2", 1, "ScrollUpDown", 3073, "FUNC_NM_SCROLL_UP_DOWN", E::Agent},
      {"Scroll2", 2, "ScrollLeftRight", 3074, "FUNC_NM_SCROLL_LEFT_RIGHT", E::Agent},
      {"Scroll2", 3, "Scroll8Way", 3075, "FUNC_NM_SCROLL_8WAY", E::Agent},
      {"Scroll2", 4, "VolumeUpDown", 3076, "FUNC_NM_VOLUME_UP_DOWN", E::Agent},
      {"Scroll2", 5, "LayerSwitchUpDown", 3077, "FUNC_NM_LAYER_SWITCH_UP_DOWN", E::Agent},
      {"Scroll2", 6, "BrushSizeLargeSmall", 3078, "FUNC_NM_BRUSH_LARGE_SMALL", E::Agent},
      {"Scroll2", 7, "CanvasRotationLeftRight", 3079, "FUNC_NM_CANVAS_ROTATION_LEFT_RIGHT", E::Agent},
      {"Scroll2", 8, "ZoomInOut", 3080, "FUNC_NM_ZOOM_IN_OUT", E::Agent},
};

}  // namespace

// Walks from the table to the code, so the size comparison is what catches a function that exists
// only in the code. Each row is then looked up in both directions, from names to index and back.
TEST(FunctionCatalogue, EveryFunctionHasItsIndexKeyAndExecutor) {
  ASSERT_EQ(std::size(kCatalogue), FunctionCatalogue::Functions().size());
  for (const Row& row : kCatalogue) {
    SCOPED_TRACE(std::string(row.group) + "/" + row.name);
    EXPECT_EQ(XmlIndex::FunctionXmlToIndex(row.group, row.name), row.index);
    EXPECT_EQ(XmlIndex::IndexToFunctionGroup(row.index), row.group);
    EXPECT_EQ(XmlIndex::IndexToFunctionName(row.index), row.name);
    // Checks the row itself, not the code: the low byte is the position, as in 1290 & 255 = 10 for
    // CloseWindow.
    EXPECT_EQ(row.index & 255, row.position);
    // The lookup gets the name without its group, so one name used in two groups could not have
    // two different keys.
    EXPECT_EQ(XmlIndex::FindLanguageKeyFuncName(row.name), row.key);
    const FunctionEntry* entry = FunctionCatalogue::Find(row.group, row.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->key, row.key);
    EXPECT_EQ(entry->executor, row.executor);
  }
}

// A name list holds "All", the group's functions and an empty end entry, hence the number of rows
// plus 2. The loop starts at 1 because group 0, itself named "All", has no list.
TEST(FunctionCatalogue, NameListsStartWithAllAndEndEmpty) {
  for (int g = 1; g < FunctionCatalogue::kGroupCount; ++g) {
    auto list = FunctionCatalogue::NameList(g);
    SCOPED_TRACE(XSTR_GROUP_Array[g]);
    // The front() and back() calls below need a list that is not empty, so this one has to stop
    // the test.
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list.front(), "All");
    EXPECT_EQ(list.back(), "");
    int functions = 0;
    for (const Row& row : kCatalogue) functions += XSTR_GROUP_Array[g] == row.group ? 1 : 0;
    EXPECT_EQ(static_cast<int>(list.size()), functions + 2);
  }
  // Position 13 is the empty end entry of XSTR_GROUP_Array, one past Scroll2 at 12.
  EXPECT_TRUE(FunctionCatalogue::NameList(0).empty());
  EXPECT_TRUE(FunctionCatalogue::NameList(13).empty());
  // Eight Click functions plus 2 make 10, and 23 System functions plus 2 make 25; a function added
  // to either group changes the number here as well as the table.
  EXPECT_EQ(XSTR_FUNC_Click_Array.size(), 10u);
  EXPECT_EQ(XSTR_FUNC_SYSTEM_Array.size(), 25u);
  EXPECT_EQ(XSTR_FUNC_TCOMPANY_Array[1], "PostButtonMessage");
}

TEST(FunctionCatalogue, GroupsKeysAndExecutors) {
  struct Group {
    const char* name;
    int position;
    const char* key;
    // Belongs to the group as a whole and does not sum up its functions: System is false although
    // its SwitchApp has the Agent executor, and T_SET is true although its ShowMouseDPIToUI has
    // None.
    bool agentGroup;
  } groups[] = {
      {"All", 0, "", false},           {"T_SET", 1, "", true},
      {"Default", 2, "FUNC_GP_DEFAULT", false}, {"Click", 3, "FUNC_GP_CLICK", true},
      {"Scroll", 4, "FUNC_GP_SCROLL", true},    {"System", 5, "FUNC_GP_SYSTEM", false},
      {"Office", 6, "FUNC_GP_OFFICE", false},   {"Media", 7, "FUNC_GP_MEDIA", false},
      {"Browser", 8, "FUNC_GP_BROWSER", false}, {"Paint", 9, "FUNC_GP_PAINT", false},
      {"Pen", 10, "FUNC_GP_PEN", true},         {"Mouse", 11, "FUNC_GP_MOUSE", false},
      {"Scroll2", 12, "FUNC_GP_SCROLL", true},
  };
  // The array has one entry more than there are groups, the empty string that closes it: 14
  // entries for 13 groups.
  ASSERT_EQ(std::size(groups), XSTR_GROUP_Array.size() - 1);
  EXPECT_EQ(XSTR_GROUP_Array.back(), "");
  for (const Group& g : groups) {
    SCOPED_TRACE(g.name);
    EXPECT_EQ(FunctionCatalogue::GroupIndex(g.name), g.position);
    EXPECT_EQ(XmlIndex::FindLanguageKeyFuncGroup(g.name), g.key);
    EXPECT_EQ(FunctionCatalogue::IsAgentGroup(g.name), g.agentGroup);
  }
  // Both scroll groups show one title.
  EXPECT_EQ(XmlIndex::FindLanguageKeyFuncGroup("Scroll2"), XmlIndex::FindLanguageKeyFuncGroup("Scroll"));
  // Thirteen groups less "All" and "T_SET", which have no key, leave 11; Scroll and Scroll2 count
  // separately though they share a key. In the same way 78 functions less the two of T_SET leave
  // 76.
  EXPECT_EQ(FUNC_GROUP_LANGUAGE_Array.size(), 11u);
  EXPECT_EQ(FUNC_NAME_LANGUAGE_Array.size(), 76u);
}

// The second member of insert()'s result is false when the key is already in the set, so the
// message names the repeated key. The set holds views of the array's text, not copies. Group keys
// are left out because two groups share one.
TEST(FunctionCatalogue, KeysAreUniqueAcrossFunctions) {
  std::set<std::string_view> keys;
  for (const LanguageKeyPair& pair : FUNC_NAME_LANGUAGE_Array) EXPECT_TRUE(keys.insert(pair.key).second) << pair.key;
}

// Separates three answers: the "All" group gives 0 whatever the name, "All" inside a real group
// gives that group's slot 0, and a failed lookup gives -1. A caller has to test for -1, since 0 is
// a proper result.
TEST(XmlIndex, LookupsOutsideTheCatalogue) {
  struct Case {
    const char* group;
    const char* name;
    int index;
  } cases[] = {
      {"All", "Anything", 0},
      {"All", "All", 0},
      {"Click", "All", 768},  // the list's own first entry
      {"Click", "", -1},      // the empty end entry is no function
      {"", "Button1", -1},
      {"click", "Button1", -1},  // exact comparison
      {"Click", "button1", -1},
      {"Click", "ScrollUp", -1},  // a name of another group
      {"Nothing", "Button1", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XmlIndex::FunctionXmlToIndex(c.group, c.name), c.index) << c.group << "/" << c.name;
  }
}

// An index is read as index / 256 for the group and the remainder for the name, and the halves are
// judged separately. 3 * 256 + 10 = 778 lies past Click's ten entries, so the name is empty while
// the group is still "Click". An unknown group or a negative index leaves both empty.
TEST(XmlIndex, ReverseLookupBounds) {
  struct Case {
    int index;
    const char* group;  // "" = nil
    const char* name;
  } cases[] = {
      {0, "All", "All"},
      {5, "All", "All"},  // group 0 whatever the name position
      {769, "Click", "Button1"},
      {768, "Click", "All"},
      {3 * 256 + 9, "Click", ""},   // the end entry
      {3 * 256 + 10, "Click", ""},  // past the list
      {1 * 256 + 3, "T_SET", ""},
      {12 * 256 + 8, "Scroll2", "ZoomInOut"},
      {13 * 256 + 1, "", ""},
      {14 * 256, "", ""},
      {255 * 256 + 1, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(XmlIndex::IndexToFunctionGroup(c.index), c.group);
    // The end entry does not make a round trip: 777 gives "Click" with an empty name, and
    // FunctionXmlToIndex answers -1 for that pair.
    EXPECT_EQ(XmlIndex::IndexToFunctionName(c.index), c.name);
  }
  EXPECT_EQ(XmlIndex::FindLanguageKeyFuncName(""), "");
  // A known function without a key answers the same empty string as an empty name, so the result
  // alone cannot tell them apart.
  EXPECT_EQ(XmlIndex::FindLanguageKeyFuncName("PostButtonMessage"), "");
  EXPECT_EQ(XmlIndex::FindLanguageKeyFuncGroup("T_SET"), "");
}

// Some Scroll2 functions stand for a pair of single-direction functions, and the forward table
// names that pair by group and name text. Renaming a target in the catalogue without changing the
// forward would break the link, which the inner loop detects.
TEST(FunctionCatalogue, Scroll2TranslationsNameRealFunctions) {
  struct Case {
    const char* name;
    const char* positive;
    const char* other;
  } cases[] = {
      {"VolumeUpDown", "VolumeUp", "VolumeDown"},
      {"LayerSwitchUpDown", "LayerSwitchUp", "LayerSwitchDown"},
      {"BrushSizeLargeSmall", "BrushSizeLarge", "BrushSizeSmall"},
      {"CanvasRotationLeftRight", "CanvasRotationLeft", "CanvasRotationRight"},
      {"ZoomInOut", "ZoomIn", "ZoomOut"},
  };
  // With the lookups below, this shows that these five are the only forwards; ScrollUpDown,
  // ScrollLeftRight and Scroll8Way have none.
  ASSERT_EQ(FunctionCatalogue::Scroll2Forwards().size(), std::size(cases));
  for (const Case& c : cases) {
    const Scroll2Forward* forward = FunctionCatalogue::FindScroll2Forward(c.name);
    ASSERT_NE(forward, nullptr) << c.name;
    EXPECT_EQ(forward->positiveName, c.positive);
    EXPECT_EQ(forward->otherName, c.other);
    // What the agent forwards is something the function manager carries out.
    for (auto [group, name] : {std::pair{forward->positiveGroup, forward->positiveName},
                               std::pair{forward->otherGroup, forward->otherName}}) {
      const FunctionEntry* target = FunctionCatalogue::Find(group, name);
      ASSERT_NE(target, nullptr) << name;
      EXPECT_EQ(target->executor, FunctionExecutor::Manager) << name;
    }
  }
  EXPECT_EQ(FunctionCatalogue::FindScroll2Forward("Scroll8Way"), nullptr);
}

// Both arrays are in position order, so the loop index is the expected result.
// SmartSearchAddress::Prefix takes the same numbers, and reordering one side alone would pair a
// choice with the wrong address.
TEST(SmartSearchTables, KeysDisplayNamesAndPositions) {
  const char* languages[] = {"English", "TChinese", "SChinese", "French", "German", "Russian",
                             "Japan",   "Korean",   "Italian",  "Spanish", "Holland"};
  const char* engines[] = {"Finder", "Google", "Yahoo", "MSN", "Wikipedia", "YouTuBe", "Yandex", "Rambler"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(FunctionCatalogue::SmartSearchLanguageIndex(languages[i]), i);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(FunctionCatalogue::SmartSearchEngineIndex(engines[i]), i);
  EXPECT_EQ(FunctionCatalogue::SmartSearchLanguageIndex("english"), -1);
  EXPECT_EQ(FunctionCatalogue::SmartSearchLanguageIndex(""), -1);
  EXPECT_EQ(FunctionCatalogue::SmartSearchEngineIndex("Bing"), -1);
  // Key and display name are separate: "MSN" becomes "MSN Live", while "Holland" stays as it is.
  // An unknown key gives an empty name, not the key itself.
  EXPECT_EQ(FunctionCatalogue::SmartSearchLanguageName("TChinese"), "Tranditional Chinese");
  EXPECT_EQ(FunctionCatalogue::SmartSearchLanguageName("Holland"), "Holland");
  EXPECT_EQ(FunctionCatalogue::SmartSearchEngineName("Finder"), "Desktop File Search");
  EXPECT_EQ(FunctionCatalogue::SmartSearchEngineName("Yahoo"), "Yahoo!");
  EXPECT_EQ(FunctionCatalogue::SmartSearchEngineName("MSN"), "MSN Live");
  EXPECT_EQ(FunctionCatalogue::SmartSearchEngineName("Nothing"), "");
}

namespace {

// Drops the scheme and keeps everything from the first slash on, so "host/search?q=" gives
// "/search?q=". The prefix must be at least as long as the scheme and have a slash after the host;
// otherwise substr throws std::out_of_range, as it would for the empty prefix of an unknown
// position.
std::string PathOf(const std::string& prefix) {
  std::string rest = prefix.substr(std::string("http://").size());
  return rest.substr(rest.find('/'));
}
// Keeps what PathOf leaves out. With no slash after the scheme, find returns npos and the whole
// rest is the host, so only a prefix shorter than the scheme throws.
std::string HostOf(const std::string& prefix) {
  std::string rest = prefix.substr(std::string("http://").size());
  return rest.substr(0, rest.find('/'));
}

}  // namespace

// A prefix is complete up to the search text, so the expected paths end in "=". The language may
// change a value (hl=nl), the page (the Dutch Wikipedia path) or the set of fields (Yahoo has fr
// in German but not in Japanese).
TEST(SmartSearchAddress, QueriesPerEngineAndLanguage) {
  const int google = 1, yahoo = 2, msn = 3, wikipedia = 4, youtube = 5, yandex = 6, rambler = 7;
  const int english = 0, tchinese = 1, schinese = 2, french = 3, german = 4, russian = 5, japan = 6, holland = 10;
  struct Case {
    int engine;
    int language;
    const char* path;
  } cases[] = {
      {google, english, "/search?hl=en&q="},
      {google, russian, "/search?hl=be&q="},
      {google, holland, "/search?hl=nl&q="},
      {yahoo, german, "/search?ei=UTF-8&fr=sfp&p="},
      {yahoo, japan, "/search?ei=UTF-8&p="},
      {msn, schinese, "/results.aspx?mkt=zh-cn&q="},
      {wikipedia, russian, "/wiki/%D0%A1%D0%BB%D1%83%D0%B6%D0%B5%D0%B1%D0%BD%D0%B0%D1%8F:Search?search="},
      {wikipedia, holland, "/wiki/Speciaal:Zoeken?search="},
      {youtube, schinese, "/results?locale=zh_HK&search_query="},
      {yandex, japan, "/yandsearch?text="},
      {rambler, french, "/srch?set=www&words="},
  };
  for (const Case& c : cases) {
    std::string prefix = SmartSearchAddress::Prefix(c.engine, c.language);
    SCOPED_TRACE(prefix);
    EXPECT_EQ(prefix.rfind("http://", 0), 0u);
    EXPECT_EQ(PathOf(prefix), c.path);
  }
  // Hosts shared as documented.
  EXPECT_EQ(HostOf(SmartSearchAddress::Prefix(google, french)), HostOf(SmartSearchAddress::Prefix(google, german)));
  // French and German share a host, but not the English one: the language can change the host as
  // well as the query.
  EXPECT_NE(HostOf(SmartSearchAddress::Prefix(google, french)), HostOf(SmartSearchAddress::Prefix(google, english)));
  EXPECT_NE(HostOf(SmartSearchAddress::Prefix(google, tchinese)), HostOf(SmartSearchAddress::Prefix(google, english)));
  EXPECT_EQ(HostOf(SmartSearchAddress::Prefix(wikipedia, tchinese)),
            HostOf(SmartSearchAddress::Prefix(wikipedia, schinese)));
  EXPECT_NE(HostOf(SmartSearchAddress::Prefix(msn, schinese)), HostOf(SmartSearchAddress::Prefix(msn, english)));
  EXPECT_EQ(SmartSearchAddress::Prefix(yandex, english), SmartSearchAddress::Prefix(yandex, holland));
}

// Dutch borrows entries here, so a change to the Dutch Yahoo host or the English YouTube address
// has to carry over. Comparing two Prefix results instead of literals ties the entries together.
TEST(SmartSearchAddress, DutchExceptions) {
  const int yahoo = 2, msn = 3, youtube = 5, english = 0, holland = 10;
  // MSN has no Dutch search: the Dutch Yahoo host with its own query.
  std::string msnDutch = SmartSearchAddress::Prefix(msn, holland);
  EXPECT_EQ(HostOf(msnDutch), HostOf(SmartSearchAddress::Prefix(yahoo, holland)));
  EXPECT_EQ(PathOf(msnDutch), "/search?fr=fp-tab-web-t-1&ei=UTF-8&p=");
  // YouTube has no Dutch site: the English address.
  EXPECT_EQ(SmartSearchAddress::Prefix(youtube, holland), SmartSearchAddress::Prefix(youtube, english));
  // The Dutch Yahoo query separates its fields with plain "&", so the text reaches "p".
  std::string yahooDutch = SmartSearchAddress::Prefix(yahoo, holland);
  EXPECT_EQ(yahooDutch.find("&amp;"), std::string::npos);
  EXPECT_EQ(PathOf(yahooDutch), "/search?fr=fp-tab-web-t-1&ei=UTF-8&p=");
}

// Finder is position 0 and has no web address. The other pairs step just outside engines 0 to 7
// and languages 0 to 10. The pair {6, 11} shows that the language is checked even for Yandex,
// which gives English and Dutch the same address.
TEST(SmartSearchAddress, FinderAndUnknownPositionsHaveNoAddress) {
  for (auto [engine, language] : {std::pair{0, 0}, {8, 0}, {-1, 0}, {1, 11}, {1, -1}, {6, 11}}) {
    EXPECT_EQ(SmartSearchAddress::Prefix(engine, language), "") << engine << "," << language;
  }
}
