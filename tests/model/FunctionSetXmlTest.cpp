/*
 * Runs the function settings document and the UI settings through real files in a temporary
 * folder. The function tests write a property list, load it through FunctionSetXmlManager, read or
 * change the document the manager holds, then save it and inspect the file again. The manager
 * remembers the path of a load, even a failed one, and a save without an argument needs that path.
 * UISet does the same work without a manager and is given its path on each call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FunctionSetXmlManager.h"
#include "TestFolder.h"
#include "UISet.h"

namespace {

// Wraps the body in the "Function" dictionary that a load requires; the same keys placed directly
// at the root are refused.
std::string FunctionSetFile(const std::string& body) {
  return PlistText("<dict><key>Function</key><dict>" + body + "</dict></dict>");
}

// Dereferences AsDict() unchecked, so the value must be a dictionary. The reference points into
// that value and is good only while it lives.
const PlistDict& Dict(const PlistValue& v) { return *v.AsDict(); }

}  // namespace

TEST(FunctionSetXml, DefaultsBeforeAnyLoad) {
  FunctionSetXmlManager manager;
  FunctionSetXml& doc = manager.GetFunctionSetXml();
  EXPECT_FALSE(doc.HaveShowStr());
  EXPECT_EQ(doc.GetStrSize(), 30);
  EXPECT_EQ(doc.GetColorR(), 0.0f);
  EXPECT_EQ(doc.GetColorA(), 1.0f);
  EXPECT_EQ(manager.UserPath(), "");
  EXPECT_EQ(manager.DefaultPath(), "");
}

// Each row writes one body and lists the state expected after the load, with defaults for whatever
// is absent or of the wrong type. Numbers may also come as text, so the string "42" gives 42.
// Colour parts are read one by one: a dictionary with only g = 0.5 leaves r and b at 0 and a at 1.
TEST(FunctionSetXml, ReadsEachKeyWithItsRules) {
  TestFolder dir;
  struct Case {
    const char* body;
    bool show;
    int size;
    float r, g, b, a;
  } cases[] = {
      {"<key>ShowStr</key><string>True</string><key>StrSize</key><integer>60</integer>"
       "<key>StrColor</key><dict><key>r</key><real>1</real><key>g</key><real>0.5</real>"
       "<key>b</key><real>0.25</real><key>a</key><real>0.75</real></dict>",
       true, 60, 1.0f, 0.5f, 0.25f, 0.75f},
      {"<key>ShowStr</key><string>true</string>", false, 30, 0, 0, 0, 1},  // only the exact word
      {"<key>ShowStr</key><true/>", false, 30, 0, 0, 0, 1},
      {"<key>ShowStr</key><string>False</string><key>StrSize</key><string>42</string>", false, 42, 0, 0, 0, 1},
      {"<key>StrColor</key><dict><key>g</key><string>0.5</string></dict>", false, 30, 0, 0.5f, 0, 1},
      {"<key>StrColor</key><string>red</string>", false, 30, 0, 0, 0, 1},  // wrong type: black stays
      {"", false, 30, 0, 0, 0, 1},                                         // no colour: black, opaque
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // A new manager for each row, so no value from the row before can pass for a default.
    FunctionSetXmlManager manager;
    ASSERT_TRUE(manager.LoadFunctionSetXml(dir.Write("FunctionSet.xml", FunctionSetFile(c.body))));
    FunctionSetXml& doc = manager.GetFunctionSetXml();
    EXPECT_EQ(doc.HaveShowStr(), c.show);
    EXPECT_EQ(doc.GetStrSize(), c.size);
    EXPECT_FLOAT_EQ(doc.GetColorR(), c.r);
    EXPECT_FLOAT_EQ(doc.GetColorG(), c.g);
    EXPECT_FLOAT_EQ(doc.GetColorB(), c.b);
    EXPECT_FLOAT_EQ(doc.GetColorA(), c.a);
  }
}

// Saving merges the known keys into what was loaded, at the top level and inside StrColor. Without
// the merge, "Extra" and "tint" would vanish on the first save.
TEST(FunctionSetXml, SaveWritesTypedValuesAndKeepsUnknownKeys) {
  TestFolder dir;
  FunctionSetXmlManager manager;
  std::string path = dir.Write(
      "FunctionSet.xml",
      FunctionSetFile("<key>Extra</key><string>kept</string><key>StrColor</key><dict><key>tint</key>"
                      "<string>kept too</string></dict>"));
  ASSERT_TRUE(manager.LoadFunctionSetXml(path));
  FunctionSetXml& doc = manager.GetFunctionSetXml();
  doc.SetShowStr(true);
  doc.SetStrSize(48);
  doc.SetColor(0.25f, 0.5f, 0.75f, 1.0f);
  ASSERT_TRUE(manager.SaveFunctionSetFile());

  auto root = PlistValue::ReadFile(path);
  ASSERT_TRUE(root && root->IsDict());
  // "Function" is the only key at the root, so the saved values did not end up beside it.
  ASSERT_EQ(Dict(*root).size(), 1u);
  const PlistDict& function = Dict(*root->Find("Function"));
  EXPECT_EQ(function.at("Extra"), PlistValue("kept"));
  EXPECT_EQ(function.at("ShowStr"), PlistValue("True"));
  EXPECT_EQ(function.at("StrSize"), PlistValue(48));
  const PlistDict& color = Dict(function.at("StrColor"));
  // The type is checked as well as the value: colour parts are written as real numbers, the size
  // as an integer and the flag as the word "True".
  EXPECT_TRUE(color.at("r").IsReal());
  EXPECT_EQ(color.at("b"), PlistValue(0.75));
  EXPECT_EQ(color.at("tint"), PlistValue("kept too"));

  FunctionSetXmlManager again;
  ASSERT_TRUE(again.LoadFunctionSetXml(path));
  EXPECT_TRUE(again.GetFunctionSetXml().HaveShowStr());
  EXPECT_EQ(again.GetFunctionSetXml().GetStrSize(), 48);
  EXPECT_FLOAT_EQ(again.GetFunctionSetXml().GetColorG(), 0.5f);
}

// The manager holds two documents, the user's and the default one. LoadDefault brings the default
// values into the user's document, so the size goes from 12 to 30.
TEST(FunctionSetXml, DefaultResetAndDictionarySetters) {
  TestFolder dir;
  FunctionSetXmlManager manager;
  std::string user = dir.Write("user.xml", FunctionSetFile("<key>StrSize</key><integer>12</integer>"));
  std::string shipped = dir.Write("shipped.xml", FunctionSetFile("<key>StrSize</key><integer>30</integer>"
                                                                 "<key>ShowStr</key><string>True</string>"));
  ASSERT_TRUE(manager.LoadFunctionSetXml(user));
  ASSERT_TRUE(manager.LoadDefaultFunctionSetXml(shipped));
  manager.LoadDefault();
  EXPECT_EQ(manager.GetFunctionSetXml().GetStrSize(), 30);
  EXPECT_TRUE(manager.GetFunctionSetXml().HaveShowStr());
  // Memory only until saved.
  EXPECT_EQ(TestFolder::Read(user), FunctionSetFile("<key>StrSize</key><integer>12</integer>"));

  PlistDict dic{{"StrSize", PlistValue(18)}};
  manager.SetFunctionXmlWithDic(&dic);
  // A null dictionary changes nothing: the default document keeps its 30, while the user's
  // document took 18 from the call before.
  manager.SetDefaultFunctionXmlWithDic(nullptr);
  EXPECT_EQ(manager.GetFunctionSetXml().GetStrSize(), 18);
  EXPECT_EQ(manager.GetDefaultFunctionSetXml().GetStrSize(), 30);
}

// Both loads must fail for each kind of bad file and leave the document as it was. The size 44 is
// put in beforehand because it differs from the default 30, so a load that reset the document
// would show.
TEST(FunctionSetXml, BadFilesAnswerNoAndLeaveTheDocument) {
  TestFolder dir;
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
  } cases[] = {
      {"missing", nullptr},
      {"empty", ""},
      {"not xml", "StrSize = 60"},
      {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Function</key>"},
      {"array root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
      {"no root key", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>StrSize</key>"
                      "<integer>60</integer></dict></plist>"},
      {"root key not a dictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Function</key>"
                                    "<string>x</string></dict></plist>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File(std::string(c.name) + ".xml");
    if (c.text) dir.Write(std::string(c.name) + ".xml", c.text);
    FunctionSetXmlManager manager;
    PlistDict seed{{"StrSize", PlistValue(44)}};
    manager.SetFunctionXmlWithDic(&seed);
    EXPECT_FALSE(manager.LoadFunctionSetXml(path));
    EXPECT_FALSE(manager.LoadDefaultFunctionSetXml(path));
    EXPECT_EQ(manager.GetFunctionSetXml().GetStrSize(), 44);
    EXPECT_EQ(manager.UserPath(), path);  // kept for a later save
  }
  FunctionSetXmlManager manager;
  EXPECT_FALSE(manager.LoadFunctionSetXml(""));
  // The failed load above was given an empty path, so there is nowhere to save.
  EXPECT_FALSE(manager.SaveFunctionSetFile());  // no path known
}

// Saving does not create missing folders. The second call shows that the same manager can write
// once the folder exists, even though nothing was loaded.
TEST(FunctionSetXml, AFailedWriteAnswersNo) {
  TestFolder dir;
  FunctionSetXmlManager manager;
  EXPECT_FALSE(manager.SaveFunctionSetFile(dir.File("no/such/folder/FunctionSet.xml")));
  EXPECT_TRUE(manager.SaveFunctionSetFile(dir.File("FunctionSet.xml")));
}

// The frame entry has no accessor in this test, yet it must survive a save that changes only the
// language.
TEST(UISet, LoadSaveKeepsUnknownKeys) {
  TestFolder dir;
  std::string path = dir.Write("SetUI.xml", PlistText("<dict><key>LanguageSelectID</key><string>fr</string>"
                                                      "<key>WindowFrame</key><string>10 10 300 200</string></dict>"));
  UISet ui;
  ASSERT_TRUE(ui.LoadXmlFile(path));
  EXPECT_EQ(ui.GetUILanguageID(), "fr");
  ui.SetUILangaugeID("de");
  ASSERT_TRUE(ui.SaveXmlFile(path));

  auto root = PlistValue::ReadFile(path);
  ASSERT_TRUE(root && root->IsDict());
  EXPECT_EQ(*root->Find("LanguageSelectID"), PlistValue("de"));
  EXPECT_EQ(*root->Find("WindowFrame"), PlistValue("10 10 300 200"));
}

// With no language chosen, the saved root is an empty dictionary, not one with an empty
// LanguageSelectID. An empty path or a missing folder makes the save answer false.
TEST(UISet, NoChoiceWritesNoKey) {
  TestFolder dir;
  UISet ui;
  EXPECT_EQ(ui.GetUILanguageID(), "");
  ASSERT_TRUE(ui.SaveXmlFile(dir.File("SetUI.xml")));
  auto root = PlistValue::ReadFile(dir.File("SetUI.xml"));
  ASSERT_TRUE(root && root->IsDict());
  EXPECT_TRUE(root->AsDict()->empty());
  EXPECT_FALSE(ui.SaveXmlFile(""));
  EXPECT_FALSE(ui.SaveXmlFile(dir.File("missing/SetUI.xml")));
}

// A file that cannot be read as a dictionary answers false, but a proper dictionary without the
// key counts as loaded and leaves the earlier "kept" in place. A number is taken as its text, so
// the integer 7 becomes "7".
TEST(UISet, BadFilesAnswerNo) {
  TestFolder dir;
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    bool loads;
    const char* id;
  } cases[] = {
      {"missing", nullptr, false, "kept"},
      {"garbage", "LanguageSelectID=fr", false, "kept"},
      {"array root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", false, "kept"},
      {"no key", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", true, "kept"},
      {"number", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>LanguageSelectID</key>"
                 "<integer>7</integer></dict></plist>", true, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File(std::string(c.name) + ".xml");
    if (c.text) dir.Write(std::string(c.name) + ".xml", c.text);
    UISet ui;
    ui.SetUILangaugeID("kept");
    EXPECT_EQ(ui.LoadXmlFile(path), c.loads);
    EXPECT_EQ(ui.GetUILanguageID(), c.id);
  }
  UISet ui;
  EXPECT_FALSE(ui.LoadXmlFile(""));
}
