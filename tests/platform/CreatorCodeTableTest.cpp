/*
 * Checks how CreatorCodeTable packs four characters into a 32-bit code and finds codes by
 * application identifier after loading a property list. Zero means that there is no code, be it
 * for text of the wrong form, an unknown identifier or a file that cannot be used.
 */
#include "CreatorCodeTable.h"

#include <gtest/gtest.h>

#include "Locations.h"
#include "TestFolder.h"

namespace {

TEST(CreatorCodeTable, FourCharacterCodes) {
  // The first character fills the highest byte: G, I, M, P are 47, 49, 4D, 50 and give 0x47494D50.
  // A space counts as a character, but a tab does not. The last text is four bytes long, so it is
  // its non-ASCII bytes that make it 0.
  struct Case {
    const char* text;
    uint32_t code;
  } cases[] = {
      {"8BIM", 0x3842494D}, {"GIMP", 0x47494D50}, {"ttxt", 0x74747874}, {"a b ", 0x61206220},
      {"", 0},              {"ABC", 0},           {"ABCDE", 0},         {"AB\tC", 0},
      {"\xC3\xA9t\xC3", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CreatorCodeTable::FourCharCode(c.text), c.code) << c.text;
}

TEST(CreatorCodeTable, LooksUpTheMappingFile) {
  TestFolder folder;
  const std::string path = folder.Write("CreatorCodes.xml", PlistText(R"(<dict>
  <key>org.gimp.GIMP</key><string>GIMP</string>
  <key>org.kde.krita</key><string>KRTA</string>
  <key>too.long</key><string>KRITA</string>
  <key>a.number</key><integer>1095978573</integer>
  <key>a.list</key><array><string>LIST</string></array>
</dict>)"));
  CreatorCodeTable table;
  // Load succeeds although three entries are unusable; they look up as 0 and the others keep their
  // codes. Identifiers are compared with case, so org.gimp.gimp is unknown.
  ASSERT_TRUE(table.Load(path));
  struct Case {
    const char* identifier;
    uint32_t code;
  } cases[] = {
      {"org.gimp.GIMP", 0x47494D50}, {"org.kde.krita", 0x4B525441}, {"org.gimp.gimp", 0}, {"too.long", 0},
      {"a.number", 0},               {"a.list", 0},                 {" ", 0},             {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(table.Lookup(c.identifier), c.code) << c.identifier;
}

TEST(CreatorCodeTable, UnreadableFileLeavesNoCodes) {
  TestFolder folder;
  const std::string notADict = folder.Write("array.xml", PlistText("<array><string>GIMP</string></array>"));
  const std::string broken = folder.Write("broken.xml", "<plist><dict><key>org.gimp.GIMP</key>");
  for (const std::string& path : {notADict, broken, folder.File("missing.xml")}) {
    CreatorCodeTable table;
    // A code set beforehand shows that a failed Load empties the table instead of keeping the old
    // entries.
    table.Set("org.gimp.GIMP", 0x47494D50);
    EXPECT_FALSE(table.Load(path)) << path;
    EXPECT_EQ(table.Lookup("org.gimp.GIMP"), 0u) << path;
  }
}

TEST(CreatorCodeTable, ShippedExampleLoads) {
  CreatorCodeTable table;
  const Locations installed(SUITE_DATA_DIR "/Applications", "/nonexistent", "/nonexistent");
  ASSERT_TRUE(table.Load(installed.CreatorCodesPath()));
  EXPECT_EQ(table.Lookup("org.gimp.GIMP"), CreatorCodeTable::FourCharCode("GIMP"));
  // The application of the shipped per-application profile.
  EXPECT_EQ(table.Lookup("com.example.Sketch"), 1397441352u);
}

}  // namespace
