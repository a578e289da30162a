/*
 * Mapping documents are checked from the inside out: RegionXml and ModulateMask alone, then
 * MappingXml, which combines them, then MappingXmlManager, which loads and saves them as files.
 * Most document tests read a dictionary with SetWithDic, change fields through setters, and
 * compare what GetMappingDic gives back. That result merges known fields into the dictionary as it
 * was read, so unknown keys have to survive. The manager keeps a user document and a default
 * document apart, and the last test loads the shipped user files.
 */
#include "MappingXml.h"

#include <gtest/gtest.h>

#include "MappingXmlManager.h"
#include "TestFolder.h"

namespace {

PlistDict Dict(std::initializer_list<std::pair<const std::string, PlistValue>> items) { return PlistDict(items); }

// The order is left, right, top, bottom, the same as in SetRegion and SetScreenRegion. These are
// edges, not an origin and a size.
PlistDict RegionDic(int left, int right, int top, int bottom) {
  return Dict({{"Left", left}, {"Right", right}, {"Top", top}, {"Bottom", bottom}});
}

// Order and repeats are kept, which the mask tests need: they pass "TopSide" twice and compare the
// order of names written.
PlistArray Names(std::initializer_list<const char*> names) {
  PlistArray a;
  for (const char* n : names) a.emplace_back(n);
  return a;
}

// A modulating board whose own mask switches on every strip but whose region offers
// only the left one; the right strip's entry carries a marker key.
PlistDict ModulatingMapping(const char* boardType) {
  // The left strip spans 0 to 500 and the right one 3500 to 4000. There are no entries for top and
  // bottom although the outer mask names them, so reading has to cope with their absence.
  PlistDict region = Dict({{"ModulateMask", Names({"LeftSide"})},
                           {"LeftSide", Dict({{"Region", RegionDic(0, 500, 0, 3000)}})},
                           {"RightSide", Dict({{"Region", RegionDic(3500, 4000, 0, 3000)}, {"Marker", "kept"}})}});
  return Dict({{"BoardType", boardType},
               {"BoardModulate", Dict({{"ModulateMask", Names({"LeftSide", "RightSide", "TopSide", "BottomSide"})},
                                        {"ModulateRegion", region}})}});
}

// Answers an empty dictionary when the key is missing or holds another type, which lets calls be
// nested without null checks. The fallback is static because a reference to it is returned.
// Otherwise the result points into the argument, which has to stay alive.
const PlistDict& At(const PlistDict& dict, const char* key) {
  static const PlistDict empty;
  const PlistDict* d = plist::DictAt(dict, key);
  return d ? *d : empty;
}

}  // namespace

TEST(RegionXml, EdgesBecomeARectangleThatNeverGoesNegative) {
  RegionXml region;
  region.SetRegionWithDic(RegionDic(100, 50, 20, 10));
  // The width would be 50 - 100 = -50 and the height 10 - 20 = -10. Both become 0 while the origin
  // stays at the left and top edges.
  EXPECT_EQ(region.GetRegionRect(), (CGRectF{100, 20, 0, 0}));
  region.SetRegionWithDic(Dict({{"Right", 300}}));  // only the keys present change
  // Only Right changed, so the width is 300 - 100 = 200 and the height is still 0.
  EXPECT_EQ(region.GetRegionRect(), (CGRectF{100, 20, 200, 0}));
}

TEST(RegionXml, FractionsAreHeldButTruncatedTowardZeroOnWrite) {
  RegionXml region;
  // The rectangle becomes edges: right is 10.7 + 20.6 = 31.3 and bottom is -10.7 + 5 = -5.7.
  // Cutting toward zero writes 31 and -5, where rounding down would give -6.
  region.SetRegionWithRect(CGRectF{10.7f, -10.7f, 20.6f, 5.0f});
  EXPECT_FLOAT_EQ(region.GetLeft(), 10.7f);
  EXPECT_FLOAT_EQ(region.GetRight(), 31.3f);
  const PlistDict& dic = region.GetRegionDic();
  EXPECT_EQ(dic.at("Left"), PlistValue(10));
  EXPECT_EQ(dic.at("Right"), PlistValue(31));
  EXPECT_EQ(dic.at("Top"), PlistValue(-10));
  EXPECT_EQ(dic.at("Bottom"), PlistValue(-5));
  // The stored type counts as well as the value, because the file is meant to hold integers.
  EXPECT_TRUE(dic.at("Left").IsInteger());
}

