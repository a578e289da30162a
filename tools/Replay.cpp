#include "Replay.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "AgentGlobals.h"
#include "Controller.h"
#include "FakeClipboard.h"
#include "FakeFunctionTextView.h"
#include "FakeMediaPlayer.h"
#include "FakePreferences.h"
#include "FakeResolutionView.h"
#include "FakeSmartSearchPanelView.h"
#include "FakeSystemProcess.h"
#include "FakeWorkspace.h"
#include "DIController.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeEventPoster.h"
#include "FakeFileManager.h"
#include "FakeFrontApplication.h"
#include "FakeKeyPoster.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakeSystemEvents.h"
#include "FakeUsbHost.h"
#include "FunctionShortcuts.h"
#include "JsonLine.h"
#include "TabletRecords.h"
#include "TracePlayer.h"

namespace {

// The made-up desktop's home folder: outputs name no folder of the machine that replays.
constexpr const char* kReplayHomeFolder = "/home/user";

std::string PointJson(const std::array<uint8_t, 32>& area) {
  NXTabletPointData p;
  std::memcpy(&p, area.data(), sizeof p);
  return JsonLine()
      .Field("x", p.x)
      .Field("y", p.y)
      .Field("z", p.z)
      .Field("buttons", static_cast<int>(p.buttons))
      .Field("pressure", static_cast<int>(p.pressure))
      .Field("tiltX", static_cast<int>(p.tilt.x))
      .Field("tiltY", static_cast<int>(p.tilt.y))
      .Field("rotation", static_cast<int>(p.rotation))
      .Field("tangentialPressure", static_cast<int>(p.tangentialPressure))
      .Field("deviceID", static_cast<int>(p.deviceID))
      .Str();
}

std::string ProximityJson(const std::array<uint8_t, 32>& area) {
  NXTabletProximityData p;
  std::memcpy(&p, area.data(), sizeof p);
  return JsonLine()
      .Field("vendorID", static_cast<int>(p.vendorID))
      .Field("tabletID", static_cast<int>(p.tabletID))
      .Field("pointerID", static_cast<int>(p.pointerID))
      .Field("deviceID", static_cast<int>(p.deviceID))
      .Field("systemTabletID", static_cast<int>(p.systemTabletID))
      .Field("vendorPointerType", static_cast<int>(p.vendorPointerType))
      .Field("pointerSerialNumber", static_cast<int64_t>(p.pointerSerialNumber))
      .Field("uniqueID", static_cast<int64_t>(p.uniqueID))
      .Field("capabilityMask", static_cast<int64_t>(p.capabilityMask))
      .Field("pointerType", static_cast<int>(p.pointerType))
      .Field("enterProximity", static_cast<int>(p.enterProximity))
      .Str();
}

}  // namespace

std::string Replay::EventJson(double t, const PostedEvent& e) {
  JsonLine line;
  line.Field("t", t)
      .Field("kind", "event")
      .Field("type", static_cast<int64_t>(e.type))
      .Field("subtype", static_cast<int>(e.subtype))
      .Field("x", e.x)
      .Field("y", e.y)
      .Field("dx", e.dx)
      .Field("dy", e.dy)
      .Field("button", e.buttonNumber)
      .Field("flags", static_cast<int64_t>(e.flags))
      .Field("options", static_cast<int64_t>(e.options));
  if (e.type == 22)
    line.Raw("scroll", "[" + std::to_string(e.scroll[0]) + "," + std::to_string(e.scroll[1]) + "]");
  if (e.type == 14) {
    std::string data = "[";
    for (size_t i = 0; i < e.data.size(); ++i) data += (i ? "," : "") + std::to_string(e.data[i]);
    line.Field("systemSubtype", static_cast<int>(e.systemSubtype)).Raw("data", data + "]");
  }
  if (e.subtype == 1 && e.type != 24) line.Raw("point", PointJson(e.tablet));
  if (e.subtype == 2 || e.type == 24) line.Raw("proximity", ProximityJson(e.tablet));
  return line.Str();
}

