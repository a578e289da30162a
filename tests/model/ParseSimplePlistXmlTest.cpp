#include "ParseSimplePlistXml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "PlistCanon.h"
#include "PlistValue.h"

namespace {

using plist_canon::Canon;
using plist_canon::Libplist;

// Whenever the fast reader reads a text, it reads what libplist reads. Answers whether it read it.
bool ReadsAsLibplist(const std::string& xml) {
  std::optional<PlistValue> fast = ParseSimplePlistXml(xml);
  if (!fast) return false;
  EXPECT_EQ(Canon(*fast), Libplist(xml)) << xml.substr(0, 400);
  return true;
}

std::string Document(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         body + "\n</plist>\n";
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ParseSimplePlistXmlTest, ReadsTheShippedDocumentsAsLibplistDoes) {
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SUITE_DATA_DIR)) {
    if (entry.path().extension() != ".xml") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string text = ReadText(entry.path());
    read += ReadsAsLibplist(text) ? 1 : 0;
    // And as the suite writes them back.
    if (auto value = PlistValue::FromXml(text)) ReadsAsLibplist(value->ToXml());
  }
  EXPECT_GT(read, 0);
}

TEST(ParseSimplePlistXmlTest, ReadsEveryDeviceDocumentItself) {
  // The documents read on every attachment and settings change take the fast road.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SUITE_DATA_DIR "/Applications")) {
    if (entry.path().parent_path().filename() != "User") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_TRUE(ReadsAsLibplist(ReadText(entry.path())));
  }
}

TEST(ParseSimplePlistXmlTest, TakesPlainLayoutsAndLeavesTheRestToLibplist) {
  struct Case {
    const char* body;
    bool fast;
  } cases[] = {
      {"<dict><key>a</key><integer>1</integer><key>b</key><string>x</string></dict>", true},
      {"<dict>\n\t<key>b</key>\n\t<true/>\n\t<key>a</key>\n\t<false/>\n</dict>", true},  // unsorted keys
      {"<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>", true},  // repeated key
      {"<dict/>", true},
      {"<array/>", true},
      {"<array></array>", true},
      {"<string/>", true},
      {"<string></string>", true},
      {"<string>  two  words \n end </string>", true},
      {"<string>a&amp;b&lt;c&gt;d&quot;e&apos;f</string>", true},
      {"<array><integer>-5</integer><integer>0</integer><integer>9223372036854775807</integer></array>", true},
      {"<key>a</key>", false},
      {"<integer>-9223372036854775808</integer>", false},
      {"<integer>18446744073709551615</integer>", false},
      {"<integer>010</integer>", false},
      {"<integer>0x10</integer>", false},
      {"<integer> 5</integer>", false},
      {"<integer>+5</integer>", false},
      {"<integer></integer>", false},
      {"<array><real>1.5</real><real>-2</real><real>0.1e-3</real><real>6E23</real><real/></array>", true},
      {"<real>1.</real>", false},
      {"<real>.5</real>", false},
      {"<real>+1</real>", false},
      {"<real> 1</real>", false},
      {"<real>1e999</real>", false},
      {"<real>nan</real>", false},
      {"<real>0x1p3</real>", false},
      {"<data>AAEC</data>", false},
      {"<date>2001-01-01T00:00:00Z</date>", false},
      {"<string>&#65;</string>", false},
      {"<string>&nbsp;</string>", false},
      {"<string>caf\xc3\xa9</string>", true},
      {"<dict><key>\xc3\xa9</key><string>\xff\xfe</string></dict>", true},  // kept as bytes, as libplist does
      {"<string>a\r\nb</string>", false},
      {"<string>a>b</string>", false},
      {"<string><![CDATA[x]]></string>", false},
      {"<!-- note --><dict/>", false},
      {"<dict><!-- note --></dict>", false},
      {"<dict><key>a</key></dict>", false},
      {"<dict><integer>1</integer></dict>", false},
      {"<dict><key>a</key><integer>1</integer>", false},
      {"<true></true>", false},
      {"<dict/><dict/>", false},
      {"<Dict/>", false},
      {"<dict attr=\"1\"/>", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(ReadsAsLibplist(Document(c.body)), c.fast);
  }
  EXPECT_FALSE(ReadsAsLibplist("<plist><dict/></plist><plist>"));
  EXPECT_FALSE(ReadsAsLibplist("<plistx><dict/></plistx>"));
  EXPECT_FALSE(ReadsAsLibplist("<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><string>&e;</string></plist>"));
  EXPECT_FALSE(ReadsAsLibplist("<plist version=\"1.1\"><dict/></plist>"));
  EXPECT_TRUE(ReadsAsLibplist("<plist version=\"1.0\"><dict/></plist>"));
  EXPECT_TRUE(ReadsAsLibplist("<plist><array><string>x</string></array></plist>"));
}

TEST(ParseSimplePlistXmlTest, DamagedDocumentsAreReadAsLibplistReadsThemOrLeftToIt) {
  // Every single-character damage of a shipped document: deleted, doubled, replaced.
  const std::string original =
      ReadText(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/305397776/User/Mapping.xml");
  const std::string alphabet = "<>/&;! \t\nakeyintgrsdcpl0123456789-\"=?";
  std::mt19937 random(5);
  for (size_t i = 0; i < original.size(); ++i) {
    SCOPED_TRACE(i);
    ReadsAsLibplist(original.substr(0, i) + original.substr(i + 1));
    ReadsAsLibplist(original.substr(0, i + 1) + original.substr(i));
    std::string replaced = original;
    replaced[i] = alphabet[random() % alphabet.size()];
    ReadsAsLibplist(replaced);
  }
}

}  // namespace
