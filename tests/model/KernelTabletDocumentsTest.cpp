/*
 * Generates settings documents for made-up tablets from a few facts and the shipped templates,
 * then reads the files back and counts their entries. FromNodes supplies the facts, and the tests
 * vary only the numbers of pad buttons, strips and rings. Generate fills a folder and keeps
 * documents already there, whereas GenerateDescription brings an existing description up to date.
 * MakeDescription builds that description in memory. Each test has its own folder, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GeneratedDocuments.h"

namespace {

using G = GeneratedDocuments;

// A tablet described only by its evdev nodes.
KernelTabletFacts FromNodes(int padButtons, int strips, int rings) {
  // The size, name and pen stay the same for all callers, and later checks repeat them as
  // literals: 21600 by 13500, and two barrel buttons.
  KernelTabletFacts facts;
  facts.vendorID = 0x1234;
  facts.productID = 0x0042;
  facts.name = "Made-up Tablet Pen";
  facts.width = 21600;
  facts.height = 13500;
  facts.penButtons = 2;
  facts.eraser = true;
  facts.padButtons = padButtons;
  facts.strips = strips;
  facts.rings = rings;
  return facts;
}

struct Case {
  const char* what;
  int padButtons, strips, rings;
};

// Strips and rings are handled alike, as scroll controls, each with three up and three down
// entries. With 2 strips and 2 rings there are 4 controls, so both lists run from 1 to 12. The
// button counts lie on both sides of the template's, so entries have to be dropped as well as
// added.
TEST(KernelTabletDocuments, GeneratesWhatTheTabletHas) {
  const Case cases[] = {
      {"a pen only: no board document", 0, 0, 0},
      {"fewer pad buttons than the template", 4, 0, 1},
      {"more pad buttons than the template", 13, 2, 0},
      {"two rings and two strips", 16, 2, 2},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    ASSERT_TRUE(
        KernelTabletDocuments::Generate(FromNodes(c.padButtons, c.strips, c.rings), G::Templates(), folder.Path()))
        << c.what;
    const PlistDict pen = G::Root(folder, "Pen.xml");
    EXPECT_EQ(G::Int(pen, "RawDataType"), 2) << c.what;
    EXPECT_EQ(G::Indexes(pen, "PenButton"), G::OneTo(3)) << c.what << ": the tip and two barrel buttons";

    const PlistDict mapping = G::Root(folder, "Mapping.xml");
    ASSERT_FALSE(mapping.empty()) << c.what;
    const PlistValue& tablet = mapping.at("Tablet");
    EXPECT_EQ(tablet.Find("Size")->Find("Width")->IntValue(), 21600) << c.what;
    EXPECT_EQ(tablet.Find("Size")->Find("Height")->IntValue(), 13500) << c.what;
    EXPECT_EQ(tablet.Find("Region")->Find("Right")->IntValue(), 21600) << c.what;
    EXPECT_EQ(mapping.at("BoardType").StringValue(), "BoardNormal") << c.what;

    for (const char* shared : {"Mouse.xml", "Keyboard.xml"})
      EXPECT_EQ(PlistValue::ReadFile(folder.File(shared)), PlistValue::ReadFile(G::Templates() + "/" + shared))
          << c.what << ": " << shared << " as shipped";

    // Any one kind of control is enough for a board document; with none, the file must not exist
    // and the remaining checks have nothing to read.
    const bool pad = c.padButtons + c.strips + c.rings > 0;
    EXPECT_EQ(std::filesystem::exists(folder.File("Board.xml")), pad) << c.what;
    if (!pad) continue;
    const PlistDict board = G::Root(folder, "Board.xml");
    EXPECT_EQ(G::Indexes(board, "BoardHardButton"), G::OneTo(c.padButtons)) << c.what;
    EXPECT_TRUE(G::Indexes(board, "BoardSoftButton").empty()) << c.what;
    const int controls = c.strips + c.rings;
    EXPECT_EQ(G::Count(board, "ScrollTypeArray"), static_cast<size_t>(controls)) << c.what;
    EXPECT_EQ(G::Count(board, "TouchScroll"), static_cast<size_t>(controls)) << c.what;
    EXPECT_EQ(G::Indexes(board, "BoardSliderScrollUp"), G::OneTo(3 * controls)) << c.what;
    EXPECT_EQ(G::Indexes(board, "BoardSliderScrollDown"), G::OneTo(3 * controls)) << c.what;
    EXPECT_EQ(G::Count(board, "SoftButtonBarPosition"), 0u) << c.what;
  }
}

TEST(KernelTabletDocuments, ScrollChannelsFollowStripsThenRings) {
  TestFolder folder;
  ASSERT_TRUE(KernelTabletDocuments::Generate(FromNodes(2, 1, 2), G::Templates(), folder.Path()));
  const PlistDict board = G::Root(folder, "Board.xml");
  const PlistArray& scrolls = *board.at("ScrollTypeArray").AsArray();
  ASSERT_EQ(scrolls.size(), 3u);
  // Rings start at channel 2 even though this tablet has a single strip, so channel 1 stays
  // unused. ButtonIndex, in contrast, runs on without a gap as 1, 2, 3.
  const int64_t channels[] = {0, 2, 3};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scrolls[i].Find("ButtonIndex")->IntValue(), static_cast<int64_t>(i + 1));
    EXPECT_EQ(scrolls[i].Find("ScrollParseIndex")->AsArray()->at(0).IntValue(), channels[i]);
    EXPECT_EQ(scrolls[i].Find("ScrollType")->StringValue(), "BoardSliderScrollUpDown");
  }
}

// Pen.xml holds text that cannot be parsed, so its empty root shows that it was not replaced.
// Board.xml was absent and is still generated, which means the check is made for each file and not
// for the folder.
TEST(KernelTabletDocuments, DocumentsAlreadyThereAreKept) {
  TestFolder folder;
  const std::string edited = folder.Write("Pen.xml", "not a property list");
  ASSERT_TRUE(KernelTabletDocuments::Generate(FromNodes(4, 0, 0), G::Templates(), folder.Path()));
  EXPECT_TRUE(G::Root(folder, "Pen.xml").empty());
  EXPECT_FALSE(G::Root(folder, "Board.xml").empty());
}

TEST(KernelTabletDocuments, DescriptionFollowsWhatTheTabletIsNow) {
  // First seen through the kernel's generic driver (no pad node), then through its own.
  TestFolder folder;
  const std::string path = folder.File("DeviceUI.xml");
  const std::string templatePath = G::Templates() + "/DeviceUI.xml";
  // Reads the file anew on each call, so it reports what is on disk at that moment. A missing file
  // or one without a Menu array counts as having no board tab.
  auto boardTab = [&] {
    const auto ui = PlistValue::ReadFile(path);
    if (!ui || !ui->Find("Menu") || !ui->Find("Menu")->AsArray()) return false;
    for (const PlistValue& tab : *ui->Find("Menu")->AsArray())
      if (tab.Find("TabView") && tab.Find("TabView")->StringValue() == "BoardFunction") return true;
    return false;
  };
  ASSERT_TRUE(KernelTabletDocuments::GenerateDescription(FromNodes(0, 0, 0), templatePath, path));
  EXPECT_FALSE(boardTab());
  ASSERT_TRUE(KernelTabletDocuments::GenerateDescription(FromNodes(8, 0, 1), templatePath, path));
  EXPECT_TRUE(boardTab());
  // Taken after the second write, so only the third call, with unchanged facts, can alter it.
  const auto before = std::filesystem::last_write_time(path);
  ASSERT_TRUE(KernelTabletDocuments::GenerateDescription(FromNodes(8, 0, 1), templatePath, path));
  EXPECT_EQ(std::filesystem::last_write_time(path), before) << "the same description is not written again";
}

// A template folder that does not exist and a width of 0 are both refused. In the second case no
// mapping may be left behind, since later runs keep documents they find.
TEST(KernelTabletDocuments, MissingTemplatesOrSizeAnswerNo) {
  TestFolder folder;
  EXPECT_FALSE(KernelTabletDocuments::Generate(FromNodes(4, 0, 0), folder.File("none"), folder.File("out")));
  KernelTabletFacts sizeless = FromNodes(0, 0, 0);
  sizeless.width = 0;
  EXPECT_FALSE(KernelTabletDocuments::Generate(sizeless, G::Templates(), folder.File("out2")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("out2/Mapping.xml")));
}

}  // namespace

namespace {

// Checks the description in memory against the facts, for a tablet without a pad and for one with
// six buttons and a ring.
TEST(KernelTabletDocuments, DescriptionNamesTheTabletAndListsWhatItHas) {
  const auto templateFile = PlistValue::ReadFile(G::Templates() + "/DeviceUI.xml");
  ASSERT_TRUE(templateFile);
  struct Case {
    const char* what;
    int padButtons, strips, rings;
    bool boardTab;
  };
  const Case cases[] = {{"pen only", 0, 0, 0, false}, {"pad with a ring", 6, 0, 1, true}};
  for (const Case& c : cases) {
    const auto ui = KernelTabletDocuments::MakeDescription(*templateFile, FromNodes(c.padButtons, c.strips, c.rings));
    ASSERT_TRUE(ui) << c.what;
    EXPECT_EQ(ui->Find("DeviceName")->StringValue(), "Made-up Tablet Pen") << c.what;
    bool board = false;
    for (const PlistValue& tab : *ui->Find("Menu")->AsArray())
      board = board || tab.Find("TabView")->StringValue() == "BoardFunction";
    EXPECT_EQ(board, c.boardTab) << c.what;
    const PlistDict& top = *ui->AsDict();
    // The description is placed in a one-element Profile array first, so that the helper used on
    // the generated documents can count its buttons too.
    EXPECT_EQ(G::Indexes(PlistDict{{"Profile", PlistValue(PlistArray{PlistValue(top)})}}, "BoardHardButton"),
              G::OneTo(c.padButtons))
        << c.what;
    std::vector<int64_t> uiIndexes;
    for (const PlistValue& b : *ui->Find("Buttons")->AsArray())
      if (b.Find("Type")->StringValue() != "PenButton") uiIndexes.push_back(b.Find("UIIndex")->IntValue());
    // Apart from the pen buttons, entries are numbered from 101 without gaps, in array order. Six
    // pad buttons and one ring give 6 + 6 * 1 = 12 entries, 101 to 112.
    for (size_t i = 0; i < uiIndexes.size(); ++i) EXPECT_EQ(uiIndexes[i], 101 + static_cast<int64_t>(i)) << c.what;
    EXPECT_EQ(uiIndexes.size(), static_cast<size_t>(c.padButtons + 6 * (c.strips + c.rings))) << c.what;
  }
}

}  // namespace
