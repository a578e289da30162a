#include "SettingsTabs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using settings::kSettingsTabs;
using settings::TabDocumentKind;
using settings::TabModelKind;

// The table every other list of tabs is derived from: one row per identifier and per button
// type, every model over a document it can edit, every document a file.
TEST(SettingsTabsTest, EveryTabIsRegisteredOnceWithAModelOverItsDocument) {
  std::set<std::string_view> identifiers, buttonTypes;
  for (int tab = 0; tab < settings::kTabCount; ++tab) {
    const settings::SettingsTab& row = kSettingsTabs[tab];
    SCOPED_TRACE(std::string(row.identifier));
    EXPECT_TRUE(identifiers.insert(row.identifier).second);
    EXPECT_EQ(settings::TabIndex(row.identifier), tab);
    EXPECT_EQ(settings::FindSettingsTab(row.identifier), &row);
    EXPECT_FALSE(row.captionKey.empty());
    EXPECT_FALSE(row.englishCaption.empty());
    EXPECT_EQ(row.document == TabDocumentKind::None, row.model == TabModelKind::None);
    EXPECT_EQ(settings::DocumentFileOf(row.document).empty(), row.document == TabDocumentKind::None);
    if (row.model == TabModelKind::Mapping) {
      EXPECT_EQ(row.document, TabDocumentKind::Mapping);
    }
    if (row.model == TabModelKind::FunctionSet) {
      EXPECT_EQ(row.document, TabDocumentKind::FunctionSet);
    }
    if (row.model == TabModelKind::PenTest) {
      EXPECT_EQ(row.document, TabDocumentKind::Pen);
    }
    // Only a function tab has rows a pushed button selects.
    if (!row.buttonTypes.empty()) {
      EXPECT_EQ(row.model, TabModelKind::Functions);
    }
    for (std::string_view type : row.buttonTypes) {
      EXPECT_TRUE(buttonTypes.insert(type).second) << type;
      EXPECT_EQ(settings::TabForButtonType(type), tab) << type;
    }
  }
  EXPECT_EQ(settings::TabIndex("NoSuchTab"), -1);
  EXPECT_EQ(settings::FindSettingsTab("NoSuchTab"), nullptr);
  EXPECT_EQ(settings::TabForButtonType("NoSuchButton"), -1);
}

}  // namespace
