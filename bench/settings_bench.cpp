// The settings window: start-up to a shown window, and a device change that reloads the
// device's documents and rebuilds the tabs. The window runs offscreen on the in-process
// notification centre over a copy of the shipped installation whose profile documents
// (pen, board, tablet mouse, mouse, keyboard) hold 30 profiles each; the mapping document has
// no profiles and is reloaded as shipped.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <optional>
#include <string>

#include "AgentRig.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "SettingsApplication.h"
#include "SettingsGlobals.h"

namespace {

constexpr int kProfiles = 30;
constexpr int32_t kOtherDeviceId = 305397792;

// Grows the "Profile" list of a shipped document to `profiles` entries, copies of its last one
// for applications of their own.
bool GrowProfiles(const std::string& path, const char* rootKey, int profiles) {
  std::optional<PlistValue> root = PlistValue::ReadFile(path);
  PlistValue* document = root ? root->Find(rootKey) : nullptr;
  PlistValue* list = document ? document->Find("Profile") : nullptr;
  PlistArray* array = list ? list->AsArray() : nullptr;
  if (!array || array->empty()) return false;
  for (int n = static_cast<int>(array->size()); n < profiles; ++n) {
    PlistValue copy = array->back();
    PlistDict& profile = *copy.AsDict();
    const std::string identifier = "com.example.Bench" + std::to_string(n);
    profile["AppIdentifier"] = PlistValue(identifier);
    profile["ProfileName"] = PlistValue("Bench " + std::to_string(n));
    profile["AppFileType"] = PlistValue(1000 + n);
    array->push_back(std::move(copy));
  }
  return root->WriteFile(path);
}

bool GrowDevice(const bench::TempRoot& root, int32_t deviceId) {
  const std::string folder = root.File("Applications/Tavrin/Borvale/Database/" + std::to_string(deviceId) + "/User/");
  for (const char* name : {"Pen", "Board", "TMouse", "Mouse", "Keyboard"}) {
    const std::string path = folder + name + ".xml";
    if (std::filesystem::exists(path) && !GrowProfiles(path, name, kProfiles)) return false;
  }
  return true;
}

// One settings window over the root; the platform outlives it.
struct Window {
  explicit Window(const bench::TempRoot& root)
      : platform{clock, log, center, preferences, displays,
                 Locations(root.File("Applications"), root.File("home"), root.File("Resources"))} {}
  FakeClock clock;
  bench::DiscardLog log;
  FakeNotificationCenter center;
  FakePreferences preferences{{"en"}};
  FakeDisplays displays;
  settings::SettingsPlatform platform;
  std::optional<settings::SettingsApplication> application;
};

void BM_StartUpToShownWindow(benchmark::State& state) {
  bench::TempRoot root;
  if (!GrowDevice(root, bench::kDeviceId)) {
    state.SkipWithError("the documents did not grow");
    return;
  }
  for (auto _ : state) {
    Window window(root);
    window.application.emplace(window.platform, [] {});
    window.application->Start();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.application->Window().isVisible());
    state.PauseTiming();
    window.application.reset();
    state.ResumeTiming();
  }
}

void BM_DeviceChange(benchmark::State& state) {
  bench::TempRoot root;
  if (!GrowDevice(root, bench::kDeviceId) || !GrowDevice(root, kOtherDeviceId)) {
    state.SkipWithError("the documents did not grow");
    return;
  }
  Window window(root);
  window.application.emplace(window.platform, [] {});
  window.application->Start();
  settings::MainUIController& controller = window.application->Controller();
  for (int32_t id : {bench::kDeviceId, kOtherDeviceId}) {
    PlistDict added;
    added.emplace("DeviceID", PlistValue(id));
    window.center.Post(settings::NotificationName("T_Interface_AddDevice"), added);
  }
  if (controller.GetPenXmlManager().GetPenXml().GetProfileNumber() != kProfiles) {
    state.SkipWithError("the grown documents did not load");
    return;
  }
  // The user switches between the two tablets; every switch reloads and rebuilds.
  bool first = true;
  for (auto _ : state) {
    controller.OnDeviceListUIChange(first ? bench::kDeviceId : kOtherDeviceId);
    QApplication::processEvents();
    first = !first;
  }
  state.counters["tabs"] = static_cast<double>(controller.GetTabItems().size());
}

BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("T_NivoCenter"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
