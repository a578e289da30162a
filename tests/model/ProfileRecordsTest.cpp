#include <gtest/gtest.h>

#include <memory>

#include "BoardXml.h"
#include "ButtonXml.h"
#include "DocumentTestSupport.h"
#include "FunctionXml.h"
#include "KeyboardXml.h"
#include "MouseXml.h"
#include "PenXml.h"
#include "ProfileArrayXml.h"
#include "ProfileXml.h"
#include "TMouseXml.h"

TEST(FunctionXml, SetFunLeavesExactlyTheFourKeys) {
  FunctionXml function;
  function.SetFuncWithDic(DictFromXml(
      "<key>Group</key><string>Office</string><key>Name</key><string>Copy</string>"
      "<key>Param1</key><string></string><key>Param2</key><string></string><key>Legacy</key><integer>1</integer>"));
  function.SetFun("System", "KeyStroke", "1179648,6", "");

  const PlistDict& dic = function.GetFuncDic();
  ASSERT_EQ(dic.size(), 4u);
  EXPECT_EQ(dic.at("Group"), PlistValue("System"));
  EXPECT_EQ(dic.at("Name"), PlistValue("KeyStroke"));
  EXPECT_EQ(dic.at("Param1"), PlistValue("1179648,6"));
  EXPECT_EQ(dic.at("Param2"), PlistValue(""));
}

TEST(FunctionXml, MissingStringsMatchNothingAndAreWrittenEmpty) {
  FunctionXml function;
  function.SetFuncWithDic(DictFromXml("<key>Name</key><string>Copy</string><key>Note</key><string>kept</string>"));
  EXPECT_FALSE(function.IsSameGroup(""));
  EXPECT_TRUE(function.IsSameFuncName("Copy"));
  EXPECT_FALSE(function.IsSameFuncName("copy"));

  const PlistDict& dic = function.GetFuncDic();
  EXPECT_EQ(dic.at("Group"), PlistValue(""));
  EXPECT_EQ(dic.at("Note"), PlistValue("kept"));

  std::string p1 = "x", p2 = "y";
  EXPECT_FALSE(function.GetFuncParam(&p1, nullptr));
  EXPECT_TRUE(function.GetFuncParam(&p1, &p2));
  EXPECT_EQ(p1, "");
}

TEST(ButtonXml, ReadsConvertedNumbersAndWritesEveryKey) {
  ButtonXml button;
  PlistDict dic = DictFromXml(
      "<key>Index</key><string>3</string><key>Type</key><string>BoardHardButton</string>"
      "<key>Value</key><integer>2</integer><key>Colour</key><string>red</string>");
  button.SetButtonWithDic(&dic);
  EXPECT_TRUE(button.IsSameButton(3, "BoardHardButton"));
  EXPECT_FALSE(button.IsSameButton(3, "BoardSoftButton"));

  const PlistDict& out = button.GetButtonDic();
  EXPECT_EQ(out.at("Index"), PlistValue(3));
  EXPECT_EQ(out.at("SubType"), PlistValue(""));
  EXPECT_EQ(out.at("SubIndex"), PlistValue(0));
  EXPECT_EQ(out.at("Value"), PlistValue(2));
  EXPECT_EQ(out.at("Colour"), PlistValue("red"));
  ASSERT_NE(plist::DictAt(out, "Function"), nullptr);
  EXPECT_EQ(plist::DictAt(out, "Function")->size(), 4u);
}

TEST(ButtonXml, ButtonWithoutTypeIsNeverFound) {
  ButtonXml button;
  PlistDict dic = DictFromXml("<key>Index</key><integer>1</integer>");
  button.SetButtonWithDic(&dic);
  EXPECT_FALSE(button.IsSameButton(1, ""));
}

