/*
 * Checks FunctionTabModel against the real document managers: functions are set through the model,
 * the manager's document is turned into a dictionary and loaded back, and the result is compared.
 * The fixture copies the shipped data to a temporary folder and loads each document twice, as
 * working copy and as defaults. Tabs() bundles those pointers with save and reload callbacks, so
 * one loop body serves the pen, board and tablet-mouse tabs. A model has no rows or profiles until
 * Attach gives it both documents and the description, and the round trip attaches again after the
 * reload.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoardXmlManager.h"
#include "ButtonXml.h"
#include "FunctionCatalogue.h"
#include "FunctionTabModel.h"
#include "Locations.h"
#include "PenXmlManager.h"
#include "ProfileXml.h"
#include "TMouseXmlManager.h"
#include "TestFolder.h"
#include "UIButtonXml.h"
#include "UITool.h"
#include "UIXml.h"

namespace {

using settings::FunctionTabModel;

// Selects the shipped folder and the description path that SetUp loads from.
constexpr int32_t kTablet = 305397776;

// The shipped tablet's pen, board and tablet-mouse documents (working copy and shipped copy)
// and description, each with its tab's row base.
class FunctionTabModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.CopyShippedData();
    locations.SetNames("Tavrin", "Borvale");
    // A failed load here is fatal, and googletest then skips the test body, so no test runs on
    // half-loaded documents.
    ASSERT_TRUE(description.LoadXmlFile(locations.DeviceUIPath(kTablet)));
    const std::string folder = locations.ShippedDeviceFolder(kTablet) + "/";
    // Both loads read the same file into separate objects: working copy and defaults start out
    // equal, and an edit to the first leaves the second as shipped.
    ASSERT_TRUE(pen.LoadPenXml(folder + "Pen.xml") && pen.LoadDefaultPenXml(folder + "Pen.xml"));
    ASSERT_TRUE(board.LoadBoardXml(folder + "Board.xml") && board.LoadDefaultBoardXml(folder + "Board.xml"));
    ASSERT_TRUE(tmouse.LoadTMouseXml(folder + "TMouse.xml") && tmouse.LoadDefaultTMouseXml(folder + "TMouse.xml"));
  }

  struct Tab {
    const char* name;
    // Goes to the model's constructor. The tests still address rows from 0, also where the base is
    // 100 or 200.
    int uiIndexBase;
    // Points into a manager owned by the fixture, as does the defaults pointer, so a Tab must not
    // outlive the test.
    ProfileArrayXml* working;
    ProfileArrayXml* defaults;
    // Saving and reloading pass a dictionary in memory, so the round trip does not depend on a
    // file being written.
    std::function<PlistDict()> saved;
    std::function<void(const PlistDict&)> reload;
  };
  std::vector<Tab> Tabs() {
    return {
        {"pen", 0, &pen.GetPenXml().GetProfileArray(), &pen.GetDefaultPenXml().GetProfileArray(),
         [this] { return pen.UserDictionary(); }, [this](const PlistDict& d) { pen.SetPenXmlWithDic(&d); }},
        {"board", 100, &board.GetBoardXml().GetProfileArray(), &board.GetDefaultBoardXml().GetProfileArray(),
         [this] { return board.UserDictionary(); }, [this](const PlistDict& d) { board.SetBoardXmlWithDic(&d); }},
        {"tablet mouse", 200, &tmouse.GetTMouseXml().GetProfileArray(), &tmouse.GetDefaultTMouseXml().GetProfileArray(),
         [this] { return tmouse.UserDictionary(); }, [this](const PlistDict& d) { tmouse.SetTMouseXmlWithDic(&d); }},
    };
  }

  // Must stay ahead of locations, whose initialiser asks this folder for its paths; members are
  // built in declaration order.
  TestFolder root;
  Locations locations{root.File("Applications"), root.File("home/.config"), root.File("Resources")};
  settings::UIXml description;
  PenXmlManager pen;
  BoardXmlManager board;
  TMouseXmlManager tmouse;
};

// Every row of every profile of every tab: a function set through the model is the one the
// saved document holds, read back, with that function's starting parameters; parameters set
// afterwards survive the round trip too; a row whose button takes no function keeps its own.
TEST_F(FunctionTabModelTest, EveryRowOfEveryProfileRoundTripsThroughTheSavedDocument) {
  for (const Tab& tab : Tabs()) {
    SCOPED_TRACE(tab.name);
    FunctionTabModel model(tab.uiIndexBase);
    model.Attach(tab.working, tab.defaults, &description);
    ASSERT_GT(model.RowCount(), 0);
    ASSERT_GE(model.ProfileCount(), 2);
    for (int profile = 0; profile < model.ProfileCount(); ++profile) {
      for (int row = 0; row < model.RowCount(); ++row) {
        SCOPED_TRACE("profile " + std::to_string(profile) + " row " + std::to_string(row));
        const settings::UIButtonXml* described = model.RowButton(row);
        ASSERT_NE(described, nullptr);
        ASSERT_NE(model.Button(profile, row), nullptr);
        // RowOf undoes RowButton: the index and type of a row's button must lead back to that same
        // row.
        EXPECT_EQ(model.RowOf(described->GetButtonIndex(), described->GetButtonType()), row);
        const FunctionXml before = model.Button(profile, row)->GetFunctionXml();
        // The description decides whether a row may change, so both calls below must succeed or
        // refuse together.
        const bool settable = described->EnableSetFunction();
        // The function has to be set first, because SetParameters names the function it expects to
        // find in the row.
        EXPECT_EQ(model.SetFunction(profile, row, "Browser", "LaunchURL"), settable);
        // The row number makes the values of one profile distinct: row 3 gets a URL ending in /3,
        // so a parameter stored in the wrong row shows up after the reload.
        EXPECT_EQ(model.SetParameters(profile, row, "Browser", "https://example.org/" + std::to_string(row), ""),
                  settable);
        // An editor answering for a function the row no longer has changes nothing.
        EXPECT_FALSE(model.SetParameters(profile, row, "System", "stale", "stale"));
      }
    }
    // Kept for the comparison at the end, once this same dictionary has been loaded back.
    const PlistDict written = tab.saved();
    tab.reload(written);
    // Attached afresh so that the checks below go through the reloaded profiles.
    model.Attach(tab.working, tab.defaults, &description);
    for (int profile = 0; profile < model.ProfileCount(); ++profile)
      for (int row = 0; row < model.RowCount(); ++row) {
        // SetFunction was refused for these rows, so the Browser values cannot be expected there.
        if (!model.RowButton(row)->EnableSetFunction()) continue;
        const FunctionXml& read = model.Button(profile, row)->GetFunctionXml();
        EXPECT_EQ(read.GetFuncGroup(), "Browser");
        EXPECT_EQ(read.GetFuncName(), "LaunchURL");
        EXPECT_EQ(read.GetFuncParam1(), "https://example.org/" + std::to_string(row));
      }
    // Saving what was just loaded must give the same dictionary, which also covers the rows
    // skipped above.
    EXPECT_EQ(tab.saved(), written);
  }
}

TEST_F(FunctionTabModelTest, ApplicationProfilesComeFromTheShippedGlobalOneAndOnlyTheyGo) {
  for (const Tab& tab : Tabs()) {
    SCOPED_TRACE(tab.name);
    FunctionTabModel model(tab.uiIndexBase);
    model.Attach(tab.working, tab.defaults, &description);
    // The first two cases below add a profile and the third does not, so the count should then
    // stand at before + 2.
    const int before = model.ProfileCount();
    model.SetFunction(0, 0, "Office", "Copy");  // the working global profile differs from the shipped one
    struct Case {
      const char* what;
      std::string name, identifier;
      int32_t type;
      bool added;
      // What the profile should hold afterwards; an empty identifier is expected back as a single
      // space.
      std::string storedIdentifier;
    } cases[] = {
        {"an application", "Krita", "org.kde.krita", 0x4B525441, true, "org.kde.krita"},
        {"no identifier", "Thing", "", 0, true, " "},
        {"the settings window itself", "T_NivoCenter", std::string(kTCompanyAppIdentifier), 0, false, ""},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const int added = model.AddApplication(c.name, c.identifier, c.type);
      if (!c.added) {
        EXPECT_EQ(added, -1);
        continue;
      }
      // A new profile goes to the end of the list, so its index is the new count less one.
      ASSERT_EQ(added, model.ProfileCount() - 1);
      EXPECT_EQ(model.ProfileName(added), c.name);
      EXPECT_EQ(model.ProfileIdentifier(added), c.storedIdentifier);
      EXPECT_TRUE(model.ProfileDeletable(added));
      // A copy of the shipped global profile, not of the edited one.
      const ProfileXml* shipped =
          tab.defaults->GetProfileWithIndex(tab.defaults->FindProfileIndexWithAppIdentifier(kGlobalAppIdentifier));
      for (int row = 0; row < model.RowCount(); ++row)
        EXPECT_EQ(model.Button(added, row)->GetFunctionXml().GetFuncName(),
                  shipped->GetButton(model.RowButton(row)->GetButtonIndex(), model.RowButton(row)->GetButtonType())
                      ->GetFunctionXml()
                      .GetFuncName());
    }
    // Profiles that were there before the additions are deletable unless they carry the global
    // identifier or the settings window's own.
    for (int profile = 0; profile < before; ++profile) {
      const std::string& identifier = model.ProfileIdentifier(profile);
      EXPECT_EQ(model.ProfileDeletable(profile),
                identifier != kGlobalAppIdentifier && identifier != kTCompanyAppIdentifier);
    }
    // Refused are the global profile at 0 and an index one past the end. The last profile is an
    // added one and goes: with 2 at the start, 4 after the additions leave 3.
    EXPECT_FALSE(model.DeleteProfile(0));
    EXPECT_FALSE(model.DeleteProfile(model.ProfileCount()));
    EXPECT_TRUE(model.DeleteProfile(model.ProfileCount() - 1));
    EXPECT_EQ(model.ProfileCount(), before + 1);

    model.LoadDefaults();
    EXPECT_EQ(model.ProfileCount(), tab.defaults->ProfileNumber());
    // After LoadDefaults the edit to row 0 and the added profile that was still left must both be
    // gone.
    EXPECT_EQ(tab.working->GetProfileDicArray(), tab.defaults->GetProfileDicArray());
  }
}

TEST_F(FunctionTabModelTest, WithoutDocumentsOrDescriptionNothingIsEditable) {
  FunctionTabModel model(0);
  EXPECT_FALSE(model.Editable());
  EXPECT_EQ(model.RowCount(), 0);
  EXPECT_EQ(model.ProfileCount(), 0);
  EXPECT_EQ(model.Button(0, 0), nullptr);
  EXPECT_FALSE(model.SetFunction(0, 0, "Office", "Copy"));
  EXPECT_EQ(model.AddApplication("Krita", "org.kde.krita", 0), -1);
  // A working document and a description are not enough: without defaults the model stays
  // uneditable and finds no row.
  model.Attach(&pen.GetPenXml().GetProfileArray(), nullptr, &description);
  EXPECT_FALSE(model.Editable());
  EXPECT_EQ(model.RowOf(1, "PenButton"), -1);
}

}  // namespace
