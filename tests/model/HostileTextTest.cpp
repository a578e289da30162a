// Settings text that once stopped a program: found by the fuzz targets, kept as cases.
#include <gtest/gtest.h>

#include <string>

#include "MappingXmlManager.h"
#include "PlistValue.h"
#include "TestFolder.h"

namespace {

std::string Doc(const std::string& body) { return PlistText(body); }

}  // namespace

// A NUL byte is no XML character: the text is malformed, not a crash.
TEST(HostileText, RawNulByteIsMalformed) {
  std::string text = Doc("<dict><key>AreaMode</key><string>Ar");
  text += std::string(3, '\0');
  text += "ea</string></dict>";
  EXPECT_FALSE(PlistValue::FromXml(text).has_value());

  TestFolder dir;
  const std::string path = dir.Write("Mapping.xml", PlistText("<dict><key>Mapping</key>") + text);
  MappingXmlManager manager;
  EXPECT_FALSE(manager.LoadMappingXml(path));
}

// A character reference to NUL keeps the text before it.
TEST(HostileText, NulReferenceEndsTheString) {
  auto read = PlistValue::FromXml(Doc("<dict><key>A</key><string>ab&#0;cd</string></dict>"));
  if (!read) return;  // refusing the reference outright is as good
  const PlistValue* a = read->Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->StringValue(), "ab");
}

TEST(HostileText, NulReferenceInKeysAndLooseKeys) {
  for (const char* body : {"<dict><key>a&#0;b</key><string>x</string></dict>", "<array><key>a&#0;b</key></array>",
                           "<array><key>ab</key></array>"}) {
    auto read = PlistValue::FromXml(Doc(body));
    if (read) read->ToXml();
  }
}