TEST(ProfileXml, ButtonIsIdentifiedByIndexAndType) {
  PlistDict dic = DictFromXml(
      "<key>ProfileName</key><string>Global</string><key>Buttons</key><array>" +
      ButtonEntry(1, "BoardHardButton", "Office", "Undo") + "<string>not a button</string>" +
      ButtonEntry(2, "BoardSoftButton", "Media", "Mute") + ButtonEntry(1, "BoardHardButton", "Office", "Copy") +
      "</array>");
  ProfileXml profile;
  profile.SetProfileWithDic(&dic);

  EXPECT_EQ(profile.GetAppIdentifier(), "T_Global");  // no identifier: the global profile
  ASSERT_EQ(profile.GetButtonCount(), 3);
  EXPECT_EQ(profile.GetButton(1, "BoardSoftButton"), nullptr);
  ASSERT_NE(profile.GetButton(1, "BoardHardButton"), nullptr);
  EXPECT_EQ(profile.GetButton(1, "BoardHardButton")->GetFunctionXml().GetFuncName(), "Undo");  // the first
  EXPECT_EQ(profile.FindButton(2, "BoardSoftButton"), 1);
  EXPECT_EQ(profile.FindButton(9, "BoardSoftButton"), -1);
  EXPECT_EQ(profile.GetButtonAtIndex(3), nullptr);
  EXPECT_EQ(profile.GetButtonAtIndex(-1), nullptr);

  profile.RemoveButtonAtIndex(7);
  profile.RemoveButtonAtIndex(0);
  EXPECT_EQ(profile.GetButton(1, "BoardHardButton")->GetFunctionXml().GetFuncName(), "Copy");
}

TEST(ProfileXml, SetProfileWithEmptyIdentifierIsGlobal) {
  ProfileXml profile;
  ProfileXml::ButtonArray buttons;
  buttons.push_back(std::make_unique<ButtonXml>());
  buttons.back()->SetButton(nullptr, 1, "PenButton", 0, "", 0);
  profile.SetProfile("Sketch", "", 0x534B5443, std::move(buttons));
  const PlistDict& dic = profile.GetProfileDic();
  EXPECT_EQ(dic.at("AppIdentifier"), PlistValue("T_Global"));
  EXPECT_EQ(dic.at("AppFileType"), PlistValue(0x534B5443));
  ASSERT_NE(plist::ArrayAt(dic, "Buttons"), nullptr);
  EXPECT_EQ(plist::ArrayAt(dic, "Buttons")->size(), 1u);
}

// The profile operations are one implementation shared by every device document.
template <class Doc>
class ProfileOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_.SetWithDic(DictFromXml("<key>Profile</key><array>" +
                                ProfileEntry("Sketch A", "com.example.sketch", 1, ButtonEntry(1, "X", "Click", "Button1")) +
                                ProfileEntry("Sketch B", "com.example.sketch", 2, "") +
                                ProfileEntry("Global", "T_Global", 7, "") +
                                ProfileEntry("Settings", "com.company.T_NivoCenter", 9, "") +
                                ProfileEntry("Second global", "T_Global", 0, "") + "</array>"));
  }
  Doc doc_;
};

using DeviceDocuments = ::testing::Types<PenXml, TMouseXml, BoardXml, MouseXml, KeyboardXml>;
TYPED_TEST_SUITE(ProfileOperations, DeviceDocuments);

TYPED_TEST(ProfileOperations, ApplicationProfileNeedsIdentifierAndCreatorCode) {
  struct Case {
    const char* identifier;
    int32_t fileType;
    const char* expected;  // profile name, nullptr for none
  } cases[] = {
      {"com.example.sketch", 2, "Sketch B"},
      {"com.example.sketch", 1, "Sketch A"},
      {"com.example.sketch", 3, nullptr},
      {"com.example.other", 1, nullptr},
      {"T_Global", 0, "Global"},  // the first global, whatever its type
      {"T_Global", 12345, "Global"},
      {"com.company.T_NivoCenter", 0, "Settings"},
      {"", 0, nullptr},
  };
  for (const Case& c : cases) {
    ProfileXml* profile = this->doc_.GetProfileWithApp(c.identifier, c.fileType);
    if (!c.expected) {
      EXPECT_EQ(profile, nullptr) << c.identifier << " " << c.fileType;
    } else {
      ASSERT_NE(profile, nullptr) << c.identifier << " " << c.fileType;
      EXPECT_EQ(profile->GetProfileName(), c.expected);
    }
  }
}

