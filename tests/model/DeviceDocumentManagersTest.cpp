#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "BoardXmlManager.h"
#include "DocumentTestSupport.h"
#include "KeyboardXmlManager.h"
#include "MouseXmlManager.h"
#include "PenXmlManager.h"
#include "TMouseXmlManager.h"

namespace {

// One named manager seen through a common face, so that every test runs on all five.
#define DEVICE_DOCUMENT_CASE(Name, DicGetter)                                                              \
  struct Name##Case {                                                                                      \
    using Manager = Name##XmlManager;                                                                      \
    static constexpr const char* kRoot = #Name;                                                            \
    static constexpr const char* kFile = #Name ".xml";                                                     \
    static bool Load(Manager& m, const std::string& path) { return m.Load##Name##Xml(path); }              \
    static bool LoadDefault(Manager& m, const std::string& path) { return m.LoadDefault##Name##Xml(path); } \
    static bool Save(Manager& m, const std::optional<std::string>& path = std::nullopt) {                  \
      return m.Save##Name##File(path);                                                                     \
    }                                                                                                      \
    static auto& User(Manager& m) { return m.Get##Name##Xml(); }                                           \
    static const PlistDict& UserDic(Manager& m) { return m.Get##Name##Xml().DicGetter(); }                 \
    static void SetUser(Manager& m, const PlistDict* dic) { m.Set##Name##XmlWithDic(dic); }                \
    static void SetDefault(Manager& m, const PlistDict* dic) { m.SetDefault##Name##XmlWithDic(dic); }      \
  };

DEVICE_DOCUMENT_CASE(Pen, GetPenDic)
DEVICE_DOCUMENT_CASE(TMouse, GetTMouseDic)
DEVICE_DOCUMENT_CASE(Board, GetBoardDic)
DEVICE_DOCUMENT_CASE(Mouse, GetMouseDic)
DEVICE_DOCUMENT_CASE(Keyboard, GetKeyboardDic)

// A document body every kind accepts: a raw type, one profile of one button and unknown keys
// at every level.
std::string Body(int rawType) {
  return "<key>RawDataType</key><integer>" + std::to_string(rawType) +
         "</integer><key>Vendor note</key><string>top</string><key>Profile</key><array>"
         "<dict><key>ProfileName</key><string>Global</string><key>AppIdentifier</key><string>T_Global</string>"
         "<key>AppFileType</key><integer>0</integer><key>Locked</key><true/><key>Buttons</key><array>"
         "<dict><key>Index</key><integer>1</integer><key>Type</key><string>Any</string><key>Label</key>"
         "<string>tip</string><key>Function</key><dict><key>Group</key><string>Click</string><key>Name</key>"
         "<string>Button1</string><key>Param1</key><string></string><key>Param2</key><string></string>"
         "<key>Shown</key><integer>1</integer></dict></dict></array></dict></array>";
}

std::string File(const std::string& root, const std::string& body) {
  return PlistText("<dict><key>" + root + "</key><dict>" + body + "</dict></dict>");
}

}  // namespace

template <class Case>
class DeviceDocumentManager : public ::testing::Test {
 protected:
  TestFolder dir_;
  typename Case::Manager manager_;
};

using ManagerCases = ::testing::Types<PenCase, TMouseCase, BoardCase, MouseCase, KeyboardCase>;
TYPED_TEST_SUITE(DeviceDocumentManager, ManagerCases);

TYPED_TEST(DeviceDocumentManager, BadFilesAnswerNoAndLeaveTheDocumentAsItWas) {
  using C = TypeParam;
  ASSERT_TRUE(C::Load(this->manager_, this->dir_.Write("good.xml", File(C::kRoot, Body(3)))));

  struct Bad {
    const char* name;
    std::optional<std::string> text;  // nullopt: no file
  } cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"not XML", "Pen = { RawDataType = 9; }"},
      {"truncated", File(C::kRoot, Body(9)).substr(0, 200)},
      {"root is an array", PlistText("<array><dict/></array>")},
      {"root key absent", File("Other", Body(9))},
      {"root key holds a string", PlistText(std::string("<dict><key>") + C::kRoot + "</key><string>9</string></dict>")},
  };
  for (const Bad& bad : cases) {
    std::string path = bad.text ? this->dir_.Write(std::string(bad.name) + ".xml", *bad.text)
                                : this->dir_.File("missing.xml");
    EXPECT_FALSE(C::Load(this->manager_, path)) << bad.name;
    EXPECT_EQ(this->manager_.UserPath(), path) << bad.name;
    EXPECT_FALSE(C::LoadDefault(this->manager_, path)) << bad.name;
    EXPECT_EQ(C::User(this->manager_).GetRawDataType(), 3) << bad.name;
    EXPECT_EQ(C::User(this->manager_).GetProfileNumber(), 1) << bad.name;
  }
  EXPECT_FALSE(C::Load(this->manager_, ""));
}

TYPED_TEST(DeviceDocumentManager, WrongValueTypesGiveDefaultsWithoutHarm) {
  using C = TypeParam;
  std::string body =
      "<key>RawDataType</key><array><integer>4</integer></array><key>Profile</key><array><string>x</string>"
      "<dict><key>AppIdentifier</key><integer>12</integer><key>AppFileType</key><string>abc</string>"
      "<key>Buttons</key><array><integer>1</integer><dict><key>Type</key><array/><key>Function</key>"
      "<string>Click</string></dict></array></dict></array>";
  ASSERT_TRUE(C::Load(this->manager_, this->dir_.Write("odd.xml", File(C::kRoot, body))));
  auto& doc = C::User(this->manager_);
  EXPECT_EQ(doc.GetRawDataType(), 0);
  ASSERT_EQ(doc.GetProfileNumber(), 1);
  ProfileXml* profile = doc.GetProfileWithIndex(0);
  EXPECT_EQ(profile->GetAppFileType(), 0);
  ASSERT_EQ(profile->GetButtonCount(), 1);
  EXPECT_EQ(profile->GetButtonAtIndex(0)->GetFunctionXml().GetFuncGroup(), "");
  EXPECT_TRUE(C::Save(this->manager_));

  // "Profile" of the wrong type leaves no profile.
  ASSERT_TRUE(C::Load(this->manager_, this->dir_.Write("odd2.xml", File(C::kRoot, "<key>Profile</key><string>p</string>"))));
  EXPECT_EQ(C::User(this->manager_).GetProfileNumber(), 0);
}

TYPED_TEST(DeviceDocumentManager, UnknownKeysSurviveASave) {
  using C = TypeParam;
  std::string path = this->dir_.Write("doc.xml", File(C::kRoot, Body(2)));
  ASSERT_TRUE(C::Load(this->manager_, path));
  ASSERT_TRUE(C::Save(this->manager_));

  auto saved = PlistValue::ReadFile(path);
  ASSERT_TRUE(saved && saved->IsDict());
  ASSERT_EQ(saved->AsDict()->size(), 1u);
  const PlistDict* root = plist::DictAt(*saved->AsDict(), C::kRoot);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->at("Vendor note"), PlistValue("top"));
  const PlistDict& profile = *plist::ArrayAt(*root, "Profile")->at(0).AsDict();
  EXPECT_EQ(profile.at("Locked"), PlistValue(true));
  const PlistDict& button = *plist::ArrayAt(profile, "Buttons")->at(0).AsDict();
  EXPECT_EQ(button.at("Label"), PlistValue("tip"));
  EXPECT_EQ(plist::DictAt(button, "Function")->at("Shown"), PlistValue(1));
}

TYPED_TEST(DeviceDocumentManager, SaveWithoutPathWritesWhereTheLastLoadLooked) {
  using C = TypeParam;
  EXPECT_FALSE(C::Save(this->manager_));  // never loaded: nowhere to write
  std::string path = this->dir_.File("new/doc.xml");
  std::filesystem::create_directories(this->dir_.File("new"));
  EXPECT_FALSE(C::Load(this->manager_, path));
  EXPECT_TRUE(C::Save(this->manager_));
  EXPECT_TRUE(C::Load(this->manager_, path));
  EXPECT_FALSE(C::Save(this->manager_, this->dir_.File("no/such/folder/doc.xml")));
}

TYPED_TEST(DeviceDocumentManager, ResetToDefaultChangesMemoryOnly) {
  using C = TypeParam;
  std::string user = this->dir_.Write("user.xml", File(C::kRoot, Body(1)));
  std::string shipped = this->dir_.Write("shipped.xml", File(C::kRoot, Body(0) + "<key>Shipped</key><true/>"));
  ASSERT_TRUE(C::Load(this->manager_, user));
  ASSERT_TRUE(C::LoadDefault(this->manager_, shipped));
  std::string userBefore = TestFolder::Read(user);
  std::string shippedBefore = TestFolder::Read(shipped);

  this->manager_.LoadDefault();
  EXPECT_EQ(C::User(this->manager_).GetRawDataType(), 0);
  EXPECT_TRUE(C::UserDic(this->manager_).contains("Shipped"));
  EXPECT_EQ(TestFolder::Read(user), userBefore);
  EXPECT_EQ(TestFolder::Read(shipped), shippedBefore);

  C::SetUser(this->manager_, nullptr);
  C::SetDefault(this->manager_, nullptr);
  EXPECT_EQ(C::User(this->manager_).GetRawDataType(), 0);
  PlistDict dic = DictFromXml("<key>RawDataType</key><integer>6</integer>");
  C::SetUser(this->manager_, &dic);
  EXPECT_EQ(C::User(this->manager_).GetRawDataType(), 6);
}

// Every shipped device document loads, saves and loads again to the same values.
TYPED_TEST(DeviceDocumentManager, ShippedFilesRoundTrip) {
  using C = TypeParam;
  int found = 0;
  for (const char* device : {"305397776", "305397792"}) {
    std::string shipped =
        std::string(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/") + device + "/User/" + C::kFile;
    if (!std::filesystem::exists(shipped)) continue;
    ++found;
    typename C::Manager first;
    ASSERT_TRUE(C::Load(first, shipped)) << shipped;
    ASSERT_GE(C::User(first).GetProfileNumber(), 2) << shipped;
    std::string copy = this->dir_.File(std::string(device) + C::kFile);
    ASSERT_TRUE(C::Save(first, copy));

    typename C::Manager second;
    ASSERT_TRUE(C::Load(second, copy));
    EXPECT_EQ(C::UserDic(second), C::UserDic(first)) << shipped;
    // What was saved is exactly what was shipped: nothing lost, nothing added.
    EXPECT_EQ(*PlistValue::ReadFile(copy), *PlistValue::ReadFile(shipped)) << shipped;
  }
  EXPECT_GE(found, 1);
}