namespace {

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::u16string Utf16(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t cp = 0xFFFD;
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > text.size()) {
      ++i;
    } else {
      cp = len == 1 ? c : c & (0x7F >> len);
      for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      i += len;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

}  // namespace

Replay::Replay(std::string root, std::ostream& out) : root_(std::move(root)), out_(out) {}

void Replay::ScanSaves(double time, bool report) {
  // Every file of the home tree that is new or was replaced since the last look, in path order;
  // the first look only notes what the tree held before the run.
  // Walking the tree after every command would cost far more than the command itself.
  if (!homeWatch_.Changed()) return;
  std::error_code ec;
  const std::filesystem::path home = std::filesystem::path(root_) / "home";
  homeWatch_.Rewatch();
  homeWatch_.Watch(home.string());
  std::map<std::string, FileStamp> now;
  for (auto it = std::filesystem::recursive_directory_iterator(home, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    struct stat st {};
    const std::string path = it->path().string();
    if (::stat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) homeWatch_.Watch(path);
    if (!S_ISREG(st.st_mode)) continue;
    now[path] = FileStamp{static_cast<unsigned long>(st.st_ino),
                          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
  }
  if (ec) homeWatch_.Lost();
  for (const auto& [path, stamp] : now) {
    if (!report) break;
    auto old = files_.find(path);
    if (old != files_.end() && old->second == stamp) continue;
    out_ << JsonLine()
                .Field("t", time)
                .Field("kind", "save")
                .Field("path", std::filesystem::relative(path, root_).string())
                .Str()
         << "\n";
  }
  files_ = std::move(now);
}

void Replay::Run(const Trace& trace) {
  FakeClock clock;
  FakeLog log(true);
  FakeNotificationCenter notifications;
  FakeUsbHost usb;
  FakeEventPoster events;
  FakeKeyPoster keys;
  FakeDisplays displays;
  FakeFrontApplication front;
  FakeSystemEvents system;

  auto emit = [this](const std::string& json) { out_ << json << "\n"; };
  events.SetObserver(
      [&](const PostedEvent& e) {
        emit(EventJson(clock.Now(), e));
        if (observers_.event) observers_.event(e);
      },
      false);
  usb.SetRequestObserver([&](const FakeUsbHost::SentRequest& r) {
    std::string data = "[";
    for (size_t i = 0; i < r.request.data.size(); ++i) data += (i ? "," : "") + std::to_string(r.request.data[i]);
    emit(JsonLine()
             .Field("t", clock.Now())
             .Field("kind", "usb")
             .Field("location", r.locationID)
             .Field("requestType", static_cast<int>(r.request.requestType))
             .Field("request", static_cast<int>(r.request.request))
             .Field("value", static_cast<int>(r.request.value))
             .Field("index", static_cast<int>(r.request.index))
             .Raw("data", data + "]")
             .Str());
  });
  notifications.SetPostObserver([&](const FakeNotificationCenter::Posted& p) {
    emit(JsonLine()
             .Field("t", clock.Now())
             .Field("kind", "notify")
             .Field("name", p.name)
             .Field("userInfo", PlistValue(p.userInfo))
             .Str());
  });

  // The function manager's side of the desktop.
  FakeWorkspace workspace;
  FakeClipboard clipboard;
  FakeFileManager fileManager;
  FakeSystemProcess systemProcess;
  FakeMediaPlayer player;
  FakePreferences preferences({"en"});
  FakeFunctionTextView functionText;
  FakeResolutionView resolution;
  FakeSmartSearchPanelView searchPanel;
  auto stamp = [&](const char* kind) { return JsonLine().Field("t", clock.Now()).Field("kind", kind); };
  workspace.SetObserver([&](const std::string& url) { emit(stamp("open").Field("url", url).Str()); });
  systemProcess.SetObserver([&](const std::string& id) { emit(stamp("system").Field("id", id).Str()); });
  player.SetObserver([&](const std::string& script) { emit(stamp("media").Field("script", script).Str()); });
  fileManager.SetObserver([&](const FakeFileManager::Request& r, bool answered) {
    emit(stamp("files").Field("request", r.what).Field("argument", r.argument).Field("answered", answered).Str());
  });
  searchPanel.SetObserver([&](bool shown) { emit(stamp("panel").Field("shown", shown).Str()); });
  resolution.SetObserver([&](bool visible, const std::string& text) {
    if (visible) emit(stamp("dpi").Field("value", text).Str());
  });
  bool textShown = false;
  std::string shownText;
  functionText.SetObserver([&](bool visible, const std::string& text, float) {
    if (visible && (!textShown || text != shownText)) emit(stamp("overlay").Field("text", text).Str());
    textShown = visible;
    shownText = text;
  });
  // A copy in the front application puts the selection on the clipboard.
  std::u16string selection;
  bool copyModifierDown = false;
  keys.SetObserver([&](uint16_t code, bool down) {
    if (observers_.key) observers_.key(code, down);
    emit(stamp("key").Field("code", static_cast<int>(code)).Field("down", down).Str());
    if (code == chord::Copy.modifiers[0]) copyModifierDown = down;
    if (code == chord::Copy.key && down && copyModifierDown) clipboard.SetText(selection);
  });

  ScanSaves(clock.Now(), false);
  TracePlayer script(trace, TracePlayer::Targets{clock, usb, front, system, displays, notifications,
                                                [&events](float x, float y) { events.SetPointer(x, y); },
                                                [&selection](const std::string& text) { selection = Utf16(text); }});
  script.SetUp();

  AgentPlatform agentPlatform{clock,    log,   notifications, usb, events, keys, displays, front, system,
                              Locations::UnderRoot(root_)};
  ActionHostPlatform hostPlatform{clock,      log,         notifications, keys,         events,
                                  workspace,  clipboard,   fileManager,   systemProcess, player,
                                  preferences, Locations::UnderRoot(root_), kReplayHomeFolder,
                                  functionText, resolution, searchPanel};
  auto agent = std::make_unique<DIController>(agentPlatform);
  agent->awakeFromNib();
  auto host = std::make_unique<Controller>(hostPlatform);
  host->awakeFromNib();
  ScanSaves(clock.Now());

  while (!script.Finished()) {
    clock.AdvanceTo(script.NextTime());
    script.PlayNext();
    ScanSaves(clock.Now());
  }

  agent->applicationWillTerminate();
  agent.reset();
  host.reset();
  ScanSaves(clock.Now());
}
