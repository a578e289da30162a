// A kernel-driven tablet on a Wayland desktop, in the real-kernel guest (as root): sway on its
// headless backend, the agent (a plain user of the input group) taking the front application
// from sway's foreign-toplevel list, the function manager beside it, and a small Wayland
// client of ours as the application. Its profile is added to the tablet's generated board
// the way the settings window adds one; the pad's button then acts as that profile says while
// the client has the focus, and as the global profile once it is gone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoardXmlManager.h"
#include "GuestKit.h"
#include "Locations.h"
#include "ProfileXml.h"
#include "TestFolder.h"
#include "UhidDevice.h"
#include "VirtualTablet.h"

namespace {

using namespace guest;

constexpr const char* kTabletName = "Made-up sketch display";
constexpr uint16_t kProduct = 0x7A03;
// No desktop entry and no creator code: the app_id is the application's identifier, its code 0.
constexpr const char* kAppId = "org.example.GuestSketch";
// The pad's second button: BoardHardButton 2, Copy in the generated global profile.
constexpr uint8_t kSecondButton = 0x02;
constexpr int32_t kSecondButtonIndex = 2;

// What the suite's keyboards press, read from every one of their nodes.
class Keyboards {
 public:
  Keyboards() {
    for (const char* name : {kKeyboard, kKeys})
      for (const std::string& path : NodesNamed(name)) readers_.push_back(std::make_unique<Reader>(path));
  }
  size_t Count() const { return readers_.size(); }
  // Key events since the last Forget, node after node.
  std::vector<input_event> Keys() {
    std::vector<input_event> keys;
    for (auto& r : readers_) {
      r->Drain();
      for (const input_event& e : r->Events())
        if (e.type == EV_KEY) keys.push_back(e);
    }
    return keys;
  }
  void Forget() {
    for (auto& r : readers_) r->Forget();
  }
  bool AnyHeld() const {
    for (const auto& r : readers_)
      if (r->AnyKeyHeld()) return true;
    return false;
  }

 private:
  std::vector<std::unique_ptr<Reader>> readers_;
};

bool Has(const std::vector<input_event>& keys, unsigned code, int value) {
  return std::any_of(keys.begin(), keys.end(),
                     [&](const input_event& e) { return e.code == code && e.value == value; });
}

std::string Describe(const std::vector<input_event>& keys) {
  std::string text;
  for (const input_event& e : keys) text += " " + std::to_string(e.code) + (e.value ? "v" : "^");
  return text.empty() ? " nothing" : text;
}

class RealKernelDesktop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (::access("/dev/uhid", W_OK) != 0 || ::geteuid() != 0) return;
    std::string error;
    ASSERT_TRUE(InstallUser(user_, error)) << error;
    root_ = new TestFolder();
    // The session's runtime folder is its user's alone, as logind makes it.
    const std::string runtime = root_->File("run");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    // sway runs the exec line once it listens: the line says where.
    const std::string config = root_->Write("sway.config", "xwayland disable\nexec echo \"READY $WAYLAND_DISPLAY\"\n");
    session_ = new std::vector<std::string>(UserSession(*root_, user_, runtime));
    ASSERT_FALSE(session_->empty());
    const std::string bus = root_->File("bus");
    busDaemon_ = StartSessionBus(bus, *session_, user_, root_->File("dbus.log")).release();
    ASSERT_NE(busDaemon_, nullptr) << ReadText(root_->File("dbus.log"));

