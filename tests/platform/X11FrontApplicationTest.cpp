#include "X11FrontApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PrivateXServer.h"
#include "QtTestApp.h"
#include "TestFolder.h"
#include "ScopedEnv.h"

namespace {

TEST(X11FrontApplication, NoXServerIsAFailure) {
  ScopedEnv display("DISPLAY", nullptr);
  CreatorCodeTable codes;
  codes.Set(" ", 0x41424344);
  X11FrontApplication front(codes, DesktopEntryIndex{});
  std::string identifier = "unchanged";
  uint32_t creator = 7;
  // Twice: a failed connection is tried again on the next call, and fails the same way.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(front.Current(identifier, creator));
    EXPECT_TRUE(front.NoneInFront());
    EXPECT_EQ(identifier, "unchanged");
    EXPECT_EQ(creator, 7u);
  }
}

TEST(X11FrontApplication, DisplayThatDoesNotExistIsAFailure) {
  X11FrontApplication front(CreatorCodeTable{}, DesktopEntryIndex{}, ":4093");
  std::string identifier;
  uint32_t creator = 0;
  EXPECT_FALSE(front.Current(identifier, creator));
}

}  // namespace

namespace {

// A desktop on a private X server: this test plays the window manager, which announces the
// active window on the root, and the applications, which name their windows.
class X11DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    server_ = std::make_unique<PrivateXServer>();
    ASSERT_TRUE(server_->Started()) << server_->Error().toStdString();
    int screen = 0;
    wm_.reset(xcb_connect(server_->Display().c_str(), &screen));
    ASSERT_FALSE(xcb_connection_has_error(wm_.get()));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(wm_.get())).data->root;

    CreatorCodeTable codes;
    codes.Set("org.gimp.GIMP", CreatorCodeTable::FourCharCode("GIMP"));
    codes.Set("org.kde.krita", CreatorCodeTable::FourCharCode("KRTA"));
    DesktopEntryIndex entries;
    entries.Add("org.kde.krita", "krita");
    front_ = std::make_unique<X11FrontApplication>(codes, entries, server_->Display());
  }

  xcb_atom_t Atom(const char* name) {
    XcbReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        wm_.get(), xcb_intern_atom(wm_.get(), 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  xcb_window_t NewWindow() {
    const xcb_window_t window = xcb_generate_id(wm_.get());
    xcb_create_window(wm_.get(), XCB_COPY_FROM_PARENT, window, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    return window;
  }
  void SetText(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& bytes) {
    xcb_change_property(wm_.get(), XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<uint32_t>(bytes.size()), bytes.data());
  }
  void Activate(xcb_window_t window) {
    xcb_change_property(wm_.get(), XCB_PROP_MODE_REPLACE, root_, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                        &window);
  }
  // Waits until the server has carried out everything asked so far.
  void Sync() {
    XcbReplyPtr<xcb_get_input_focus_reply_t> done(
        xcb_get_input_focus_reply(wm_.get(), xcb_get_input_focus(wm_.get()), nullptr));
  }

  bool Ask() {
    Sync();
    identifier_ = "unchanged";
    creator_ = 7;
    return front_->Current(identifier_, creator_);
  }

  std::unique_ptr<PrivateXServer> server_;
  XcbConnectionPtr wm_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  std::unique_ptr<X11FrontApplication> front_;
  std::string identifier_;
  uint32_t creator_ = 0;
};

TEST_F(X11DesktopTest, ActiveWindowNamesTheFrontApplication) {
  const xcb_window_t gimp = NewWindow(), krita = NewWindow(), plain = NewWindow(), scribus = NewWindow();
  SetText(gimp, Atom("_GTK_APPLICATION_ID"), Atom("UTF8_STRING"), "org.gimp.GIMP");
  SetText(gimp, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("gimp\0Gimp\0", 10));
  SetText(krita, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("krita\0krita\0", 12));
  SetText(scribus, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("scribus\0Scribus\0", 16));
  struct Case {
    const char* what;
    xcb_window_t window;
    const char* identifier;
    uint32_t creator;
  } cases[] = {
      {"application id and its code", gimp, "org.gimp.GIMP", CreatorCodeTable::FourCharCode("GIMP")},
      {"class through the desktop entry", krita, "org.kde.krita", CreatorCodeTable::FourCharCode("KRTA")},
      {"class without entry or code", scribus, "Scribus", 0},
      {"window without names", plain, " ", 0},
  };
  for (const Case& c : cases) {
    Activate(c.window);
    ASSERT_TRUE(Ask()) << c.what;
    EXPECT_EQ(identifier_, c.identifier) << c.what;
    EXPECT_EQ(creator_, c.creator) << c.what;
  }
}

TEST_F(X11DesktopTest, NoActiveWindowIsAFailure) {
  EXPECT_FALSE(Ask()) << "no window manager has announced anything";
  EXPECT_TRUE(front_->NoneInFront());
  Activate(XCB_WINDOW_NONE);
  EXPECT_FALSE(Ask()) << "nothing active";
  EXPECT_TRUE(front_->NoneInFront());
  const xcb_window_t gone = NewWindow();
  SetText(gone, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("gone\0Gone\0", 10));
  Activate(gone);
  xcb_destroy_window(wm_.get(), gone);
  EXPECT_FALSE(Ask()) << "the active window went away";
  EXPECT_FALSE(front_->NoneInFront()) << "a failed lookup, tried again on the next tick";
  EXPECT_EQ(identifier_, "unchanged");
  EXPECT_EQ(creator_, 7u);
  // The connection survives the refused window.
  const xcb_window_t next = NewWindow();
  SetText(next, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("next\0Next\0", 10));
  Activate(next);
  ASSERT_TRUE(Ask());
  EXPECT_EQ(identifier_, "Next");
}

TEST_F(X11DesktopTest, ServerGoneIsAFailure) {
  const xcb_window_t window = NewWindow();
  SetText(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("a\0A\0", 4));
  Activate(window);
  ASSERT_TRUE(Ask());
  wm_.reset();
  server_.reset();
  EXPECT_FALSE(front_->Current(identifier_, creator_));
  EXPECT_FALSE(front_->Current(identifier_, creator_));
  EXPECT_TRUE(front_->NoneInFront());
}

}  // namespace

namespace {

TEST_F(X11DesktopTest, CodesFromTheInstallationOfTheProgramsNames) {
  TestFolder root;
  root.Write("Applications/Acme/Pad/CreatorCodes.xml",
             PlistText("<dict><key>org.inkscape.Inkscape</key><string>INKS</string></dict>"));
  Locations locations(root.File("Applications"), root.File("home"), root.File("Resources"));
  ScopedEnv display("DISPLAY", server_->Display().c_str());
  X11FrontApplication front(locations);
  // The program reads its names after making its ports.
  locations.SetNames("Acme", "Pad");
  const xcb_window_t inkscape = NewWindow();
  SetText(inkscape, Atom("_GTK_APPLICATION_ID"), Atom("UTF8_STRING"), "org.inkscape.Inkscape");
  Activate(inkscape);
  Sync();
  std::string identifier;
  uint32_t creator = 0;
  ASSERT_TRUE(front.Current(identifier, creator));
  EXPECT_EQ(identifier, "org.inkscape.Inkscape");
  EXPECT_EQ(creator, CreatorCodeTable::FourCharCode("INKS"));
}

}  // namespace
