/*
 * Drives SmartSearch against fakes and checks the copy, the wait, the encoding and what gets
 * opened. A test puts text in selection_, the posted Ctrl+C makes the fake keyboard put it on the
 * fake clipboard, SmartSearch reads it back once the fake clock has moved on, and the outcome
 * lands in the fake workspace or file manager. Keyboard and clipboard stamp their moments from the
 * same clock, so copy and read can be put in order. Address prefixes are mostly taken from
 * SmartSearch itself with nothing selected, which keeps the encoding checks free of the engines'
 * addresses.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ActionPorts.h"
#include "BrowserFunc.h"

namespace {

// The front application: Ctrl+C copies its selection onto the clipboard.
class FrontApplicationKeys : public FakeKeyPoster {
 public:
  // Keeps references only, so the clipboard and the clock must outlive this object.
  FrontApplicationKeys(FakeClipboard& clipboard, FakeClock& clock) : clipboard_(clipboard), clock_(clock) {}
  void PostKey(uint16_t key, bool down) override {
    // Recorded before anything else, so Keys() lists the whole chord whether or not a copy
    // follows.
    FakeKeyPoster::PostKey(key, down);
    // Follows both press and release, so key 8 copies only while Ctrl is held down.
    if (key == kCtrl) control_ = down;
    // Acts on the press alone, which gives one copy for each chord. Without a selection the
    // clipboard stays as it was.
    if (key == 8 && down && control_ && selection_) {
      clipboard_.SetText(*selection_);
      copiedAt_ = clock_.Now();
    }
  }
  // No value means nothing is selected. An empty string is different: it still counts as a copy
  // and sets copiedAt_.
  std::optional<std::u16string> selection_;
  // Stays -1 until the first copy. The clock starts at 0, so a copy at time 0 can be told from no
  // copy.
  double copiedAt_ = -1;

 private:
  FakeClipboard& clipboard_;
  FakeClock& clock_;
  bool control_ = false;
};

// Notes the time of each read.
class TimedClipboard : public FakeClipboard {
 public:
  explicit TimedClipboard(FakeClock& clock) : clock_(clock) {}
  bool GetText(std::u16string& text) override {
    // A later read overwrites the time of an earlier one.
    readAt_ = clock_.Now();
    return FakeClipboard::GetText(text);
  }
  double readAt_ = -1;

 private:
  FakeClock& clock_;
};

class BrowserFuncTest : public ::testing::Test {
 protected:
  // The address opened for an empty selection: the engine's prefix alone.
  std::string AddressFor(const std::string& language, const std::string& engine) {
    // With no selection, Ctrl+C leaves the clipboard as SmartSearch cleared it, so text from an
    // earlier search cannot get into the query.
    keys.selection_.reset();
    ports.workspace.Clear();
    browser.SmartSearch(language, engine);
    // An empty result means that nothing was opened, so back() is not called on an empty list.
    return ports.workspace.Opened().empty() ? std::string() : ports.workspace.Opened().back();
  }
  std::string Search(const std::u16string& selection) {
    keys.selection_ = selection;
    ports.workspace.Clear();
    browser.SmartSearch("English", "Google");
    // ASSERT_EQ would not compile in a function that returns a value. The check goes on after a
    // failure, hence the guard on the next line.
    EXPECT_EQ(ports.workspace.Opened().size(), 1u);
    return ports.workspace.Opened().empty() ? std::string() : ports.workspace.Opened().back();
  }

  // Members are built in the order of declaration: the clock inside ports first, then the
  // clipboard on it, then the keys on both, and last the browser that uses them all.
  ActionPorts ports;
  TimedClipboard clipboard{ports.clock};
  FrontApplicationKeys keys{clipboard, ports.clock};
  // The browser gets the fixture's own keys and clipboard, not ports.keys and ports.clipboard, so
  // tests must look at the former.
  BrowserFunc browser{keys, clipboard, ports.clock, ports.workspace, ports.fileManager, ports.log, "/home/ana"};
};

TEST_F(BrowserFuncTest, CopiesTheSelectionThenReadsItAfterTheWait) {
  keys.selection_ = u"a b";
  // Old text that must not reach the query. The expected calls below hold no entry for SetText,
  // neither for this one nor for the one made by the copy.
  clipboard.SetText(u"stale");
  browser.SmartSearch("English", "Google");
  EXPECT_EQ(clipboard.Calls(), (std::vector<FakeClipboard::Call>{FakeClipboard::Call::Clear, FakeClipboard::Call::GetText}));
  EXPECT_EQ(keys.Keys(), ChordKeys({kCtrl}, 8));
  EXPECT_DOUBLE_EQ(keys.copiedAt_, 0.0);
  // The read comes 0.2 after the copy on the fake clock, which leaves the front application time
  // to fill the clipboard.
  EXPECT_DOUBLE_EQ(clipboard.readAt_, 0.2);
  const std::string prefix = AddressFor("English", "Google");
  ASSERT_FALSE(prefix.empty());
  // AddressFor empties the list before it searches, so only its own address is left here.
  EXPECT_EQ(ports.workspace.Opened(), std::vector<std::string>{prefix});
  keys.selection_ = u"a b";
  ports.workspace.Clear();
  browser.SmartSearch("English", "Google");
  EXPECT_EQ(ports.workspace.Opened(), std::vector<std::string>{prefix + "%61%20%62"});
}

TEST_F(BrowserFuncTest, EncodesEveryUnitOfTheSelection) {
  const std::string prefix = AddressFor("English", "Google");
  struct Case {
    std::u16string selection;
    std::string query;
  };
  // Each UTF-16 unit becomes UTF-8 bytes and each byte becomes %XX, even for plain letters. For
  // U+00E9 the bytes are 0xC0 | (0xE9 >> 6) = 0xC3 and 0x80 | (0xE9 & 0x3F) = 0xA9. The rows with
  // U+0080, U+07FF and U+0800 stand at the edges of the two-byte and three-byte forms. The zero
  // unit is built by count, because a literal would end at it.
  const Case cases[] = {
      {u"a b", "%61%20%62"},
      {u"Az09-_.~", "%41%7A%30%39%2D%5F%2E%7E"},
      {u"%&?#", "%25%26%3F%23"},
      {std::u16string(1, u'\0'), "%00"},
      {u"\u00E9", "%C3%A9"},
      {u"\u0080\u07FF", "%C2%80%DF%BF"},
      {u"\u4E2D", "%E4%B8%AD"},
      {u"\u0800\uFFFE", "%E0%A0%80%EF%BF%BE"},
      // Surrogates are encoded one by one.
      {u"\U0001F600", "%ED%A0%BD%ED%B8%80"},
      // 0xFFFF throws away what came before it.
      {u"ab\uFFFFc\u00E9", "%63%C3%A9"},
      {u"ab\uFFFF", ""},
      {u"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(Search(c.selection), prefix + c.query);
  }
}

TEST_F(BrowserFuncTest, TakesAtMostTheFirst75Units) {
  const std::string prefix = AddressFor("English", "Google");
  std::string a75;
  for (int i = 0; i < 75; ++i) a75 += "%61";
  // The limit counts units, not encoded characters: 75 units of "a" give 225 characters.
  EXPECT_EQ(Search(std::u16string(100, u'a')), prefix + a75);
  // A 0xFFFF past the cut is never seen.
  EXPECT_EQ(Search(std::u16string(75, u'a') + u"\uFFFF"), prefix + a75);
  std::string han75;
  for (int i = 0; i < 75; ++i) han75 += "%E4%B8%AD";
  // One unit past the limit. Here the 75 units that stay give 75 * 9 = 675 characters.
  EXPECT_EQ(Search(std::u16string(76, u'\u4E2D')), prefix + han75);
}

TEST_F(BrowserFuncTest, NoClipboardTextSearchesForNothing) {
  keys.selection_.reset();
  browser.SmartSearch("German", "Wikipedia");
  ASSERT_EQ(ports.workspace.Opened().size(), 1u);
  // The ending is spelled out here, so this check does not lean on AddressFor.
  EXPECT_TRUE(ports.workspace.Opened()[0].ends_with("/wiki/Spezial:Suche?search="));
}

TEST_F(BrowserFuncTest, EveryEngineAndLanguageHasItsSearchPath) {
  const char* languages[] = {"English", "TChinese", "SChinese", "French", "German", "Russian",
                             "Japan",   "Korean",   "Italian",  "Spanish", "Holland"};
  struct Row {
    const char* engine;
    const char* paths[11];  // in the order of the languages above
  };
  const Row rows[] = {
      {"Google",
       {"/search?hl=en&q=", "/search?hl=zh-TW&q=", "/search?hl=zh-CN&q=", "/search?hl=fr&q=", "/search?hl=de&q=",
        "/search?hl=be&q=", "/search?hl=ja&q=", "/search?hl=ko&q=", "/search?hl=it&q=", "/search?hl=es&q=",
        "/search?hl=nl&q="}},
      {"Yahoo",
       {"/search?ei=UTF-8&p=", "/search?ei=UTF-8&fr=fp-tab-wab-t&fr2=sfp&p=", "/search?ei=UTF-8&lp=abc&p=",
        "/search?ei=UTF-8&p=", "/search?ei=UTF-8&fr=sfp&p=", "/search?ei=UTF-8&p=", "/search?ei=UTF-8&p=",
        "/search?ei=UTF-8&h_p=&p=", "/search?ei=UTF-8&p=", "/search?ei=UTF-8&p=",
        "/search?fr=fp-tab-web-t-1&ei=UTF-8&p="}},
      {"MSN",
       {"/results.aspx?mkt=en-us&q=", "/results.aspx?mkt=zh-tw&q=", "/results.aspx?mkt=zh-cn&q=",
        "/results.aspx?mkt=fr-fr&q=", "/results.aspx?mkt=de-de&q=", "/results.aspx?mkt=ru-ru&q=",
        "/results.aspx?mkt=ja-jp&q=", "/results.aspx?mkt=ko-kr&q=", "/results.aspx?mkt=it-it&q=",
        "/results.aspx?mkt=es-es&q=", "/search?fr=fp-tab-web-t-1&ei=UTF-8&p="}},
      {"Wikipedia",
       {"/wiki/Special:Search?search=", "/w/index.php?variant=zh-tw&search=", "/w/index.php?variant=zh-cn&search=",
        "/wiki/Special:Recherche?search=", "/wiki/Spezial:Suche?search=",
        "/wiki/%D0%A1%D0%BB%D1%83%D0%B6%D0%B5%D0%B1%D0%BD%D0%B0%D1%8F:Search?search=",
        "/wiki/%E7%89%B9%E5%88%A5:Search?search=", "/wiki/%ED%8A%B9%EC%88%98%EA%B8%B0%EB%8A%A5:Search?search=",
        "/wiki/Speciale:Ricerca?search=", "/wiki/Especial:Search?search=", "/wiki/Speciaal:Zoeken?search="}},
      {"YouTuBe",
       {"/results?locale=en_US&search_query=", "/results?locale=zh_TW&search_query=",
        "/results?locale=zh_HK&search_query=", "/results?locale=fr_FR&search_query=",
        "/results?locale=de_DE&search_query=", "/results?locale=ru_RU&search_query=",
        "/results?locale=ja_JP&search_query=", "/results?locale=ko_KR&search_query=",
        "/results?locale=it_IT&search_query=", "/results?locale=es_ES&search_query=",
        "/results?locale=en_US&search_query="}},
  };
  for (const Row& row : rows) {
    for (int l = 0; l < 11; ++l) {
      SCOPED_TRACE(std::string(row.engine) + " " + languages[l]);
      const std::string address = AddressFor(languages[l], row.engine);
      // Only the scheme and the ending are checked, so a wrong host would pass here.
      EXPECT_TRUE(address.starts_with("http")) << address;
      EXPECT_TRUE(address.ends_with(row.paths[l])) << address;
    }
  }
  for (const char* language : languages) {
    SCOPED_TRACE(language);
    EXPECT_TRUE(AddressFor(language, "Yandex").ends_with("/yandsearch?text="));
    EXPECT_TRUE(AddressFor(language, "Rambler").ends_with("/srch?set=www&words="));
  }
}

TEST_F(BrowserFuncTest, HollandBorrowsOtherAddresses) {
  EXPECT_EQ(AddressFor("Holland", "YouTuBe"), AddressFor("English", "YouTuBe"));
  const std::string yahooHolland = AddressFor("Holland", "Yahoo");
  const std::string msnHolland = AddressFor("Holland", "MSN");
  const std::string host = yahooHolland.substr(0, yahooHolland.find("/search?"));
  // The host is all that comes before "/search?" in the Yahoo address. Were that part not found,
  // the whole address would be compared and the check would fail.
  EXPECT_TRUE(msnHolland.starts_with(host + "/search?")) << msnHolland;
  EXPECT_EQ(yahooHolland.find("&amp;"), std::string::npos);
}

TEST_F(BrowserFuncTest, OneAddressEnginesIgnoreTheLanguage) {
  // Whole addresses are compared, host included, which the path table does not do.
  EXPECT_EQ(AddressFor("Japan", "Yandex"), AddressFor("English", "Yandex"));
  EXPECT_EQ(AddressFor("Holland", "Rambler"), AddressFor("Korean", "Rambler"));
}

TEST_F(BrowserFuncTest, UnknownOrMissingKeysDoNothingAtAll) {
  // Both keys must match exactly, so "english" is as unknown as "Klingon".
  const std::pair<const char*, const char*> cases[] = {
      {"Klingon", "Google"}, {"English", "AltaVista"}, {"", "Google"}, {"English", ""}, {"english", "Google"},
  };
  for (const auto& [language, engine] : cases) {
    SCOPED_TRACE(std::string(language) + "/" + engine);
    browser.SmartSearch(language, engine);
    EXPECT_TRUE(keys.Keys().empty());
    EXPECT_TRUE(clipboard.Calls().empty());
    EXPECT_TRUE(ports.workspace.Opened().empty());
    // A clock still at 0 shows that the 0.2 wait was not started either. The fixture is shared by
    // all cases, so an effect of one case would also fail those after it.
    EXPECT_DOUBLE_EQ(ports.clock.Now(), 0.0);
  }
}

using Request = FakeFileManager::Request;

TEST_F(BrowserFuncTest, FinderEngineSearchesTheSelectionWithTheDesktopsFileSearch) {
  // The fake now accepts a file search, so no folder request follows.
  ports.fileManager.SetFileSearch(true);
  keys.selection_ = u"r\u00E9sum\u00E9 \U0001F600";
  browser.SmartSearch("English", "Finder");
  // The file search gets plain UTF-8 without percent signs, and the surrogate pair is joined into
  // one four-byte character, unlike in a web address.
  EXPECT_EQ(ports.fileManager.Requests(), (std::vector<Request>{{"search", "r\xC3\xA9sum\xC3\xA9 \xF0\x9F\x98\x80"}}));
  // Only the copy is typed; nothing goes into the focused window after it.
  EXPECT_EQ(keys.Keys(), ChordKeys({kCtrl}, 8));
  EXPECT_DOUBLE_EQ(ports.clock.Now(), 0.2);
  EXPECT_TRUE(ports.workspace.Opened().empty());
}

TEST_F(BrowserFuncTest, FinderEngineTakesAtMost75UnitsAndFallsBackToTheFileManager) {
  keys.selection_ = std::u16string(100, u'a');
  browser.SmartSearch("Japan", "Finder");
  // The fake's file search is left off here, so the refused search is followed by a request for
  // the home folder, written as a file address with a closing slash.
  EXPECT_EQ(ports.fileManager.Requests(),
            (std::vector<Request>{{"search", std::string(75, 'a')}, {"folder", "file:///home/ana/"}}));
  EXPECT_EQ(keys.Keys(), ChordKeys({kCtrl}, 8));
  EXPECT_TRUE(ports.log.Contains("File search: the desktop has no file search"));
}

}  // namespace
