#include <gtest/gtest.h>

#include <string>

#include "BoardXml.h"
#include "DocumentTestSupport.h"

namespace {

std::string Region(int left, int right, int top, int bottom) {
  return "<dict><key>Left</key><integer>" + std::to_string(left) + "</integer><key>Right</key><integer>" +
         std::to_string(right) + "</integer><key>Top</key><integer>" + std::to_string(top) +
         "</integer><key>Bottom</key><integer>" + std::to_string(bottom) + "</integer></dict>";
}

std::string Bar(int index, const std::string& region) {
  return "<dict><key>SoftButtonIndex</key><integer>" + std::to_string(index) + "</integer><key>Region</key>" +
         region + "</dict>";
}

std::string Strip(int buttonIndex, int model, int modes) {
  return "<dict><key>ButtonIndex</key><integer>" + std::to_string(buttonIndex) +
         "</integer><key>TouchScrollModel</key><integer>" + std::to_string(model) +
         "</integer><key>ProfileNumber</key><integer>" + std::to_string(modes) + "</integer></dict>";
}

const std::string kAdjustBody =
    "<key>ErrorValue_Z1</key><integer>11</integer><key>ErrorValue_Z2</key><integer>12</integer>"
    "<key>ErrorValue_R1</key><integer>13</integer><key>ErrorValue_R2</key><integer>14</integer>"
    "<key>ScrollSpeed</key><integer>5</integer>";
const std::string kAdjust = "<key>ScrollAdjust</key><dict>" + kAdjustBody + "</dict>";

const std::string kScrollTypes =
    "<key>ScrollTypeArray</key><array><dict><key>ButtonIndex</key><integer>1</integer><key>ScrollType</key>"
    "<string>BoardTouchScrollUpDown</string><key>ScrollParseIndex</key><array><integer>5</integer>"
    "<string>1</string></array></dict></array>";

}  // namespace

TEST(BoardXml, WithoutProfileOnlyTheRawTypeIsReadAndTheRestIsKept) {
  const std::string parts = "<key>SoftButtonType</key><string>SoftButtonModulate</string>" +
                            std::string("<key>SoftButtonBarPosition</key><array>") + Bar(1, Region(0, 10, 0, 10)) +
                            "</array>" + kScrollTypes + kAdjust;
  BoardXml board;
  board.SetWithDic(DictFromXml("<key>RawDataType</key><integer>1</integer>" + parts));
  EXPECT_EQ(board.GetRawDataType(), 1);
  EXPECT_EQ(board.GetSoftButtonBarArrayXml().SoftButtonCount(), 0);
  EXPECT_EQ(board.GetScrollTypeCount(), 0);
  EXPECT_EQ(board.GetSoftButtonType(), "");
  EXPECT_EQ(board.GetScrollSpeedValue(), 0);

  // A save must not replace the entries it did not read.
  PlistDict original = DictFromXml(parts);
  const PlistDict& saved = board.GetBoardDic();
  for (const char* key : {"SoftButtonType", "SoftButtonBarPosition", "ScrollTypeArray", "ScrollAdjust"})
    EXPECT_EQ(saved.at(key), original.at(key)) << key;
}

TEST(BoardXml, ReadsEveryPartWithProfile) {
  BoardXml board;
  board.SetWithDic(DictFromXml(
      "<key>Profile</key><array>" +
      ProfileEntry("Global", "T_Global", 0,
                   ButtonEntry(1, "BoardHardButton", "Office", "Undo") + ButtonEntry(1, "BoardSoftButton", "Media", "Mute")) +
      "</array><key>SoftButtonType</key><string>SoftButtonModulate</string>"
      "<key>SoftButtonBarPosition</key><array>" +
      Bar(4, Region(100, 200, 0, 50)) + "</array><key>TouchScroll</key><array>" + Strip(1, 2, 3) + "</array>" +
      kScrollTypes + kAdjust));
  EXPECT_EQ(board.GetTotalButtonNum(), 2);
  EXPECT_EQ(board.GetSoftButtonType(), "SoftButtonModulate");
  ASSERT_EQ(board.GetScrollTypeCount(), 1);
  const ScrollTypeXml* type = board.GetScrollTypeArrayXml().GetScrollTypeAtIndex(0);
  EXPECT_EQ(type->GetScrollType(), "BoardTouchScrollUpDown");
  EXPECT_EQ(type->GetScrollParseIndexXmlArray().GetParseIndexValueAtindex(1), 1);
  EXPECT_EQ(type->GetScrollParseIndexXmlArray().GetParseIndexValueAtindex(2), -1);
  EXPECT_EQ(board.GetScrollTypeArrayXml().GetScrollTypeAtIndex(1), nullptr);
  EXPECT_EQ(board.GetSoftButtonBarArrayXml().GetSoftButtonBarXmlAtIndex(0)->GetSoftButtonIndex(), 4);
  EXPECT_EQ(board.GetTouchScrollArray().GetTouchScrollModel(1), 2);
  EXPECT_EQ(board.GetScrollSpeedValue(), 5);
  EXPECT_EQ(board.GetScrollAdjust().GetScrollAdjustData(3), 13);
}

