/*
 * Loads the language tables and settings files found under SUITE_DATA_DIR and checks that they can
 * be used as they stand. The language tests read the string folder into a LanguageXml, choose a
 * table by index or by preference and look keys up in it. The keys come from the catalogue's own
 * arrays, so a key added there is demanded of each table too. The last test loads two settings
 * files from the database folder and checks a few values.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakePreferences.h"
#include "FunctionCatalogue.h"
#include "FunctionSetXmlManager.h"
#include "LanguageXml.h"
#include "Locations.h"
#include "UISet.h"

namespace {

const std::string kInstallRoot = SUITE_DATA_DIR "/Applications";

// The home folder does not exist, so no file belonging to the user who runs the tests can affect
// the results.
Locations ShippedLocations() { return Locations(kInstallRoot, "/nonexistent-home", SUITE_DATA_DIR "/Resources"); }

// Every key the catalogue and the function manager look up.
std::vector<std::string_view> CatalogueKeys() {
  std::vector<std::string_view> keys;
  for (const LanguageKeyPair& pair : FUNC_NAME_LANGUAGE_Array) keys.push_back(pair.key);
  for (const LanguageKeyPair& pair : FUNC_GROUP_LANGUAGE_Array) keys.push_back(pair.key);
  keys.push_back(FunctionCatalogue::kZoomModeKey);
  keys.push_back(FunctionCatalogue::kScrollModeKey);
  return keys;
}

}  // namespace

TEST(ShippedLanguages, EveryTableTranslatesEveryCatalogueKey) {
  FakePreferences prefs;
  LanguageXml language(prefs);
  language.LaodLanguage(ShippedLocations().StringFolder());
  const auto& list = language.GetLanguageInfoArray();
  // An empty list would skip the loop below and pass without a single lookup.
  ASSERT_GE(list.size(), 2u);
  ASSERT_NE(language.FindEnglishLanguageIndex(), -1);
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    language.SetLanguageIndex(i);
    // Stops if the index was not taken, since the lookups would then be answered from another
    // table and blamed on this one.
    ASSERT_EQ(language.GetSelectIndex(), i) << list[i].GetLanguageFilePath();
    for (std::string_view key : CatalogueKeys()) {
      EXPECT_NE(language.GetString(key, ""), "") << list[i].GetLanguageID() << " lacks " << key;
    }
  }
}

TEST(ShippedLanguages, EnglishTextsAndTheSystemChoice) {
  FakePreferences prefs({"fr"});
  LanguageXml language(prefs);
  language.LaodLanguage(ShippedLocations().StringFolder());
  language.SetLanguageIndex(language.FindEnglishLanguageIndex());
  EXPECT_EQ(language.GetString(FunctionCatalogue::kZoomModeKey, FunctionCatalogue::kZoomModeText), "Zoom Mode");
  EXPECT_EQ(language.GetString("FUNC_NM_COPY", "Copy"), "Copy");
  language.LoadSystemLanguage();
  EXPECT_EQ(language.GetLanguageInfoBySelect()->GetLanguageID(), "fr");
  // The fallback is the English text, so a key missing from the French table would answer "Copy"
  // and fail here.
  EXPECT_NE(language.GetString("FUNC_NM_COPY", "Copy"), "Copy");
}

TEST(ShippedLanguages, SettingsFilesLoad) {
  Locations where = ShippedLocations();
  UISet ui;
  ASSERT_TRUE(ui.LoadXmlFile(Locations::FileIn(where.ShippedDatabaseFolder(), "SetUI.xml")));
  EXPECT_EQ(ui.GetUILanguageID(), "None");
  FunctionSetXmlManager manager;
  ASSERT_TRUE(manager.LoadFunctionSetXml(Locations::FileIn(where.ShippedDatabaseFolder(), "FunctionSet.xml")));
  EXPECT_TRUE(manager.GetFunctionSetXml().HaveShowStr());
  EXPECT_EQ(manager.GetFunctionSetXml().GetStrSize(), 30);
  EXPECT_FLOAT_EQ(manager.GetFunctionSetXml().GetColorA(), 1.0f);
}
