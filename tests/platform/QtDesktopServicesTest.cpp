#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QUrl>
#include <vector>

#include "QtClipboard.h"
#include "QtDisplays.h"
#include "QtPreferences.h"
#include "QtTestApp.h"
#include "QtWorkspace.h"

namespace {

// Stands in for the desktop's URL handlers so that no browser starts.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

class UrlHandlers {
 public:
  explicit UrlHandlers(UrlRecorder& recorder) {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "Open");
  }
  ~UrlHandlers() {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }

 private:
  static constexpr const char* kSchemes[] = {"http", "https", "file", "ftp", "mailto", "tavrin-test"};
};

QGuiApplication* GuiApp() { return qobject_cast<QGuiApplication*>(EnsureQtApp()); }

TEST(QtDisplaysTest, MainScreenFirstAndAtTheOrigin) {
  if (!GuiApp() || QGuiApplication::screens().size() != 2) GTEST_SKIP() << "needs the two offscreen screens";
  QtDisplays displays;
  // "A-Main" lies at x 1280 in Qt's space, "B-Left" left of it and 100 lower.
  const std::vector<CGRectF> expected{{0, 0, 1920, 1080}, {-1280, 100, 1280, 1024}};
  EXPECT_EQ(displays.ActiveDisplays(), expected);
}

TEST(QtDisplaysTest, ScreenChangesReachEveryHandler) {
  if (!GuiApp()) GTEST_SKIP() << "needs a GUI application";
  QtDisplays displays;
  int first = 0, second = 0;
  displays.OnChange([&] { ++first; });
  displays.OnChange([&] { ++second; });
  QScreen* screen = QGuiApplication::screens().last();
  emit screen->geometryChanged(screen->geometry());
  emit GuiApp()->primaryScreenChanged(QGuiApplication::primaryScreen());
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2);
}

TEST(QtDisplaysTest, GoneDisplaysObjectHearsNothing) {
  if (!GuiApp()) GTEST_SKIP() << "needs a GUI application";
  int calls = 0;
  {
    QtDisplays displays;
    displays.OnChange([&] { ++calls; });
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  emit screen->geometryChanged(screen->geometry());
  EXPECT_EQ(calls, 0);
}

TEST(QtClipboardTest, TextComesAsUtf16AndClearLeavesNone) {
  if (!GuiApp()) GTEST_SKIP() << "needs a GUI application";
  QtClipboard clipboard;
  const std::u16string text = u"Gr\u00FC\u00DFe \U0001F600 tablet";
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
  std::u16string got;
  ASSERT_TRUE(clipboard.GetText(got));
  EXPECT_EQ(got, text);
  EXPECT_EQ(got.size(), 15u);  // the emoji is a surrogate pair

  clipboard.Clear();
  got = u"unchanged";
  EXPECT_FALSE(clipboard.GetText(got));
  EXPECT_EQ(got, u"unchanged");
}

TEST(QtWorkspaceTest, OpensValidAbsoluteUrlsExactlyAsGiven) {
  if (!GuiApp()) GTEST_SKIP() << "needs a GUI application";
  UrlRecorder recorder;
  UrlHandlers handlers(recorder);
  QtWorkspace workspace;
  for (const char* url : {"http://www.google.com/search?hl=en&q=pen%20tablet", "https://example.com/a?b=c#d",
                          "file:///tmp/a%20b.txt", "ftp://ftp.example.com/pub/", "tavrin-test:opaque"}) {
    SCOPED_TRACE(url);
    recorder.opened.clear();
    EXPECT_TRUE(workspace.OpenURL(url));
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0].toString(QUrl::FullyEncoded).toStdString(), url);
  }
}

TEST(QtWorkspaceTest, AnythingElseOpensNothing) {
  if (!GuiApp()) GTEST_SKIP() << "needs a GUI application";
  UrlRecorder recorder;
  UrlHandlers handlers(recorder);
  QtWorkspace workspace;
  for (const char* url : {"", "www.google.com", "search?q=x", "/tmp/file.txt", "http://exa mple.com/",
                          "http://example.com/%zz", "http://[::1/", "1http://example.com", "; rm -rf ~"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(workspace.OpenURL(url));
  }
  EXPECT_TRUE(recorder.opened.empty());
}

TEST(QtPreferencesTest, LanguageTagsBecomeShortCodes) {
  using Codes = std::vector<std::string>;
  const std::pair<Codes, Codes> cases[] = {
      {{"en-Latn-US", "en-US", "en"}, {"en"}},
      {{"fr", "fr-Latn-FR", "fr-FR", "en", "en-Latn-US", "en-US"}, {"fr", "en"}},
      {{"de_DE", "pt-BR"}, {"de", "pt"}},
      {{"zh-Hans-CN", "zh-CN", "zh"}, {"zh-Hans"}},
      {{"zh-Hant-TW", "zh-TW"}, {"zh-Hant"}},
      {{"zh-HK", "ja-JP"}, {"zh-Hant", "ja"}},
      {{"C"}, {}},
      {{}, {}},
  };
  for (const auto& [tags, codes] : cases) EXPECT_EQ(QtPreferences::ShortCodes(tags), codes);
}

TEST(QtPreferencesTest, SystemLanguagesAreShortCodes) {
  EnsureQtApp();
  for (const std::string& code : QtPreferences().PreferredLanguages()) {
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(code.find('_'), std::string::npos);
  }
}

}  // namespace

#include "QtDesktopServicesTest.moc"