    // No GPU, no seat and no input devices in the guest: the headless backend, drawn in software.
    std::vector<std::string> swayEnv = *session_;
    swayEnv.insert(swayEnv.end(), {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"});
    sway_ = new Child({"/usr/bin/sway", "-c", config}, swayEnv, user_, root_->File("sway.log"));
    std::string display;
    ASSERT_TRUE(WaitFor([&] {
      const std::string text = ReadText(root_->File("sway.log"));
      const size_t at = text.find("READY ");
      const size_t end = at == std::string::npos ? at : text.find('\n', at);
      if (end == std::string::npos) return false;
      display = text.substr(at + 6, end - at - 6);
      return true;
    })) << ReadText(root_->File("sway.log"));
    ASSERT_FALSE(display.empty()) << ReadText(root_->File("sway.log"));

    // The agent as a login item of the sway session starts it.
    desktop_ = new std::vector<std::string>(*session_);
    desktop_->insert(desktop_->end(),
                     {"WAYLAND_DISPLAY=" + display, "XDG_CURRENT_DESKTOP=sway", "XDG_SESSION_TYPE=wayland"});
    agent_ =
        new Child({SUITE_BIN_DIR "/T_PenBridge", "--root", root_->Path()}, *desktop_, user_, root_->File("agent.log"));
    ASSERT_TRUE(WaitFor([] {
      return ReadText(root_->File("agent.log"))
                 .find("Front application: from the compositor's foreign-toplevel list") != std::string::npos;
    })) << Logs();
    ASSERT_TRUE(WaitFor([] { return NodesNamed(kPen).size() == 1 && NodesNamed(kKeyboard).size() == 1; })) << Logs();
    std::vector<std::string> hostEnv = *session_;
    hostEnv.push_back("QT_QPA_PLATFORM=offscreen");
    host_ =
        new Child({SUITE_BIN_DIR "/T_ActionHost", "--root", root_->Path()}, hostEnv, user_, root_->File("host.log"));
    ASSERT_TRUE(WaitFor([] { return NodesNamed(kKeyboard).size() == 2; })) << Logs();
  }
  static void TearDownTestSuite() {
    delete host_;
    delete agent_;
    delete sway_;
    delete busDaemon_;
    delete desktop_;
    delete session_;
    delete root_;
    host_ = agent_ = sway_ = busDaemon_ = nullptr;
    desktop_ = session_ = nullptr;
    root_ = nullptr;
  }
  void SetUp() override {
    if (!root_) GTEST_SKIP() << "not in the real-kernel guest (scripts/vm.sh), or not as root";
  }
  static std::string Logs() {
    return "agent:\n" + ReadText(root_->File("agent.log")) + "function manager:\n" + ReadText(root_->File("host.log")) +
           "sway:\n" + ReadText(root_->File("sway.log"));
  }

  // Our client's window, once sway shows it (a new window takes the focus).
  static std::unique_ptr<Child> ShowClient(const std::string& appId) {
    const std::string out = root_->File("client.log");
    auto client = std::make_unique<Child>(std::vector<std::string>{SUITE_BIN_DIR "/wayland-toplevel", appId}, *desktop_,
                                          user_, out);
    if (!WaitFor([&] { return ReadText(out).find("mapped") != std::string::npos || !client->Running(); }) ||
        !client->Running())
      return nullptr;
    return client;
  }

  // As the settings window adds an application: a copy of the global profile for it, saved
  // into the user's board, with one button bound to another office function.
  static void AddApplicationProfile(const std::string& boardPath, const std::string& identifier, int32_t button,
                                    const std::string& function) {
    BoardXmlManager manager;
    ASSERT_TRUE(manager.LoadBoardXml(boardPath)) << manager.UserFileStatus().Describe();
    BoardXml& board = manager.GetBoardXml();
    ProfileXml* global = board.GetGlobalProfile();
    ASSERT_NE(global, nullptr);
    ASSERT_EQ(board.GetProfileWithApp(identifier, 0), nullptr);
    const PlistDict dic = global->GetProfileDic();
    auto profile = std::make_unique<ProfileXml>();
    profile->SetProfileWithDic(&dic);
    profile->SetProfileName(identifier);
    profile->SetAppFileType(0);
    profile->SetAppIdentifier(identifier);
    ButtonXml* bound = profile->GetButton(button, "BoardHardButton");
    ASSERT_NE(bound, nullptr);
    bound->GetFunctionXml().SetFun("Office", function, "", "");
    board.AddProfile(std::move(profile));
    ASSERT_TRUE(manager.SaveBoardFile()) << manager.UserFileStatus().Describe();
  }

  // Tells the agent that the device's documents changed, as the settings window's Apply does.
  static bool PostSetDevice(int32_t id) {
    const std::string out = root_->File("poster.log");
    const std::string line = "Tavrin_Borvale_T_NivoCenter_SetDevice\\tDevice=" + std::to_string(id) + "\\n";
    Child poster({"/bin/sh", "-c", "printf '" + line + "' | exec " SUITE_BIN_DIR "/notification-poster"}, *session_,
                 user_, out);
    return WaitFor([&] { return !poster.Running(); }) && poster.Status() == 0 &&
           ReadText(out).find("posted Tavrin_Borvale_T_NivoCenter_SetDevice") != std::string::npos;
  }

  static inline TestFolder* root_ = nullptr;
  static inline std::vector<std::string>* session_ = nullptr;
  static inline std::vector<std::string>* desktop_ = nullptr;
  static inline Account user_;
  static inline Child* busDaemon_ = nullptr;
  static inline Child* sway_ = nullptr;
  static inline Child* agent_ = nullptr;
  static inline Child* host_ = nullptr;
};

TEST_F(RealKernelDesktop, PadButtonActsAsTheFocusedApplicationsProfileSays) {
  ASSERT_TRUE(agent_->Running()) << Logs();
  Keyboards keyboards;
  ASSERT_GE(keyboards.Count(), 2u);
  UhidDevice tablet;
  std::string error;
  ASSERT_TRUE(tablet.Create({kTabletName, 0x03, kMadeUpVendor, kProduct, 0x0100},
                            VirtualTablet::ParseHexText(std::string(kStandardPen) + kPadAndTouch), error))
      << error;
  const Locations locations = Locations::UnderRoot(root_->Path());
  const int32_t id = Locations::DeviceId(kMadeUpVendor, kProduct);
  const std::string folder = locations.UserDeviceFolder(id);
  const std::string boardPath = Locations::FileIn(folder, "Board.xml");
  ASSERT_TRUE(WaitFor([&] {
    return std::filesystem::exists(boardPath) && std::filesystem::exists(Locations::FileIn(folder, "Mapping.xml")) &&
           std::filesystem::exists(locations.GeneratedDeviceUIPath(id));
  })) << Logs();
  ASSERT_TRUE(WaitIdle(agent_->Pid()));

  // The whole tablet is the compositor's whole display: its middle is the middle of the
  // virtual pen's range.
  EXPECT_EQ(ReadText(root_->File("agent.log")).find("real layout is unknown"), std::string::npos) << Logs();
  Reader pen(NodesNamed(kPen).front());
  input_absinfo x{}, y{};
  ASSERT_TRUE(pen.Abs(ABS_X, x) && pen.Abs(ABS_Y, y));
  auto penEvents = [&](uint16_t code, int32_t value) {
    return WaitFor([&] {
      pen.Drain();
      return std::any_of(pen.Events().begin(), pen.Events().end(),
                         [&](const input_event& e) { return e.type == EV_KEY && e.code == code && e.value == value; });
    });
  };
  // In range (report 1) at x 16000 of 32000, y 10000 of 20000, then away.
  ASSERT_TRUE(tablet.Input(std::vector<uint8_t>{0x01, 0x20, 0x80, 0x3E, 0x10, 0x27, 0, 0, 0, 0}));
  ASSERT_TRUE(penEvents(BTN_TOOL_PEN, 1)) << Logs();
  input_absinfo now{};
  ASSERT_TRUE(pen.Abs(ABS_X, now));
  EXPECT_NEAR(now.value, (x.minimum + x.maximum) / 2, 2);
  ASSERT_TRUE(pen.Abs(ABS_Y, now));
  EXPECT_NEAR(now.value, (y.minimum + y.maximum) / 2, 2);
  ASSERT_TRUE(tablet.Input(std::vector<uint8_t>{0x01, 0x00, 0x80, 0x3E, 0x10, 0x27, 0, 0, 0, 0}));
  ASSERT_TRUE(penEvents(BTN_TOOL_PEN, 0)) << Logs();

  // One click of the pad's second button, each report taken before the next; answers the
  // letter of the chord that came (0 when none came in time).
  auto click = [&]() -> unsigned {
    keyboards.Forget();
    const std::vector<uint8_t> down = {0x02, kSecondButton, 0x00, 0x00, 0x00, 0x00};
    const std::vector<uint8_t> up = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
    if (!tablet.Input(down) || !WaitIdle(agent_->Pid()) || !tablet.Input(up) || !WaitIdle(agent_->Pid())) return 0;
    unsigned letter = 0;
    std::vector<input_event> keys;
    WaitFor([&] {
      keys = keyboards.Keys();
      for (unsigned key : {KEY_C, KEY_V})
        if (Has(keys, key, 0)) letter = key;
      return letter != 0 && !keyboards.AnyHeld();
    });
    EXPECT_TRUE(letter == 0 || (Has(keys, KEY_LEFTCTRL, 1) && Has(keys, letter, 1) && Has(keys, KEY_LEFTCTRL, 0)))
        << "not a whole Ctrl chord:" << Describe(keys);
    EXPECT_FALSE(keyboards.AnyHeld()) << "a key stays held:" << Describe(keys);
    return letter;
  };
  // Clicks until the agent has taken the change and the chord with this letter comes; any
  // other chord may come only before.
  auto clickUntil = [&](unsigned wanted, unsigned before) {
    return WaitFor([&] {
      const unsigned letter = click();
      EXPECT_TRUE(letter == wanted || letter == before) << "chord of key " << letter;
      return letter == wanted;
    });
  };

  // Our application in front, no profile of its own yet: the global profile's Copy.
  std::unique_ptr<Child> client = ShowClient(kAppId);
  ASSERT_NE(client, nullptr) << ReadText(root_->File("client.log")) << Logs();
  EXPECT_EQ(click(), static_cast<unsigned>(KEY_C)) << Logs();

  // Its profile binds the button to Paste; the agent, told to reload, presses Ctrl+V for it.
  ASSERT_NO_FATAL_FAILURE(AddApplicationProfile(boardPath, kAppId, kSecondButtonIndex, "Paste"));
  ASSERT_TRUE(PostSetDevice(id)) << ReadText(root_->File("poster.log"));
  EXPECT_TRUE(clickUntil(KEY_V, KEY_C)) << Logs();
  EXPECT_EQ(click(), static_cast<unsigned>(KEY_V)) << "the application's profile holds while it has the focus";

  // The client gone, no window has the focus: the global profile again.
  ASSERT_TRUE(client->Terminate());
  client.reset();
  EXPECT_TRUE(clickUntil(KEY_C, KEY_V)) << Logs();
  EXPECT_EQ(click(), static_cast<unsigned>(KEY_C));

  // The documents as they stand, for a reader outside the guest.
  if (const char* keep = std::getenv("SUITE_GUEST_DOCUMENTS")) {
    std::error_code ec;
    std::filesystem::create_directories(keep, ec);
    for (const std::string& file : {locations.GeneratedDeviceUIPath(id), Locations::FileIn(folder, "Pen.xml"),
                                    boardPath, Locations::FileIn(folder, "Mapping.xml")})
      std::filesystem::copy_file(file, std::filesystem::path(keep) / std::filesystem::path(file).filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
  }
  tablet.Destroy();
  EXPECT_TRUE(WaitFor([&] { return !keyboards.AnyHeld(); }));
  EXPECT_TRUE(agent_->Running()) << Logs();
}

}  // namespace