TEST(BoardXml, ScrollAdjustAsksByChannelNumber) {
  ScrollAdjustXml adjust;
  adjust.SetAdjustWithDic(DictFromXml(kAdjustBody));
  const int32_t expected[] = {0, 11, 12, 13, 14, 0, 0};
  for (int32_t number = 0; number <= 5; ++number) EXPECT_EQ(adjust.GetScrollAdjustData(number), expected[number]);
  EXPECT_EQ(adjust.GetScrollAdjustData(-1), 0);
  EXPECT_EQ(adjust.GetScrollSpeedData(), 5);
}

TEST(BoardXml, TouchStripLookupsAnswerFromTheFirstMatch) {
  TouchScrollArray strips;
  PlistArray array = {PlistValue(DictFromXml("<key>ButtonIndex</key><integer>2</integer>")),
                      PlistValue(DictFromXml("<key>ButtonIndex</key><integer>3</integer><key>TouchScrollModel</key>"
                                             "<integer>1</integer><key>ProfileNumber</key><integer>4</integer>")),
                      PlistValue(DictFromXml("<key>ButtonIndex</key><integer>3</integer><key>TouchScrollModel</key>"
                                             "<integer>2</integer><key>ProfileNumber</key><integer>5</integer>"))};
  strips.SetWithArray(&array);
  EXPECT_EQ(strips.GetTouchScrollIndex(3), 1);
  EXPECT_EQ(strips.GetTouchScrollModel(3), 1);
  EXPECT_EQ(strips.GetTouchScrollProfileNumber(3), 4);
  EXPECT_EQ(strips.GetTouchScrollIndex(7), -1);
  EXPECT_EQ(strips.GetTouchScrollModel(7), -1);
  EXPECT_EQ(strips.GetTouchScrollProfileNumber(7), -1);
  EXPECT_EQ(strips.GetTouchScrollXml(3), nullptr);
}

TEST(BoardXml, SoftButtonBarIncludesItsEdges) {
  SoftButtonBarPositionXml bar;
  bar.SetWithDic(DictFromXml("<key>Region</key>" + Region(100, 200, 10, 60) +
                             "<key>SoftButtonIndex</key><integer>2</integer>"));
  struct Case {
    float x, y;
    bool inside;
  } cases[] = {{200, 30, true},   {100, 10, true},  {200, 60, true}, {200.5f, 30, false},
               {99.9f, 30, false}, {150, 60.1f, false}, {150, 9, false}};
  for (const Case& c : cases) EXPECT_EQ(bar.InRegion(c.x, c.y), c.inside) << c.x << "," << c.y;

  // Edges given the wrong way round leave a bar of no width.
  bar.SetWithDic(DictFromXml("<key>Region</key>" + Region(100, 50, 10, 60)));
  EXPECT_TRUE(bar.InRegion(100, 20));
  EXPECT_FALSE(bar.InRegion(75, 20));
}

TEST(BoardXml, DataChangeLooksOnlyAtFlagsInRange) {
  ScrollTypeXml control;
  control.SetWithDic(DictFromXml("<key>ScrollParseIndex</key><array><integer>5</integer><integer>1</integer></array>"));
  const int32_t flag1[4] = {0, 1, 0, 0};
  const int32_t flag3[4] = {0, 0, 0, 1};
  const int32_t flags6[6] = {0, 0, 0, 0, 0, 9};
  EXPECT_TRUE(control.DataChange(0, flag1, 4));
  EXPECT_FALSE(control.DataChange(0, flag3, 4));
  EXPECT_FALSE(control.DataChange(0, flags6, 4));  // index 5 lies outside the four flags
  EXPECT_TRUE(control.DataChange(7, flags6, 6));
  EXPECT_FALSE(control.DataChange(0, nullptr, 4));
}

TEST(BoardXml, ListsAreWrittenOnlyWhenTheyHoldEntries) {
  BoardXml board;
  board.SetWithDic(DictFromXml("<key>Profile</key><array/>"));
  const PlistDict& dic = board.GetBoardDic();
  EXPECT_FALSE(dic.contains("SoftButtonBarPosition"));
  EXPECT_FALSE(dic.contains("TouchScroll"));
  EXPECT_FALSE(dic.contains("SoftButtonType"));
  EXPECT_TRUE(dic.contains("ScrollTypeArray"));
  ASSERT_NE(plist::DictAt(dic, "ScrollAdjust"), nullptr);
  EXPECT_EQ(plist::DictAt(dic, "ScrollAdjust")->at("ScrollSpeed"), PlistValue(0));
}

TEST(BoardXml, ParseIndexesAreWrittenAsRead) {
  ScrollTypeXml control;
  control.SetWithDic(DictFromXml("<key>ScrollParseIndex</key><array><string>2</string></array>"
                                 "<key>ScrollType</key><string>BoardSliderScrollUpDown</string>"));
  EXPECT_EQ(control.GetScrollParseIndexXmlArray().GetParseIndexValueAtindex(0), 2);
  const PlistArray* written = plist::ArrayAt(control.GetDic(), "ScrollParseIndex");
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->at(0), PlistValue("2"));
}