TYPED_TEST(ProfileOperations, SpecialProfilesAndNames) {
  auto& doc = this->doc_;
  EXPECT_EQ(doc.GetProfileNumber(), 5);
  EXPECT_EQ(doc.GetGlobalProfileIndex(), 2);
  EXPECT_EQ(doc.GetTCompanyProfileIndex(), 3);
  EXPECT_TRUE(doc.IsGlobalProfile(2));
  EXPECT_FALSE(doc.IsGlobalProfile(4));
  EXPECT_TRUE(doc.IsTCompanyProfile(3));
  EXPECT_EQ(doc.GetGlobalProfile()->GetProfileName(), "Global");
  EXPECT_EQ(doc.GetTCompanyProfile()->GetProfileName(), "Settings");
  ASSERT_NE(doc.GetProfileNaem(0), nullptr);
  EXPECT_EQ(*doc.GetProfileNaem(0), "Sketch A");
  EXPECT_EQ(doc.GetProfileNaem(5), nullptr);
  EXPECT_EQ(doc.GetProfileWithIndex(-1), nullptr);

  TypeParam empty;
  EXPECT_EQ(empty.GetGlobalProfileIndex(), -1);
  EXPECT_FALSE(empty.IsGlobalProfile(-1));
  EXPECT_EQ(empty.GetGlobalProfile(), nullptr);
}

TYPED_TEST(ProfileOperations, RemovalsRebuildTheSavedList) {
  auto& doc = this->doc_;
  doc.RemoveProfielWithApp("com.example.sketch", 3);  // no such type: nothing happens
  doc.RemoveProfileWithIndex(5);
  EXPECT_EQ(doc.GetProfileNumber(), 5);

  doc.RemoveProfielWithApp("com.example.sketch", 2);
  doc.RemoveProfileWithIndex(0);
  doc.AddProfile(nullptr);
  auto added = std::make_unique<ProfileXml>();
  added->SetProfile("Paint", "com.example.paint", 4, {});
  doc.AddProfile(std::move(added));

  const PlistArray& saved = doc.GetProfileArray().GetProfileDicArray();
  std::vector<std::string> names;
  for (const PlistValue& profile : saved) names.push_back(profile.AsDict()->at("ProfileName").StringValue());
  EXPECT_EQ(names, (std::vector<std::string>{"Global", "Settings", "Second global", "Paint"}));
  EXPECT_EQ(doc.GetGlobalProfileIndex(), 0);
}

TEST(ProfileArrayXml, NonDictionaryEntriesAreSkippedAndNamesFound) {
  PlistArray array = {PlistValue("junk"),
                      PlistValue(DictFromXml("<key>ProfileName</key><string>Global</string>")),
                      PlistValue(int64_t{5})};
  ProfileArrayXml profiles;
  EXPECT_TRUE(profiles.LoadXmlWithArray(&array));
  EXPECT_EQ(profiles.ProfileNumber(), 1);
  EXPECT_EQ(profiles.GetProfileDicArray().size(), 1u);
  EXPECT_EQ(profiles.FindProfileIndexWithProfileName("Global"), 0);
  EXPECT_EQ(profiles.GetProfileWithAppIdentifier("T_Global"), profiles.GetProfileWithIndex(0));
  profiles.RemoveProfileWithProfileName("Global");
  EXPECT_EQ(profiles.ProfileNumber(), 0);
  EXPECT_TRUE(profiles.LoadXmlWithArray(nullptr));
}