TEST(RegionXml, NumbersAreReadWithIntegerConversion) {
  struct Case {
    PlistValue value;
    float expected;
  } cases[] = {
      {PlistValue(50800), 50800}, {PlistValue("31750"), 31750}, {PlistValue(12.9), 12},
      {PlistValue("-7.5"), -7},   {PlistValue("abc"), 0},       {PlistValue(PlistArray{}), 0},
  };
  for (const auto& c : cases) {
    RegionXml region;
    // All edges start at 1 so that an expected 0 differs from an untouched field. Unreadable text
    // and an array therefore really set the edge to 0 and are not skipped.
    region.SetRegion(1, 1, 1, 1);
    region.SetRegionWithDic(Dict({{"Left", c.value}}));
    EXPECT_EQ(region.GetLeft(), c.expected) << c.value.ToXml();
  }
}

// Left is 1, right 2, top 4 and bottom 8, so bottom with left gives 9. A repeated name sets its
// bit once, and unknown names or entries that are not strings add nothing.
TEST(ModulateMask, NamesAndBitsConvertBothWays) {
  struct Case {
    PlistArray names;
    int32_t mask;
  } cases[] = {
      {Names({"BottomSide", "LeftSide"}), 9},
      {Names({"LeftSide", "RightSide", "TopSide", "BottomSide"}), 15},
      {Names({"TopSide", "TopSide"}), 4},
      {Names({"FrontSide", "RightSide"}), 2},
      {PlistArray{PlistValue(1), PlistValue("LeftSide")}, 1},
      {PlistArray{}, 0},
  };
  for (const auto& c : cases) {
    ModulateMask mask;
    mask.SetWithArray(&c.names);
    EXPECT_EQ(mask.ModulateMaskValue(), c.mask) << PlistValue(c.names).ToXml();
  }
  ModulateMask mask;
  mask.SetModulateMask(9);
  // Names come out in bit order, left before bottom, whatever order they were read in.
  EXPECT_EQ(mask.GetDicArray(), Names({"LeftSide", "BottomSide"}));
  // Bit 16 belongs to no side, so it produces no name.
  mask.SetModulateMask(15 | 16);
  EXPECT_EQ(mask.GetDicArray(), Names({"LeftSide", "RightSide", "TopSide", "BottomSide"}));
  EXPECT_TRUE(mask.HaveSide("TopSide"));
  // A null array clears the mask and does not keep the previous sides.
  mask.SetWithArray(nullptr);
  EXPECT_TRUE(mask.GetDicArray().empty());
  EXPECT_FALSE(mask.HaveSide("TopSide"));
}

TEST(MappingXml, FreshDocumentHasItsDefaults) {
  MappingXml doc;
  EXPECT_EQ(doc.GetScreenAreaMode(), "");
  EXPECT_EQ(doc.GetBoardType(), "");
  EXPECT_EQ(doc.GetTabletRelativeDPIX(), 1.0f);
  EXPECT_EQ(doc.GetTabletRelativeDPIY(), 1.0f);
  const PlistDict& dic = doc.GetMappingDic();
  EXPECT_EQ(At(dic, "Screen").at("AreaMode"), PlistValue(""));
  EXPECT_EQ(At(dic, "Tablet").at("DirectionMode"), PlistValue(""));
  EXPECT_EQ(At(At(dic, "Tablet"), "RelativeDPI").at("X"), PlistValue(1));
  // The board type and its modulation entry are left out while no board type is set. The screen
  // and tablet parts are written even with their defaults.
  EXPECT_FALSE(dic.contains("BoardType"));
  EXPECT_FALSE(dic.contains("BoardModulate"));
}

TEST(MappingXml, AbsentModesKeepTheCurrentOnesAndWrongTypesCountAsAbsent) {
  MappingXml doc;
  doc.SetWithDic(Dict({{"Screen", Dict({{"AreaMode", "AreaMonitor"}, {"AreaMonitorIndex", "1"}})},
                       {"Tablet", Dict({{"AreaMode", "AreaPart"}, {"DirectionMode", "Direction-90"}})},
                       {"BoardType", "BoardNormal"}}));
  // The second dictionary is applied to the same document. The monitor index goes from 1 to 2,
  // while the modes, given as a number, an array or not at all, keep their first values.
  doc.SetWithDic(Dict({{"Screen", Dict({{"AreaMonitorIndex", 2}})},
                       {"Tablet", Dict({{"AreaMode", 7}, {"DirectionMode", PlistArray{}}})},
                       {"BoardType", PlistDict{}}}));
  EXPECT_EQ(doc.GetScreenAreaMode(), "AreaMonitor");
  EXPECT_EQ(doc.GetScreenMonitorIndex(), 2);
  EXPECT_EQ(doc.GetTabletAreaMode(), "AreaPart");
  EXPECT_EQ(doc.GetTabletDirectionMode(), "Direction-90");
  EXPECT_EQ(doc.GetBoardType(), "BoardNormal");
  // An empty optional also counts as absent, so it does not clear the mode.
  doc.SetScreenAreaMode(std::nullopt);
  EXPECT_EQ(doc.GetScreenAreaMode(), "AreaMonitor");
}

