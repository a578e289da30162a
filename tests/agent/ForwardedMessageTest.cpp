#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AgentFixture.h"

namespace {

constexpr uint32_t kLoc = 0x14100000;
constexpr int kBoard = 1;

uint32_t FourCC(const char* code) {
  return static_cast<uint32_t>(code[0]) << 24 | static_cast<uint32_t>(code[1]) << 16 |
         static_cast<uint32_t>(code[2]) << 8 | static_cast<uint32_t>(code[3]);
}

// The messages of presses are built in storage kept from one press to the next: each must
// carry exactly its own content, whatever the one before held.
class ForwardedMessageTest : public AgentFixture {
 protected:
  void SetUp() override {
    Start();
    Plug(kLoc);
    ASSERT_NE(g_TabletDevice[0], nullptr);
  }
  void Front(const std::string& identifier, const char* creator) {
    front.Set(identifier, FourCC(creator));
    clock.AdvanceBy(1.0);
  }
  // Presses and releases a hard button (bits of the first byte) or a soft button; answers
  // what was posted meanwhile.
  std::vector<FakeNotificationCenter::Posted> Press(uint8_t hard, uint8_t soft = 0) {
    notifications.ClearPosted();
    Report(kLoc, kBoard, {hard, 0, soft, 0, 0, 0, 0});
    Report(kLoc, kBoard, {0, 0, 0, 0, 0, 0, 0});
    return notifications.PostedNotifications();
  }
  static PlistDict Function(const char* group, const char* name, const char* param1) {
    return PlistDict{{"Group", group}, {"Name", name}, {"Param1", param1}, {"Param2", ""}};
  }
};

TEST_F(ForwardedMessageTest, EachForwardedPressCarriesExactlyItsFunction) {
  Front("com.example.Sketch", "SKCH");
  auto posted = Press(0x01);  // hard button 1 of the Sketch profile: smart search, a long parameter
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].name, "Tavrin_Borvale_Func_Action");
  EXPECT_EQ(posted[0].userInfo, (PlistDict{{"Function", Function("Browser", "SmartSearch", "English,Wikipedia,False")}}));

  Front("com.example.Other", "OTHR");
  posted = Press(0x01);  // the global profile: undo, no parameter
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].userInfo, (PlistDict{{"Function", Function("Office", "Undo", "")}}));

  posted = Press(0x02);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].userInfo, (PlistDict{{"Function", Function("Office", "Copy", "")}}));
}

TEST_F(ForwardedMessageTest, EachButtonPushCarriesExactlyItsButton) {
  auto posted = Press(0x80);  // hard button 8 of the global profile
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].name, "Tavrin_Borvale_T_Interface_Button_Push");
  const PlistDict hard{{"DeviceID", 305397776}, {"Index", 8}, {"Type", "BoardHardButton"}, {"Value", 0}};
  EXPECT_EQ(posted[0].userInfo, hard);

  Front("com.company.T_NivoCenter", "    ");
  posted = Press(0x00, 3);  // soft button 3 of the settings application's profile
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted[0].userInfo,
            (PlistDict{{"DeviceID", 305397776}, {"Index", 3}, {"Type", "BoardSoftButton"}, {"Value", 0}}));

  posted = Press(0x01);
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted[0].userInfo, (PlistDict{{"DeviceID", 305397776}, {"Index", 1}, {"Type", "BoardHardButton"}, {"Value", 0}}));
}

}  // namespace
