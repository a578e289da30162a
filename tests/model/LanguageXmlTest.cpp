/*
 * Temporary folders are filled with small property-list tables, LaodLanguage lists them, one is
 * selected by system preference, by index or by the user's stored id, and GetString reads the
 * texts back. Indices refer to the list, so listing comes before any selection. FakePreferences
 * supplies the preferred languages and has to be set before the system choice is made. The last
 * test uses the shipped tables and compares their wording with the names MyKeyInfo gives the
 * modifier keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeKeyboardLayout.h"
#include "FakePreferences.h"
#include "FunctionCatalogue.h"
#include "LanguageXml.h"
#include "MyKeyInfo.h"
#include "PlistValue.h"
#include "TestFolder.h"
#include "UISet.h"

namespace {

// The extra argument goes in unescaped after the two LANGUAGE_ entries, so it has to be complete
// key and value markup already, such as the output of Text below.
std::string Table(const std::string& name, const std::string& id, const std::string& extra = "") {
  return PlistText("<dict><key>LANGUAGE_NAME</key><string>" + name + "</string><key>LANGUAGE_ID</key><string>" + id +
                   "</string>" + extra + "</dict>");
}

// Makes one entry for Table's extra argument. Results can be joined with + to give a table several
// texts.
std::string Text(const std::string& key, const std::string& value) {
  return "<key>" + key + "</key><string>" + value + "</string>";
}

// The language choice the two programs make at start and on every language change.
void ChooseLanguage(LanguageXml& language, const UISet& ui) {
  const std::string& id = ui.GetUILanguageID();
  int index;
  // An empty id and the word "None" both mean that the user chose nothing. Testing this before the
  // lookup keeps a table whose own id is "None" from being picked.
  if (!id.empty() && id != "None") {
    index = language.FindLanguageIndexWithID(id);
  } else {
    index = language.FindSystemLanguageIndex();
    if (index == -1) index = language.FindEnglishLanguageIndex();
  }
  // The guard matters because SetLanguageIndex treats an index outside the list as a request for
  // the system language. Skipping the call on -1 leaves the current table selected.
  if (index != -1) language.SetLanguageIndex(index);
}

class LanguageFolder : public ::testing::Test {
 protected:
  // Ends in a slash because the tests append file names directly to build the paths they expect.
  std::string Folder() const { return dir_.Path() + "/String/"; }
  void Write(const std::string& relative, const std::string& text) { dir_.Write("String/" + relative, text); }
  // The text "(none)" stands for a null selection, so a comparison fails with a readable value
  // instead of dereferencing null.
  std::string SelectedId(const LanguageXml& language) const {
    const LanguageInfo* info = language.GetLanguageInfoBySelect();
    return info ? info->GetLanguageID() : "(none)";
  }

  // The framework builds a new fixture for each test, so files and preferences do not carry over.
  // Both members outlive the LanguageXml objects created inside a test body.
  TestFolder dir_;
  FakePreferences prefs_;
};

}  // namespace

// Of eight files three are listed: a_English, h_NoId and sub/b_French, in that order. A missing
// name, broken markup, an array as root, a .txt ending and an upper-case .XML ending each exclude
// a file, while a missing id only leaves the id empty.
TEST_F(LanguageFolder, ListsEveryXmlFileBelowTheFolderAndSkipsTheRest) {
  Write("a_English.xml", Table("English", "en", Text("HELLO", "Hello")));
  Write("sub/b_French.xml", Table("Français", "fr", Text("HELLO", "Bonjour")));
  Write("c_NoName.xml", PlistText("<dict><key>LANGUAGE_ID</key><string>xx</string></dict>"));
  Write("d_Broken.xml", "<plist><dict><key>");
  Write("e_Array.xml", PlistText("<array/>"));
  Write("f_German.txt", Table("Deutsch", "de"));
  Write("g_Upper.XML", Table("Upper", "up"));
  Write("h_NoId.xml", PlistText("<dict><key>LANGUAGE_NAME</key><string>Nameless</string></dict>"));

  LanguageXml language(prefs_);
  language.LaodLanguage(Folder());
  const auto& list = language.GetLanguageInfoArray();
  // This has to stop the test on failure, since the lines below index the list up to 2.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].GetLanguageID(), "en");
  EXPECT_EQ(list[0].GetLanguageFilePath(), Folder() + "a_English.xml");
  EXPECT_EQ(list[1].GetLanguageName(), "Nameless");
  EXPECT_EQ(list[1].GetLanguageID(), "");
  EXPECT_EQ(list[2].GetLanguageName(), "Français");
  EXPECT_EQ(list[2].GetLanguageFilePath(), Folder() + "sub/b_French.xml");
  // Listing loads no table.
  EXPECT_EQ(language.GetLanguageInfoBySelect(), nullptr);
  EXPECT_EQ(language.GetString("HELLO", "fallback"), "fallback");
  // With three entries, 3 is the first index past the end. It and -1 both answer null.
  EXPECT_EQ(language.GetLanguageInfoByIndex(3), nullptr);
  EXPECT_EQ(language.GetLanguageInfoByIndex(-1), nullptr);

  // A second listing replaces the first.
  language.LaodLanguage(dir_.Path() + "/String/sub/");
  EXPECT_EQ(language.GetLanguageInfoArray().size(), 1u);
}

TEST_F(LanguageFolder, MissingOrEmptyFolderSelectsNothing) {
  for (std::string folder : {dir_.Path() + "/NoSuchFolder/", Folder(), std::string()}) {
    // Written only when this folder's turn comes, so the second round covers a folder that exists
    // but holds no table. The first covers a missing folder and the third an empty path.
    if (folder == Folder()) Write("readme.txt", "not a table");
    LanguageXml language(prefs_);
    // A preferred language is set so that the -1 below comes from the empty list and not from an
    // empty preference.
    prefs_.SetLanguages({"en"});
    language.LaodLanguage(folder);
    language.LoadSystemLanguage();
    EXPECT_TRUE(language.GetLanguageInfoArray().empty()) << folder;
    EXPECT_EQ(language.GetSelectIndex(), -1);
    language.SetLanguageIndex(0);  // outside the empty list: falls back to the system, which has nothing
    EXPECT_EQ(language.GetSelectIndex(), -1);
    EXPECT_EQ(language.GetString("FUNC_NM_COPY", "Copy"), "Copy");
  }
}

TEST_F(LanguageFolder, SystemLanguageThenEnglishThenTheFirst) {
  Write("1.xml", Table("Deutsch", "de"));
  Write("2.xml", Table("English", "EN"));
  Write("3.xml", Table("Français", "fr"));
  Write("4.xml", Table("Chinese", "zh"));
  struct Case {
    std::vector<std::string> preferred;
    std::string selected;
  } cases[] = {
      {{"fr", "de"}, "fr"},       // the first preferred language only
      {{"FR"}, "fr"},             // case ignored
      {{"es", "fr"}, "EN"},       // the second preference is not consulted
      {{"zh-Hans"}, "EN"},        // a region or script does not match the bare code
      {{}, "EN"},
  };
  // Each case gets a new LanguageXml, so no selection is inherited. For "zh-Hans" the whole string
  // is compared with "zh", no table matches, and the English table with id "EN" is taken.
  for (const Case& c : cases) {
    prefs_.SetLanguages(c.preferred);
    LanguageXml language(prefs_);
    language.LaodLanguage(Folder());
    language.LoadSystemLanguage();
    EXPECT_EQ(SelectedId(language), c.selected) << (c.preferred.empty() ? "" : c.preferred[0]);
  }

  // Neither the system's nor English: the first of the list.
  TestFolder other;
  // A separate folder is needed because the fixture's folder already holds an English table.
  other.Write("String/1.xml", Table("Deutsch", "de"));
  other.Write("String/2.xml", Table("Français", "fr"));
  prefs_.SetLanguages({"es"});
  LanguageXml language(prefs_);
  language.LaodLanguage(other.Path() + "/String/");
  language.LoadSystemLanguage();
  EXPECT_EQ(SelectedId(language), "de");
}

// The file b.xml is written first, yet a.xml is expected at index 0, so the order of writing does
// not decide. The English search ignores case, which makes both ids candidates and lets the lower
// index win.
TEST_F(LanguageFolder, TwoEnglishTablesTheFirstInListingOrderWins) {
  Write("b.xml", Table("English B", "EN", Text("K", "from b")));
  Write("a.xml", Table("English A", "en", Text("K", "from a")));
  LanguageXml language(prefs_);
  language.LaodLanguage(Folder());
  EXPECT_EQ(language.FindEnglishLanguageIndex(), 0);
  language.LoadSystemLanguage();
  EXPECT_EQ(language.GetString("K", "fallback"), "from a");
  // Exact comparison for the user's choice.
  EXPECT_EQ(language.FindLanguageIndexWithID("EN"), 1);
  // "En" equals neither "en" at index 0 nor "EN" at index 1, so the exact search answers -1.
  EXPECT_EQ(language.FindLanguageIndexWithID("En"), -1);
}

TEST_F(LanguageFolder, GetStringFallsBackForEveryMissingText) {
  Write("en.xml", Table("English", "en",
                        Text("FULL", "Full text") + Text("EMPTY", "") + "<key>NUMBER</key><integer>3</integer>"));
  LanguageXml language(prefs_);
  language.LaodLanguage(Folder());
  language.SetLanguageIndex(0);
  EXPECT_EQ(language.GetString("FULL", "fb"), "Full text");
  // An entry that is present but empty counts as missing, and so does the integer on the next
  // line, which is not converted to "3".
  EXPECT_EQ(language.GetString("EMPTY", "fb"), "fb");
  EXPECT_EQ(language.GetString("NUMBER", "fb"), "fb");
  EXPECT_EQ(language.GetString("ABSENT", "fb"), "fb");
  EXPECT_EQ(language.GetString("", "fb"), "fb");
  // The name entry is part of the same dictionary as the texts, so it can be fetched like one.
  EXPECT_EQ(language.GetString("LANGUAGE_NAME", "fb"), "English");
}

TEST_F(LanguageFolder, SelectingATableThatVanishedSelectsNothing) {
  Write("en.xml", Table("English", "en", Text("K", "text")));
  Write("fr.xml", Table("Français", "fr", Text("K", "texte")));
  LanguageXml language(prefs_);
  language.LaodLanguage(Folder());
  language.SetLanguageIndex(1);
  EXPECT_EQ(language.GetString("K", "fb"), "texte");
  // The entry stays in the list after its file is gone. Selecting it reads the file only then,
  // fails, and also drops the French table, so the last check gets "fb" and not "texte".
  std::filesystem::remove(dir_.File("String/en.xml"));
  language.SetLanguageIndex(0);
  EXPECT_EQ(language.GetSelectIndex(), -1);
  EXPECT_EQ(language.GetString("K", "fb"), "fb");
}

TEST_F(LanguageFolder, AnIndexOutsideTheListSelectsByTheSystem) {
  Write("en.xml", Table("English", "en"));
  Write("fr.xml", Table("Français", "fr"));
  prefs_.SetLanguages({"fr"});
  LanguageXml language(prefs_);
  language.LaodLanguage(Folder());
  for (int index : {2, 99, -1}) {
    // Selecting English first makes the check meaningful: "fr" can then come only from the system
    // choice. Index 2 is the first one past this two-entry list.
    language.SetLanguageIndex(0);
    language.SetLanguageIndex(index);
    EXPECT_EQ(SelectedId(language), "fr") << index;
  }
}

TEST_F(LanguageFolder, UserChoiceFromSetUI) {
  Write("a.xml", Table("English", "en", Text("K", "English")));
  Write("b.xml", Table("Français", "fr", Text("K", "Français")));
  Write("c.xml", Table("Placeholder", "None", Text("K", "None table")));
  prefs_.SetLanguages({"fr"});
  struct Case {
    // An empty string still writes a file with an empty dictionary, while nullptr writes none.
    // Both have to behave as if no language was chosen.
    const char* setUI;  // nullptr: no file
    const char* text;
  } cases[] = {
      {"<key>LanguageSelectID</key><string>en</string>", "English"},
      {"<key>LanguageSelectID</key><string>None</string>", "Français"},  // not the table named "None"
      {"<key>LanguageSelectID</key><string></string>", "Français"},
      {"", "Français"},
      {nullptr, "Français"},
      {"<key>LanguageSelectID</key><string>EN</string>", "Français"},  // exact: unknown, the current stays
      {"<key>LanguageSelectID</key><string>de</string>", "Français"},
  };
  for (const Case& c : cases) {
    TestFolder home;
    std::string path = home.File("SetUI.xml");
    if (c.setUI) home.Write("SetUI.xml", PlistText(std::string("<dict>") + c.setUI + "</dict>"));
    UISet ui;
    ui.LoadXmlFile(path);
    LanguageXml language(prefs_);
    language.LaodLanguage(Folder());
    // Selects French before the user's choice is applied. The cases with the unknown ids "EN" and
    // "de" depend on it, because ChooseLanguage then changes nothing.
    language.LoadSystemLanguage();
    ChooseLanguage(language, ui);
    EXPECT_EQ(language.GetString("K", "fb"), c.text) << (c.setUI ? c.setUI : "no file");
  }
}

TEST_F(LanguageFolder, NoSystemLanguageAndNoEnglishKeepsTheCurrent) {
  Write("a.xml", Table("Deutsch", "de", Text("K", "Deutsch")));
  Write("b.xml", Table("Français", "fr", Text("K", "Français")));
  prefs_.SetLanguages({"es"});
  LanguageXml language(prefs_);
  language.LaodLanguage(Folder());
  language.SetLanguageIndex(1);
  // Nothing was loaded into this UISet, so the system and English searches run, and both answer -1
  // here. LoadSystemLanguage would have fallen back to the first entry, German, but ChooseLanguage
  // leaves index 1 alone.
  ChooseLanguage(language, UISet());
  EXPECT_EQ(language.GetString("K", "fb"), "Français");
}

namespace {

// The shipped tables name the modifiers as the keystroke editor does and keep no wording of
// the desktop the functions were first written for.
TEST(ShippedLanguages, LinuxNamesForModifiersAndTheFileManager) {
  FakePreferences prefs;
  LanguageXml language(prefs);
  language.LaodLanguage(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/String/");
  FakeKeyboardLayout us;
  const std::pair<const char*, int32_t> modifiers[] = {
      {"FUNP_V_CLICK_CONTROL", 59}, {"FUNP_V_CLICK_OPTION", 58}, {"FUNP_V_CLICK_COMMAND", 55}, {"FUNP_V_CLICK_SHIFT", 56}};
  // One list serves all three tables, so its German and French words are searched for in the
  // English table too.
  const std::vector<std::string> original = {"Command", "Option", "Finder", "OS 10", "Dock", "Befehl", "Wahltaste",
                                             "Commande", "Cmd", "Apple", "iTunes", "Spotlight"};
  for (const char* id : {"en", "de", "fr"}) {
    SCOPED_TRACE(id);
    const int index = language.FindLanguageIndexWithID(id);
    // Going on with -1 would select by the system and check some other table under this id.
    ASSERT_NE(index, -1);
    language.SetLanguageIndex(index);
    // The text must equal the editor's name for the key exactly. The empty fallback makes a
    // missing entry show up as a mismatch.
    for (const auto& [key, virtualKey] : modifiers)
      EXPECT_EQ(language.GetString(key, ""), MyKeyInfo::VirtualKeyStr(virtualKey, us)) << key;
    const LanguageInfo* info = language.GetLanguageInfoBySelect();
    ASSERT_NE(info, nullptr);
    // The file is read directly because GetString needs a known key and hides missing entries
    // behind its fallback. This way each entry can be visited.
    const auto table = PlistValue::ReadFile(info->GetLanguageFilePath());
    ASSERT_TRUE(table && table->AsDict());
    for (const auto& [key, value] : *table->AsDict()) {
      const std::string* text = value.AsString();
      ASSERT_NE(text, nullptr) << key;
      // The search is for a case-sensitive part of the text, so "Options" would fail on "Option"
      // while "option" would pass.
      for (const std::string& word : original) EXPECT_EQ(text->find(word), std::string::npos) << key << ": " << *text;
    }
  }
}

}  // namespace