TEST(MappingXml, PartsOfTheWrongTypeAreIgnored) {
  MappingXml doc;
  // A size is set beforehand to show that the number 12 in place of the size dictionary leaves it
  // at 4000 by 3000. The text "2" for the resolution part is skipped too, which keeps the factor
  // at 1.
  doc.SetTabletSize(4000, 3000);
  doc.SetWithDic(Dict({{"Screen", "AreaFull"}, {"Tablet", Dict({{"Size", 12}, {"RelativeDPI", "2"}})},
                       {"BoardModulate", PlistArray{}}}));
  EXPECT_EQ(doc.GetTabletSize(), (CGSizeF{4000, 3000}));
  EXPECT_EQ(doc.GetTabletRelativeDPIX(), 1.0f);
  EXPECT_EQ(doc.GetBoardModulatMask(), 0);
}

TEST(MappingXml, UnknownKeysSurviveAtEveryLevel) {
  MappingXml doc;
  doc.SetWithDic(Dict({{"Version", 3},
                       {"Screen", Dict({{"Region", Dict({{"Left", 5}, {"Note", "n"}})}, {"Extra", true}})},
                       {"Tablet", Dict({{"Size", Dict({{"Width", 4000}, {"Unit", "lpi"}})}})}}));
  // This overwrites the four edges only. Left goes from 5 to 1 while "Note" in the same dictionary
  // stays.
  doc.SetScreenRegion(1, 2, 3, 4);
  const PlistDict& dic = doc.GetMappingDic();
  EXPECT_EQ(dic.at("Version"), PlistValue(3));
  EXPECT_EQ(At(dic, "Screen").at("Extra"), PlistValue(true));
  EXPECT_EQ(At(At(dic, "Screen"), "Region").at("Note"), PlistValue("n"));
  EXPECT_EQ(At(At(dic, "Screen"), "Region").at("Left"), PlistValue(1));
  EXPECT_EQ(At(At(dic, "Tablet"), "Size").at("Unit"), PlistValue("lpi"));
}

TEST(MappingXml, OwnMaskCountsWhileOnlyOfferedSidesAreRewritten) {
  MappingXml doc;
  doc.SetWithDic(ModulatingMapping("BoardModulate"));
  // All four sides give 1 + 2 + 4 + 8 = 15 in the board's own mask, while the region's mask holds
  // only left, 1. The two are kept apart, and the right strip is readable although it is not
  // offered.
  EXPECT_EQ(doc.GetBoardModulatMask(), 15);
  EXPECT_EQ(doc.GetBoardModulateXml().GetModulateRegionMask(), 1);
  EXPECT_EQ(doc.GetModulatLeftSide(), (CGRectF{0, 0, 500, 3000}));
  EXPECT_EQ(doc.GetModulatRightSide(), (CGRectF{3500, 0, 500, 3000}));
  EXPECT_EQ(doc.GetModulatTopSide(), (CGRectF{}));

  // Both strips change in memory, but only the left one is offered, so 600 is written and 3400 is
  // not.
  doc.GetBoardModulateXml().GetModulateRegion().GetLeftRegionXml().SetRegion(0, 600, 0, 3000);
  doc.GetBoardModulateXml().GetModulateRegion().GetRightRegionXml().SetRegion(3400, 4000, 0, 3000);
  // This replaces the board's own mask alone. The region's inner mask still decides which strips
  // are rewritten.
  doc.GetBoardModulateXml().SetModulateMask(2);
  const PlistDict& modulate = At(doc.GetMappingDic(), "BoardModulate");
  EXPECT_EQ(modulate.at("ModulateMask"), PlistValue(Names({"RightSide"})));
  const PlistDict& region = At(modulate, "ModulateRegion");
  EXPECT_EQ(region.at("ModulateMask"), PlistValue(Names({"LeftSide"})));
  EXPECT_EQ(At(At(region, "LeftSide"), "Region").at("Right"), PlistValue(600));
  // The right strip is not offered, so its entry stays as read.
  EXPECT_EQ(At(region, "RightSide").at("Marker"), PlistValue("kept"));
  EXPECT_EQ(At(At(region, "RightSide"), "Region").at("Left"), PlistValue(3500));
}

