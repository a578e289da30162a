#include "ParseSimplePlistXml.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "PlistValue.h"

namespace {

// A canonical text of a value: the same for the fast reader's value and libplist's tree
// exactly when the values are the same.
std::string Canon(const PlistValue& v) {
  switch (v.GetType()) {
    case PlistValue::Type::Bool:
      return v.BoolValue() ? "T" : "F";
    case PlistValue::Type::Integer:
      return "i" + std::to_string(v.IntValue());
    case PlistValue::Type::String:
      return "s" + std::to_string(v.AsString()->size()) + ":" + *v.AsString();
    case PlistValue::Type::Array: {
      std::string out = "[";
      for (const PlistValue& item : *v.AsArray()) out += Canon(item) + ",";
      return out + "]";
    }
    case PlistValue::Type::Dict: {
      std::string out = "{";
      for (const auto& [key, item] : *v.AsDict()) out += std::to_string(key.size()) + ":" + key + "=" + Canon(item) + ",";
      return out + "}";
    }
    default:
      return "?";
  }
}

std::string Canon(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b ? "T" : "F";
    }
    case PLIST_UINT: {
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      return "i" + std::to_string(static_cast<int64_t>(u));
    }
    case PLIST_STRING: {
      uint64_t length = 0;
      const char* s = plist_get_string_ptr(node, &length);
      const std::string text = s ? std::string(s, strnlen(s, length)) : std::string();
      return "s" + std::to_string(text.size()) + ":" + text;
    }
    case PLIST_ARRAY: {
      std::string out = "[";
      for (uint32_t i = 0; i < plist_array_get_size(node); ++i) out += Canon(plist_array_get_item(node, i)) + ",";
      return out + "]";
    }
    case PLIST_DICT: {
      std::map<std::string, std::string> items;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        if (!value) {
          free(key);
          break;
        }
        items[key ? key : ""] = Canon(value);
        free(key);
      }
      free(it);
      std::string out = "{";
      for (const auto& [key, item] : items) out += std::to_string(key.size()) + ":" + key + "=" + item + ",";
      return out + "}";
    }
    default:
      return "?";
  }
}

// What libplist reads from the text, or "nil".
std::string Libplist(const std::string& xml) {
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  if (!root) return "nil";
  std::string out = Canon(root);
  plist_free(root);
  return out;
}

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
      {"<real>1.5</real>", false},
      {"<data>AAEC</data>", false},
      {"<date>2001-01-01T00:00:00Z</date>", false},
      {"<string>&#65;</string>", false},
      {"<string>&nbsp;</string>", false},
      {"<string>caf\xc3\xa9</string>", false},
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
