#include <gtest/gtest.h>

#include <string>

#include "BoardTabModel.h"
#include "BoardXmlManager.h"
#include "ButtonXml.h"
#include "FunctionSetTabModel.h"
#include "FunctionSetXmlManager.h"
#include "FunctionTabModel.h"
#include "MouseTabModel.h"
#include "MouseXmlManager.h"
#include "PenTestTabModel.h"
#include "PenXmlManager.h"
#include "TMouseTabModel.h"
#include "TMouseXmlManager.h"
#include "TabletDocumentsFixture.h"
#include "UIButtonXml.h"

namespace {

using settings::WorkMode;

class ControlTabModelsTest : public TabletDocumentsFixture {};

// The pen test tab's values, in and out of the sliders' range, written and read back from the
// file; Default then shows the shipped ones.
TEST_F(ControlTabModelsTest, PenTestValuesRoundTripThroughTheSavedFileAndDefaultShowsTheShippedOnes) {
  const settings::PenTestTabModel::Values cases[] = {{WorkMode::Absolute, 1, 10},
                                                     {WorkMode::Relative, 10, 1},
                                                     {WorkMode::Relative, 12, 0},
                                                     {WorkMode::Absolute, -3, 99}};
  int tried = 0;
  for (const Device& device : devices) {
    SCOPED_TRACE(device.name);
    PenXmlManager manager;
    if (!Load(device, "Pen.xml", manager, &PenXmlManager::LoadPenXml, &PenXmlManager::LoadDefaultPenXml)) continue;
    settings::PenTestTabModel model;
    model.Attach(&manager);
    const settings::PenTestTabModel::Values shipped = model.Shown();
    for (const auto& values : cases) {
      model.Store(values);
      ASSERT_TRUE(model.Save());
      PenXmlManager reread;
      ASSERT_TRUE(reread.LoadPenXml(manager.UserPath()));
      settings::PenTestTabModel back;
      back.Attach(&reread);
      EXPECT_EQ(back.Shown(), values);
      ++tried;
    }
    EXPECT_EQ(model.LoadDefaults(), shipped);
    PenXmlManager original;
    ASSERT_TRUE(original.LoadPenXml(manager.DefaultPath()));
    EXPECT_EQ(manager.UserDictionary(), original.UserDictionary());
  }
  EXPECT_GT(tried, 0);
}

TEST(WorkModeTest, AnEmptyModeIsTheDocumentsOwnStartAndAnyOtherIsRelative) {
  EXPECT_EQ(settings::WorkModeOf("", WorkMode::Absolute), WorkMode::Absolute);
  EXPECT_EQ(settings::WorkModeOf("", WorkMode::Relative), WorkMode::Relative);
  EXPECT_EQ(settings::WorkModeOf("Absolute", WorkMode::Relative), WorkMode::Absolute);
  EXPECT_EQ(settings::WorkModeOf("Relative", WorkMode::Absolute), WorkMode::Relative);
  EXPECT_EQ(settings::WorkModeOf("Sideways", WorkMode::Absolute), WorkMode::Relative);
  for (WorkMode mode : {WorkMode::Absolute, WorkMode::Relative})
    EXPECT_EQ(settings::WorkModeOf(settings::WorkModeName(mode), WorkMode::Absolute), mode);
}

// Every work mode, speed and offered scroll level of the tablet mouse round trips; a level the
// pop-ups do not offer stores nothing; Default brings back all four shipped values.
TEST_F(ControlTabModelsTest, TabletMouseValuesRoundTripAndDefaultResetsAllOfThem) {
  int tried = 0;
  for (const Device& device : devices) {
    SCOPED_TRACE(device.name);
    TMouseXmlManager manager;
    if (!Load(device, "TMouse.xml", manager, &TMouseXmlManager::LoadTMouseXml, &TMouseXmlManager::LoadDefaultTMouseXml))
      continue;
    settings::TMouseTabModel model;
    model.Attach(&manager);
    const settings::TMouseTabModel::Values shipped = model.Shown();
    for (WorkMode mode : {WorkMode::Absolute, WorkMode::Relative})
      for (int32_t level = 0; level <= settings::TMouseTabModel::kTopScrollLevel; ++level) {
        const int32_t speed = 1 + level * 4;  // up to 13: out of the slider's range too
        model.SetMode(mode);
        model.SetRelativeSpeed(speed);
        EXPECT_TRUE(model.SetVerticalScroll(level));
        EXPECT_TRUE(model.SetHorizontalScroll(settings::TMouseTabModel::kTopScrollLevel - level));
        EXPECT_FALSE(model.SetVerticalScroll(-1));
        EXPECT_FALSE(model.SetHorizontalScroll(settings::TMouseTabModel::kTopScrollLevel + 1));
        ASSERT_TRUE(manager.SaveTMouseFile());
        TMouseXmlManager reread;
        ASSERT_TRUE(reread.LoadTMouseXml(manager.UserPath()));
        settings::TMouseTabModel back;
        back.Attach(&reread);
        EXPECT_EQ(back.Shown(), (settings::TMouseTabModel::Values{mode, speed, level,
                                                                  settings::TMouseTabModel::kTopScrollLevel - level}));
        ++tried;
      }
    EXPECT_EQ(model.LoadDefaults(), shipped);
  }
  EXPECT_GT(tried, 0);
  EXPECT_EQ(settings::TMouseTabModel::ScrollItemOf(7), settings::TMouseTabModel::kTopScrollLevel);
  EXPECT_EQ(settings::TMouseTabModel::ScrollItemOf(-2), 0);
}

// The board's scroll speed round trips as stored; a save keeps the strip modes the agent wrote
// into the file after the tab loaded it, and Default shows the shipped speed.
TEST_F(ControlTabModelsTest, BoardSpeedRoundTripsAndASaveKeepsTheStripModesTheAgentStored) {
  int tried = 0;
  for (const Device& device : devices) {
    SCOPED_TRACE(device.name);
    BoardXmlManager manager;
    if (!Load(device, "Board.xml", manager, &BoardXmlManager::LoadBoardXml, &BoardXmlManager::LoadDefaultBoardXml))
      continue;
    settings::BoardTabModel model;
    model.Attach(&manager);
    const int32_t shipped = model.ScrollSpeed();
    for (int32_t speed : {1, 10, 0, 14}) {
      model.SetScrollSpeed(speed);
      ASSERT_TRUE(model.Save());
      BoardXmlManager reread;
      ASSERT_TRUE(reread.LoadBoardXml(manager.UserPath()));
      settings::BoardTabModel back;
      back.Attach(&reread);
      EXPECT_EQ(back.ScrollSpeed(), speed);
      ++tried;
    }
    // The agent stores another mode for every strip meanwhile.
    BoardXmlManager agent;
    ASSERT_TRUE(agent.LoadBoardXml(manager.UserPath()));
    TouchScrollArray& strips = agent.GetBoardXml().GetTouchScrollArray();
    for (int32_t strip = 0; strip < strips.GetTouchScrollCount(); ++strip)
      strips.GetTouchScrollXml(strip)->SetTouchScrollModel(strips.GetTouchScrollXml(strip)->GetTouchScrollModel() + 1);
    ASSERT_TRUE(agent.SaveBoardFile());
    EXPECT_EQ(model.LoadDefaultScrollSpeed(), shipped);
    ASSERT_TRUE(model.Save());
    BoardXmlManager reread;
    ASSERT_TRUE(reread.LoadBoardXml(manager.UserPath()));
    EXPECT_EQ(reread.GetBoardXml().GetScrollSpeedValue(), shipped);
    for (int32_t strip = 0; strip < strips.GetTouchScrollCount(); ++strip)
      EXPECT_EQ(reread.GetBoardXml().GetTouchScrollArray().GetTouchScrollXml(strip)->GetTouchScrollModel(),
                strips.GetTouchScrollXml(strip)->GetTouchScrollModel());
  }
  EXPECT_GT(tried, 0);
}

// Every row of every profile of the mouse document: a special-scroll option set on its own
// button survives the round trip, on another button changes nothing; a hardware macro key is
// on exactly while its function is the hardware keystroke.
TEST_F(ControlTabModelsTest, MouseSpecialOptionsAndMacroKeysRoundTripOverEveryRowAndProfile) {
  using settings::MouseTabModel;
  int rows = 0;
  for (const Device& device : devices) {
    SCOPED_TRACE(device.name);
    MouseXmlManager manager;
    settings::UIXml description;
    if (!LoadDescription(device, description) ||
        !Load(device, "Mouse.xml", manager, &MouseXmlManager::LoadMouseXml, &MouseXmlManager::LoadDefaultMouseXml))
      continue;
    settings::FunctionTabModel rowsModel(300);
    rowsModel.Attach(&manager.GetMouseXml().GetProfileArray(), &manager.GetDefaultMouseXml().GetProfileArray(),
                     &description);
    auto each = [&](auto&& visit) {
      for (int profile = 0; profile < rowsModel.ProfileCount(); ++profile)
        for (int row = 0; row < rowsModel.RowCount(); ++row)
          if (ButtonXml* button = rowsModel.Button(profile, row)) visit(profile, row, *button);
    };
    each([&](int profile, int row, ButtonXml& button) {
      const int32_t value = (profile + row) % 2;
      const MouseTabModel::SpecialScroll* own = MouseTabModel::FindSpecialScroll(button.GetButtonSubType());
      for (const MouseTabModel::SpecialScroll& special : MouseTabModel::kSpecialScrolls)
        if (&special != own) {
          EXPECT_FALSE(MouseTabModel::SetSpecialScroll(button, special.subtype, 7));
        }
      if (own) {
        EXPECT_TRUE(MouseTabModel::SetSpecialScroll(button, own->subtype, value));
        EXPECT_EQ(MouseTabModel::SpecialScrollOn(button), value == 1);
        EXPECT_EQ(MouseTabModel::CaptionedSpecialScroll(button), value == 1 ? own : nullptr);
      }
      MouseTabModel::FollowFunction(button);
      ++rows;
    });
    ASSERT_TRUE(manager.SaveMouseFile());
    MouseXmlManager reread;
    ASSERT_TRUE(reread.LoadMouseXml(manager.UserPath()));
    settings::FunctionTabModel back(300);
    back.Attach(&reread.GetMouseXml().GetProfileArray(), &reread.GetDefaultMouseXml().GetProfileArray(), &description);
    each([&](int profile, int row, ButtonXml& button) {
      const ButtonXml* read = back.Button(profile, row);
      ASSERT_NE(read, nullptr);
      if (MouseTabModel::FindSpecialScroll(button.GetButtonSubType())) {
        EXPECT_EQ(read->GetButtonValue(), (profile + row) % 2);
      }
      if (button.GetButtonSubType() == "MouseHardwareMacroKey") {
        const FunctionXml& function = read->GetFunctionXml();
        EXPECT_EQ(read->GetButtonValue(),
                  function.GetFuncGroup() == "Mouse" && function.GetFuncName() == "HardwareKeyStroke" ? 1 : 0);
      }
    });
    settings::MouseTabModel levels;
    levels.Attach(&reread);
    EXPECT_EQ(levels.CursorSpeed(), manager.GetMouseXml().GetCursorSpeed());
    EXPECT_EQ(levels.DoubleClickTime(), manager.GetMouseXml().GetDoubleClickTime());
  }
  EXPECT_GT(rows, 0);
}

// The user's function text settings: every case round trips through the file; a size the
// pop-up lacks keeps the stored one; Default shows the shipped settings.
TEST_F(ControlTabModelsTest, FunctionTextSettingsRoundTripAndASizeTheListLacksKeepsTheStoredOne) {
  using Model = settings::FunctionSetTabModel;
  FunctionSetXmlManager manager;
  const Device database{"database", locations.ShippedDatabaseFolder(), ""};
  ASSERT_TRUE(Load(database, "FunctionSet.xml", manager, &FunctionSetXmlManager::LoadFunctionSetXml,
                   &FunctionSetXmlManager::LoadDefaultFunctionSetXml));
  Model model;
  model.Attach(&manager);
  ASSERT_TRUE(model.Editable());
  const Model::Values shipped = model.Shown();
  struct Case {
    bool show;
    Model::Color color;
    std::optional<int32_t> size;
  } cases[] = {{true, {1, 0, 0, 1}, 10}, {false, {0, 0.5f, 1, 0.25f}, 70}, {true, {0, 0, 0, 0}, std::nullopt}};
  int32_t size = shipped.textSize;
  for (const Case& c : cases) {
    model.Store(c.show, c.color, c.size);
    if (c.size) size = *c.size;
    ASSERT_TRUE(model.Save());
    FunctionSetXmlManager reread;
    ASSERT_TRUE(reread.LoadFunctionSetXml(manager.UserPath()));
    Model back;
    back.Attach(&reread);
    EXPECT_EQ(back.Shown(), (Model::Values{c.show, c.color, size}));
  }
  EXPECT_EQ(model.LoadDefaults(), shipped);
  // A document not read from a file has nowhere to go.
  FunctionSetXmlManager unread;
  model.Attach(&unread);
  EXPECT_FALSE(model.Editable());
}

TEST(ControlTabModelsWithoutDocument, NothingToEditAndNothingWritten) {
  settings::PenTestTabModel pen;
  pen.Attach(nullptr);
  EXPECT_FALSE(pen.Editable());
  pen.Store({WorkMode::Relative, 3, 3});
  EXPECT_EQ(pen.LoadDefaults(), settings::PenTestTabModel::Values{});
  settings::TMouseTabModel tmouse;
  EXPECT_FALSE(tmouse.SetVerticalScroll(1));
  EXPECT_FALSE(tmouse.HasVerticalScroll());
  settings::BoardTabModel board;
  EXPECT_FALSE(board.Save());
  EXPECT_EQ(board.LoadDefaultScrollSpeed(), 0);
  settings::MouseTabModel mouse;
  EXPECT_EQ(mouse.CursorSpeed(), 0);
}

}  // namespace