TEST(MappingXml, NormalBoardKeepsTheModulationEntryAsRead) {
  MappingXml doc;
  // A copy is kept to compare the whole entry afterwards. The mask set to 0 below has to stay in
  // memory, because a board type of "BoardNormal" leaves the modulation entry as it was read.
  PlistDict input = ModulatingMapping("BoardNormal");
  doc.SetWithDic(input);
  doc.GetBoardModulateXml().SetModulateMask(0);
  const PlistDict& dic = doc.GetMappingDic();
  EXPECT_EQ(dic.at("BoardType"), PlistValue("BoardNormal"));
  EXPECT_EQ(dic.at("BoardModulate"), input.at("BoardModulate"));
}

// ---- The manager and its files ----

class MappingXmlManagerTest : public ::testing::Test {
 protected:
  // Puts the mapping under the "Mapping" root key that loading requires. The check is an EXPECT
  // because the framework's ASSERT macros cannot be used in a function that returns a value.
  std::string WriteMapping(const std::string& name, const PlistDict& mapping) {
    PlistDict root{{"Mapping", PlistValue(mapping)}};
    std::string path = folder_.File(name);
    EXPECT_TRUE(PlistValue(root).WriteFile(path));
    return path;
  }
  // Reads the file without the manager, so saving is not checked by the code under test. The
  // mapping is returned as a copy because the pointer leads into the local root, and any failure
  // gives an empty dictionary.
  static PlistDict ReadMapping(const std::string& path) {
    auto root = PlistValue::ReadFile(path);
    if (!root || !root->IsDict()) return {};
    const PlistDict* mapping = plist::DictAt(*root->AsDict(), "Mapping");
    return mapping ? *mapping : PlistDict{};
  }

  TestFolder folder_;
  MappingXmlManager manager_;
};

TEST_F(MappingXmlManagerTest, BadFilesAnswerNoAndLeaveTheDocument) {
  std::string good = WriteMapping("good.xml", Dict({{"Screen", Dict({{"AreaMode", "AreaFull"}})}}));
  ASSERT_TRUE(manager_.LoadMappingXml(good));
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"empty path", ""},
      {"missing file", folder_.File("missing.xml")},
      {"a folder", folder_.Path()},
      {"not a property list", folder_.Write("text.xml", "Mapping = AreaFull")},
      {"truncated", folder_.Write("cut.xml", PlistText("<dict><key>Mapping</key><dict>"))},
      {"root is an array", folder_.Write("array.xml", PlistText("<array><string>Mapping</string></array>"))},
      {"no root key", folder_.Write("nokey.xml", PlistText("<dict><key>Pen</key><dict/></dict>"))},
      {"root key not a dictionary", folder_.Write("str.xml", PlistText("<dict><key>Mapping</key><string>x</string></dict>"))},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(manager_.LoadMappingXml(c.path)) << c.name;
    EXPECT_FALSE(manager_.LoadDefaultMappingXml(c.path)) << c.name;
    EXPECT_EQ(manager_.GetMappingXml().GetScreenAreaMode(), "AreaFull") << c.name;
    // The path is remembered even when loading fails. A first save to a file that does not exist
    // yet relies on this.
    EXPECT_EQ(manager_.UserPath(), c.path) << c.name;
  }
}

