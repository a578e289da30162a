#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "PenXml.h"
#include "ProfileArrayXml.h"

namespace {

std::unique_ptr<ProfileXml> Profile(const char* identifier, int32_t type) {
  auto profile = std::make_unique<ProfileXml>();
  profile->SetProfile(identifier, identifier, type, {});
  return profile;
}

// A list of Global, App (type 5), Other (type 6); the lookups are asked again after each
// change, so that a remembered answer would show.
class ProfileLookupTest : public ::testing::Test {
 protected:
  ProfileLookupTest() {
    list.AddProfile(Profile("T_Global", 0));
    list.AddProfile(Profile("com.example.App", 5));
    list.AddProfile(Profile("com.example.Other", 6));
    // Asked once, so that the answers are remembered before the change.
    EXPECT_EQ(list.GetProfileWithApp("com.example.App", 5), list.GetProfileWithIndex(1));
    EXPECT_EQ(list.GetProfileWithApp("T_Global", 0), list.GetProfileWithIndex(0));
  }
  ProfileArrayXml list;
};

TEST_F(ProfileLookupTest, AnEarlierProfileTakingTheIdentityIsFound) {
  list.GetProfileWithIndex(0)->SetAppIdentifier("com.example.App");
  list.GetProfileWithIndex(0)->SetAppFileType(5);
  EXPECT_EQ(list.GetProfileWithApp("com.example.App", 5), list.GetProfileWithIndex(0));
}

TEST_F(ProfileLookupTest, AProfileChangingItsCreatorCodeIsNoLongerFound) {
  list.GetProfileWithIndex(1)->SetAppFileType(9);
  EXPECT_EQ(list.GetProfileWithApp("com.example.App", 5), nullptr);
  EXPECT_EQ(list.GetProfileWithApp("com.example.App", 9), list.GetProfileWithIndex(1));
}

TEST_F(ProfileLookupTest, ARemovedProfileIsNoLongerFound) {
  list.RemoveProfileWithIndex(1);
  EXPECT_EQ(list.GetProfileWithApp("com.example.App", 5), nullptr);
  list.RemoveProfileWithAppIdentifier("T_Global");
  EXPECT_EQ(list.GetProfileWithApp("T_Global", 0), nullptr);
}

TEST_F(ProfileLookupTest, AnAddedOrReloadedProfileIsFound) {
  EXPECT_EQ(list.GetProfileWithApp("com.example.New", 7), nullptr);
  list.AddProfile(Profile("com.example.New", 7));
  EXPECT_EQ(list.GetProfileWithApp("com.example.New", 7), list.GetProfileWithIndex(3));

  PlistArray reloaded{PlistValue(PlistDict{{"AppIdentifier", "com.example.App"}, {"AppFileType", 5}})};
  list.LoadXmlWithArray(&reloaded);
  EXPECT_EQ(list.GetProfileWithApp("com.example.App", 5), list.GetProfileWithIndex(0));
  EXPECT_EQ(list.GetProfileWithApp("T_Global", 0), nullptr);
}

TEST_F(ProfileLookupTest, AMovedListAnswersFromItsOwnProfiles) {
  ProfileArrayXml moved = std::move(list);
  EXPECT_EQ(moved.GetProfileWithApp("com.example.App", 5), moved.GetProfileWithIndex(1));
  EXPECT_EQ(list.GetProfileWithApp("com.example.App", 5), nullptr);  // NOLINT: the moved-from list is empty
}

TEST(ProfileLookup, ADocumentReloadedFromItsOwnDictionaryKeepsItsProfiles) {
  PenXml pen;
  PlistArray profiles{PlistValue(PlistDict{{"AppIdentifier", "com.example.App"}, {"AppFileType", 5}})};
  pen.SetWithDic(PlistDict{{"Mode", "Relative"}, {"Profile", profiles}});
  ASSERT_NE(pen.GetProfileWithApp("com.example.App", 5), nullptr);
  pen.SetWithDic(pen.GetPenDic());
  EXPECT_EQ(pen.GetMode(), "Relative");
  EXPECT_NE(pen.GetProfileWithApp("com.example.App", 5), nullptr);
  EXPECT_EQ(pen.GetProfileNumber(), 1);
}

}  // namespace
