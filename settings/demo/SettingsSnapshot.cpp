// Developer tool: pictures of the settings window for people to look at. The real window over
// an installation tree, on the in-process notification centre, in two states: no device (the
// about tab), then the shipped tablet attached (its tabs in order), then each of its function tabs.
#include <QApplication>
#include <QPixmap>
#include <QTabWidget>
#include <cstdio>
#include <string>

#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "SettingsApplication.h"
#include "SettingsGlobals.h"

namespace {

bool Save(QWidget& window, const QString& path) {
  QApplication::processEvents();
  const bool saved = window.grab().save(path);
  std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", path.toLocal8Bit().constData());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: nivocenter-snapshot ROOT DEVICE_ID OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  const int32_t deviceID = static_cast<int32_t>(std::stol(argv[2]));
  const QString output = QString::fromLocal8Bit(argv[3]);

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("T_NivoCenter"));
  QApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter center;
  FakePreferences preferences({"en"});
  FakeDisplays displays;
  settings::SettingsPlatform platform{clock, log, center, preferences, displays,
                                      Locations::UnderRoot(root)};
  settings::SettingsApplication application(platform, [] {});
  application.Start();
  bool ok = Save(application.Window(), output + "/settings_no_device.png");

  PlistDict added;
  added.emplace("DeviceID", PlistValue(deviceID));
  center.Post(settings::NotificationName("T_Interface_AddDevice"), added);
  ok = Save(application.Window(), output + "/settings_tablet.png") && ok;

  // Each function tab the tablet has, with its second button selected.
  const std::pair<const char*, settings::FunctionView*> tabs[] = {
      {"pen", &application.PenFunction()},       {"board", &application.BoardFunction()},
      {"tmouse", &application.TMouseFunction()}, {"mouse", &application.MouseFunction()},
      {"keyboard", &application.KeyboardFunction()}};
  for (const auto& [name, view] : tabs) {
    if (application.Window().Tabs()->indexOf(view) < 0) continue;
    application.Window().Tabs()->setCurrentWidget(view);
    view->SelectRow(1);
    ok = Save(application.Window(), output + QStringLiteral("/settings_%1_tab.png").arg(QLatin1String(name))) && ok;
  }
  return ok ? 0 : 1;
}