TEST_F(MappingXmlManagerTest, SaveWritesIntegersToTheLastLoadedPath) {
  std::string path = folder_.File("User/Mapping.xml");
  // Fails, but makes this path the target of the saves below.
  EXPECT_FALSE(manager_.LoadMappingXml(path));  // not there yet
  // Saving does not create folders. It succeeds only after the test has made the "User" folder
  // itself.
  EXPECT_FALSE(manager_.SaveMappingXmlFile());  // no folder to write into
  std::filesystem::create_directories(folder_.File("User"));
  MappingXml& doc = manager_.GetMappingXml();
  doc.SetScreenAreaMode("AreaPart");
  doc.GetScreenXml().GetRegionXml().SetRegionWithRect(CGRectF{10.7f, 0, 20.6f, 100});
  ASSERT_TRUE(manager_.SaveMappingXmlFile());
  PlistDict written = ReadMapping(path);
  const PlistDict& region = At(At(written, "Screen"), "Region");
  EXPECT_EQ(region.at("Left"), PlistValue(10));
  EXPECT_EQ(region.at("Right"), PlistValue(31));
  EXPECT_EQ(At(written, "Screen").at("AreaMode"), PlistValue("AreaPart"));

  ASSERT_TRUE(manager_.LoadMappingXml(path));
  // The edges were saved as 10 and 31, so the width comes back as 21 and not the 20.6 that was
  // set.
  EXPECT_EQ(manager_.GetMappingXml().GetScreenRegionRect(), (CGRectF{10, 0, 21, 100}));
}

TEST_F(MappingXmlManagerTest, SaveWithoutAnyPathOrToAnUnwritablePlaceAnswersNo) {
  // Nothing was loaded before, so there is no remembered path to write to.
  EXPECT_FALSE(manager_.SaveMappingXmlFile());
  EXPECT_FALSE(manager_.SaveMappingXmlFile(folder_.File("no/such/folder/Mapping.xml")));
  std::string target = folder_.File("elsewhere.xml");
  EXPECT_TRUE(manager_.SaveMappingXmlFile(target));
  EXPECT_TRUE(manager_.UserPath().empty());  // an explicit path is not remembered
}

TEST_F(MappingXmlManagerTest, ResetToDefaultChangesMemoryOnly) {
  std::string user = WriteMapping("user.xml", Dict({{"Screen", Dict({{"AreaMode", "AreaPart"}})}}));
  std::string shipped = WriteMapping("shipped.xml", Dict({{"Screen", Dict({{"AreaMode", "AreaFull"}})}}));
  ASSERT_TRUE(manager_.LoadMappingXml(user));
  ASSERT_TRUE(manager_.LoadDefaultMappingXml(shipped));
  // The file's content is taken before the reset and compared afterwards, since the reset must
  // replace the user document without saving it.
  std::string before = TestFolder::Read(user);
  manager_.LoadDefaultMapping();
  EXPECT_EQ(manager_.GetMappingXml().GetScreenAreaMode(), "AreaFull");
  EXPECT_EQ(manager_.GetDefaultMappingXml().GetScreenAreaMode(), "AreaFull");
  EXPECT_EQ(TestFolder::Read(user), before);
  EXPECT_EQ(manager_.DefaultPath(), shipped);
}

TEST_F(MappingXmlManagerTest, SetWithDicIgnoresNothing) {
  // Null pointers are accepted and change neither document. The call after them fills the user
  // document only, so the default's board type stays empty.
  manager_.SetMappingXmlWithDic(nullptr);
  manager_.SetDefaultMappingXmlWithDic(nullptr);
  PlistDict dic = Dict({{"BoardType", "BoardModulate"}});
  manager_.SetMappingXmlWithDic(&dic);
  EXPECT_EQ(manager_.GetMappingXml().GetBoardType(), "BoardModulate");
  EXPECT_EQ(manager_.GetDefaultMappingXml().GetBoardType(), "");
}

TEST(ShippedMapping, EveryDeviceMapsItsWholeTabletOntoTheWholeDesktop) {
  for (const char* id : {"305397776", "305397792"}) {
    MappingXmlManager manager;
    std::string path = std::string(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/") + id + "/User/Mapping.xml";
    ASSERT_TRUE(manager.LoadMappingXml(path)) << id;
    const MappingXml& doc = manager.GetMappingXml();
    EXPECT_EQ(doc.GetScreenAreaMode(), "AreaFull") << id;
    EXPECT_EQ(doc.GetTabletAreaMode(), "AreaFull") << id;
    EXPECT_EQ(doc.GetTabletDirectionMode(), "Direction-0") << id;
    CGSizeF size = doc.GetTabletSize();
    // The strict comparison also rules out a size of 0 by 0, with which the region check below
    // would pass for a file without any tablet data.
    EXPECT_GT(size.width, size.height) << id;
    EXPECT_EQ(doc.GetTabletRegionRect(), (CGRectF{0, 0, size.width, size.height})) << id;
    EXPECT_EQ(doc.GetTabletRelativeDPIX(), 1.0f) << id;
    EXPECT_FALSE(doc.GetBoardType().empty()) << id;
  }
}
