#include "MappingTabModel.h"

#include <gtest/gtest.h>

#include <string>

#include "MappingAreaPresets.h"
#include "MappingXmlManager.h"
#include "TabletDocumentsFixture.h"

namespace {

using settings::MappingTabModel;

class MappingTabModelTest : public TabletDocumentsFixture {
 protected:
  bool Open(const Device& device, MappingXmlManager& manager, settings::UIXml& description) {
    return LoadDescription(device, description) &&
           Load(device, "Mapping.xml", manager, &MappingXmlManager::LoadMappingXml,
                &MappingXmlManager::LoadDefaultMappingXml);
  }
  static constexpr size_t kMonitors = 2;
};

// Every pop-up item of every side, with every direction the device offers: stored, written,
// read back from the file, it shows as the same items and rectangles.
TEST_F(MappingTabModelTest, EveryItemOfEveryPopUpRoundTripsThroughTheSavedFile) {
  int tried = 0;
  for (const Device& device : devices) {
    SCOPED_TRACE(device.name);
    MappingXmlManager manager;
    settings::UIXml description;
    if (!Open(device, manager, description)) continue;
    MappingTabModel model;
    model.Attach(&manager, &description);
    ASSERT_TRUE(model.Editable());
    ASSERT_FALSE(model.DirectionChoices().empty());
    const int directions = static_cast<int>(model.DirectionChoices().size());
    for (int screen = 0; screen < kFirstMonitorItem + static_cast<int>(kMonitors); ++screen)
      for (int direction = -1; direction < directions; ++direction)
        for (int tablet : {kWholeAreaItem, kPartAreaItem}) {
          SCOPED_TRACE("screen " + std::to_string(screen) + " direction " + std::to_string(direction) + " tablet " +
                       std::to_string(tablet));
          const std::string before(model.StoredDirection());
          const float shift = static_cast<float>(screen * 10 + tablet);
          const MappingTabModel::Shown shown{screen, CGRectF{10 + shift, 20, 300, 200}, direction, tablet,
                                             CGRectF{5, 6 + shift, 700, 800}};
          model.Store(shown);
          ASSERT_TRUE(model.Save());
          MappingXmlManager reread;
          ASSERT_TRUE(reread.LoadMappingXml(manager.UserPath()));
          MappingTabModel back;
          back.Attach(&reread, &description);
          EXPECT_EQ(back.ScreenItem(kMonitors), screen);
          EXPECT_EQ(back.TabletItem(), tablet);
          EXPECT_EQ(back.DirectionItem(), direction == -1 ? model.DirectionItem() : direction);
          if (direction == -1) {
            EXPECT_EQ(back.StoredDirection(), before);
          }
          if (screen == kPartAreaItem) {
            EXPECT_EQ(back.StoredScreenRegion(), shown.screenRegion);
          }
          if (tablet == kPartAreaItem) {
            EXPECT_EQ(back.StoredTabletRegion(), shown.tabletRegion);
          }
          ++tried;
        }
    // Default brings back the shipped choices, in memory.
    MappingXmlManager shipped;
    ASSERT_TRUE(shipped.LoadMappingXml(manager.DefaultPath()));
    MappingTabModel original;
    original.Attach(&shipped, &description);
    model.LoadDefaults();
    EXPECT_EQ(model.ScreenItem(kMonitors), original.ScreenItem(kMonitors));
    EXPECT_EQ(model.TabletItem(), original.TabletItem());
    EXPECT_EQ(model.DirectionItem(), original.DirectionItem());
    EXPECT_EQ(manager.UserDictionary(), shipped.UserDictionary());
  }
  EXPECT_GT(tried, 0);
}

TEST_F(MappingTabModelTest, DirectionItemsFollowTheDescriptionAndAnUnknownStoredOneShowsTheFirst) {
  MappingXmlManager manager;
  settings::UIXml description;
  ASSERT_TRUE(Open(devices.front(), manager, description));
  MappingTabModel model;
  model.Attach(&manager, &description);
  for (int item = 0; item < static_cast<int>(model.DirectionChoices().size()); ++item) {
    const std::string_view stored = model.DirectionOfItem(item);
    EXPECT_TRUE(description.GetUIMappingDirection().HasDirection(stored)) << stored;
  }
  EXPECT_EQ(model.DirectionOfItem(-1), "");
  EXPECT_EQ(model.DirectionOfItem(static_cast<int>(model.DirectionChoices().size())), "");
  manager.GetMappingXml().SetTabletDirectionMode(std::string("Direction-45"));
  EXPECT_EQ(model.DirectionItem(), 0);
  // Without a description there is nothing to choose and the stored direction stays.
  MappingTabModel bare;
  bare.Attach(&manager, nullptr);
  EXPECT_EQ(bare.DirectionItem(), -1);
  bare.Store({kWholeAreaItem, {}, -1, kWholeAreaItem, {}});
  EXPECT_EQ(manager.GetMappingXml().GetTabletDirectionMode(), "Direction-45");
}

TEST_F(MappingTabModelTest, PartStartsFromTheWholeAreaWhenTheStoredRegionIsEmpty) {
  MappingXmlManager manager;
  settings::UIXml description;
  ASSERT_TRUE(Open(devices.front(), manager, description));
  MappingTabModel model;
  model.Attach(&manager, &description);
  const CGRectF whole{0, 0, 1920, 1080};
  manager.GetMappingXml().SetScreenRegion(0, 0, 0, 0);
  manager.GetMappingXml().SetTabletRegion(0, 0, 0, 0);
  EXPECT_EQ(model.ScreenPartStart(whole), whole);
  EXPECT_EQ(model.TabletPartStart(whole), whole);
  manager.GetMappingXml().SetScreenRegion(10, 110, 20, 70);
  EXPECT_EQ(model.ScreenPartStart(whole), (CGRectF{10, 20, 100, 50}));
}

TEST(MappingTabModelItems, AMonitorChoiceSurvivesAMonitorChangeWhileItsMonitorIsThere) {
  struct Case {
    int item;
    size_t monitors;
    int expected;
  } cases[] = {
      {-1, 2, kWholeAreaItem}, {kWholeAreaItem, 1, kWholeAreaItem}, {kPartAreaItem, 1, kPartAreaItem}, {3, 2, 3},
      {3, 1, kWholeAreaItem},  {4, 2, kFirstMonitorItem},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MappingTabModel::ScreenItemAfterMonitorChange(c.item, c.monitors), c.expected)
        << c.item << " with " << c.monitors;
}

TEST(MappingTabModelItems, NoDocumentMeansNothingToEdit) {
  MappingTabModel model;
  model.Attach(nullptr, nullptr);
  EXPECT_FALSE(model.Editable());
  EXPECT_EQ(model.ScreenItem(2), kWholeAreaItem);
  EXPECT_FALSE(model.HasEdgeStrips());
  model.Store({kPartAreaItem, {1, 2, 3, 4}, 0, kPartAreaItem, {1, 2, 3, 4}});
  model.SetEdgeStripMask(3);
  model.LoadDefaults();
}

}  // namespace
