#include <gtest/gtest.h>

#include <string>

#include "BoardXmlManager.h"
#include "FunctionCatalogue.h"
#include "KeyboardXmlManager.h"
#include "MouseXmlManager.h"
#include "PenXmlManager.h"
#include "TMouseXmlManager.h"

namespace {

std::string Shipped(const char* device, const char* file) {
  return std::string(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/") + device + "/User/" + file;
}

bool InCatalogue(const FunctionXml& function) {
  for (const FunctionEntry& entry : FunctionCatalogue::Functions()) {
    if (entry.group == function.GetFuncGroup() && entry.name == function.GetFuncName()) return true;
  }
  return false;
}

// Both special profiles exist, and every bound function is one the suite knows.
template <class Doc>
void ExpectSoundProfiles(const Doc& doc, const std::string& what) {
  EXPECT_NE(doc.GetProfileWithApp("T_Global", 0), nullptr) << what;
  EXPECT_NE(doc.GetProfileWithApp("com.company.T_NivoCenter", 0), nullptr) << what;
  for (const auto& profile : doc.GetProfileArray().GetProfileArray()) {
    EXPECT_GT(profile->GetButtonCount(), 0) << what;
    for (const auto& button : profile->GetButtonArray())
      EXPECT_TRUE(InCatalogue(button->GetFunctionXml()))
          << what << ": " << button->GetFunctionXml().GetFuncGroup() << "/" << button->GetFunctionXml().GetFuncName();
  }
}

const char* const kDevices[] = {"305397776", "305397792"};

}  // namespace

TEST(ShippedDeviceDocuments, PenHasTipAndTwoSideButtons) {
  for (const char* device : kDevices) {
    PenXmlManager manager;
    ASSERT_TRUE(manager.LoadPenXml(Shipped(device, "Pen.xml"))) << device;
    const PenXml& pen = manager.GetPenXml();
    ExpectSoundProfiles(pen, device);
    EXPECT_EQ(pen.GetMode(), "Absolute");
    EXPECT_EQ(pen.GetRawDataType(), 0);
    const ProfileXml* global = pen.GetProfileWithApp("T_Global", 0);
    ASSERT_NE(global, nullptr);
    ASSERT_NE(global->GetButton(1, "PenButton"), nullptr);
    EXPECT_EQ(global->GetButton(1, "PenButton")->GetFunctionXml().GetFuncName(), "Button1");
    ASSERT_NE(global->GetButton(2, "PenButton"), nullptr);
    EXPECT_EQ(global->GetButton(2, "PenButton")->GetFunctionXml().GetFuncName(), "Button2");
    EXPECT_NE(global->GetButton(3, "PenButton"), nullptr);
  }
}

TEST(ShippedDeviceDocuments, BoardBindsEveryButtonStripModeAndBar) {
  for (const char* device : kDevices) {
    BoardXmlManager manager;
    ASSERT_TRUE(manager.LoadBoardXml(Shipped(device, "Board.xml"))) << device;
    const BoardXml& board = manager.GetBoardXml();
    ExpectSoundProfiles(board, device);
    EXPECT_GE(board.GetScrollSpeedValue(), 1) << device;
    EXPECT_EQ(board.GetTotalButtonNum(), board.GetGlobalProfile()->GetButtonCount());

    for (const ProfileXml* profile : {board.GetGlobalProfile(), board.GetTCompanyProfile()}) {
      for (int i = 1; i <= 8; ++i) EXPECT_NE(profile->GetButton(i, "BoardHardButton"), nullptr) << device << " " << i;
      const SoftButtonBarArrayXml& bars = board.GetSoftButtonBarArrayXml();
      EXPECT_GE(bars.SoftButtonCount(), 4) << device;
      for (const auto& bar : bars.GetSoftButtonBarArray())
        EXPECT_NE(profile->GetButton(bar.GetSoftButtonIndex(), "BoardSoftButton"), nullptr) << device;

      // Every mode of every strip has its up and down binding.
      const TouchScrollArray& strips = board.GetTouchScrollArray();
      ASSERT_EQ(strips.GetTouchScrollCount(), 2) << device;
      ASSERT_EQ(board.GetScrollTypeCount(), 2) << device;
      for (int k = 0; k < board.GetScrollTypeCount(); ++k) {
        const ScrollTypeXml* type = board.GetScrollTypeArrayXml().GetScrollTypeAtIndex(k);
        EXPECT_EQ(type->GetScrollType(), "BoardTouchScrollUpDown");
        int32_t b = type->GetButtonIndex();
        int32_t n = strips.GetTouchScrollIndex(b);
        int32_t modes = strips.GetTouchScrollProfileNumber(b);
        ASSERT_NE(n, -1) << device;
        ASSERT_GT(modes, 1) << device;
        int32_t channel = type->GetScrollParseIndexXmlArray().GetParseIndexValueAtindex(0);
        EXPECT_TRUE(channel >= 0 && channel <= 3);
        for (int32_t m = 0; m < modes; ++m) {
          EXPECT_NE(profile->GetButton(m + modes * n + 1, "BoardTouchScrollUp"), nullptr) << device;
          EXPECT_NE(profile->GetButton(m + modes * n + 1, "BoardTouchScrollDown"), nullptr) << device;
        }
      }
    }
    ASSERT_NE(board.GetGlobalProfile()->GetButton(8, "BoardHardButton"), nullptr);
    EXPECT_TRUE(board.GetGlobalProfile()->GetButton(8, "BoardHardButton")->GetFunctionXml().IsSameFuncName(
        "PostButtonMessage"));
  }
}

TEST(ShippedDeviceDocuments, TabletMouseHasButtonsAndBothWheels) {
  TMouseXmlManager manager;
  ASSERT_TRUE(manager.LoadTMouseXml(Shipped("305397776", "TMouse.xml")));
  const TMouseXml& tmouse = manager.GetTMouseXml();
  ExpectSoundProfiles(tmouse, "TMouse");
  EXPECT_TRUE(tmouse.HaveVScroll());
  EXPECT_TRUE(tmouse.HaveHScroll());
  const ProfileXml* global = tmouse.GetGlobalProfile();
  for (int i = 1; i <= 3; ++i) EXPECT_NE(global->GetButton(i, "TMouseButton"), nullptr);
  EXPECT_NE(global->GetButton(2, "TMouseVerticalScroll"), nullptr);
  EXPECT_NE(global->GetButton(1, "TMouseHorizontalScroll"), nullptr);
}

TEST(ShippedDeviceDocuments, MouseAndKeyboardProfiles) {
  for (const char* device : kDevices) {
    MouseXmlManager mice;
    ASSERT_TRUE(mice.LoadMouseXml(Shipped(device, "Mouse.xml"))) << device;
    ExpectSoundProfiles(mice.GetMouseXml(), device);
    EXPECT_TRUE(mice.GetMouseXml().HaveDPIButton());
    KeyboardXmlManager keyboards;
    ASSERT_TRUE(keyboards.LoadKeyboardXml(Shipped(device, "Keyboard.xml"))) << device;
    ExpectSoundProfiles(keyboards.GetKeyboardXml(), device);
  }
}
