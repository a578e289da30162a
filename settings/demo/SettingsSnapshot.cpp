// Developer tool: pictures of the settings window for people to look at. The real window over
// an installation tree, on the in-process notification centre, on two displays: no device (the
// about tab), then the shipped tablet attached (its tabs in order), its pen test tab with a
// stroke, its mapping tab with a custom screen area, its function-text tab, each of its function
// tabs and its pen tab with the smart-search editor shown, the board's function menu and every
// group of it; with a second device that has edge
// strips, that device's mapping tab with the tablet turned and both strips set aside; the
// profile pop-up with the installed applications by name; a per-user file damaged by hand and
// the window's explanation of it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMenu>
#include <QPixmap>
#include <QPointingDevice>
#include <QPushButton>
#include <QTabWidget>
#include <QTabletEvent>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "PenPaintView.h"
#include "QtCommandBar.h"
#include "ScreenMappingPaintView.h"
#include "SettingsApplication.h"
#include "SettingsGlobals.h"
#include "XmlIndex.h"

namespace {

bool Save(QWidget& window, const QString& path) {
  QApplication::processEvents();
  const bool saved = window.grab().save(path);
  std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", path.toLocal8Bit().constData());
  return saved;
}

void ShowTab(settings::SettingsApplication& application, QWidget* page) {
  application.Window().Tabs()->setCurrentWidget(page);
  // The window was sized for the about tab; a user would make it as large as this tab asks.
  application.Window().resize(application.Window().sizeHint().expandedTo(application.Window().size()));
  QApplication::processEvents();
}

// A stroke across the drawing surface whose pressure rises and falls, from tablet events.
void DrawStroke(PenPaintView& paint) {
  const QPointingDevice stylus("snapshot pen", 9, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                               QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
  const double width = paint.width(), height = paint.height();
  auto send = [&](QEvent::Type type, QPointF at, double pressure) {
    QTabletEvent event(type, &stylus, at, paint.mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                       type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                       type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
    QApplication::sendEvent(&paint, &event);
  };
  auto at = [&](double t) {
    return QPointF(width * (0.08 + 0.84 * t), height * (0.5 - 0.3 * std::sin(t * 2 * M_PI)));
  };
  send(QEvent::TabletPress, at(0), 0);
  for (int i = 0; i <= 200; ++i) send(QEvent::TabletMove, at(i / 200.0), 0.1 + 0.9 * std::sin(i / 200.0 * M_PI));
}

// The custom screen area across the two displays, typed into its fields.
void CustomScreenArea(settings::MappingView& mapping) {
  mapping.ScreenArea()->setCurrentIndex(1);
  mapping.OnScreenAreaModeChange();
  const char* edges[] = {"1200", "2700", "150", "950"};
  for (int i = 0; i < 4; ++i) mapping.ScreenRegionFields()[static_cast<size_t>(i)]->setText(edges[i]);
  mapping.ScreenSet()->click();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: nivocenter-snapshot ROOT DEVICE_ID OUTPUT_FOLDER [STRIP_DEVICE_ID]\n");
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
  displays.SetDisplays({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}});
  settings::SettingsPlatform platform{clock, log, center, preferences, displays,
                                      Locations::UnderRoot(root)};
  settings::SettingsApplication application(platform, [] {});
  // Installed applications as the desktop entries would give them.
  application.Applications().SetSource([] {
    return std::vector<settings::ChosenApplication>{{"Sketch Studio", "com.example.Sketch", 0, "applications-graphics"},
                                                    {"Krita", "org.kde.krita", 0, "krita"}};
  });
  application.Start();
  bool ok = Save(application.Window(), output + "/settings_no_device.png");

  PlistDict added;
  added.emplace("DeviceID", PlistValue(deviceID));
  center.Post(settings::NotificationName("T_Interface_AddDevice"), added);
  clock.AdvanceBy(0);  // the window follows announcements on the next turn of the loop
  ok = Save(application.Window(), output + "/settings_tablet.png") && ok;

  ShowTab(application, &application.PenTest());
  DrawStroke(application.PenTest().PaintView());
  ok = Save(application.Window(), output + "/settings_pen_test.png") && ok;

  ShowTab(application, &application.Mapping());
  CustomScreenArea(application.Mapping());
  ok = Save(application.Window(), output + "/settings_mapping.png") && ok;

  ShowTab(application, &application.FunctionSet());
  ok = Save(application.Window(), output + "/settings_function_text.png") && ok;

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

  // The pen tab with its second button bound to the web search, the search editor shown.
  application.Window().Tabs()->setCurrentWidget(&application.PenFunction());
  application.PenFunction().SelectRow(1);
  application.PenFunction().OnFuncChange(XmlIndex::FunctionXmlToIndex("Browser", "SmartSearch"));
  ok = Save(application.Window(), output + "/settings_pen_smart_search.png") && ok;

  // The profile pop-up open on the pen tab: every application by its installed name.
  {
    QComboBox* profiles = application.PenFunction().AppList();
    profiles->setCurrentIndex(2);
    application.PenFunction().OnChangeAppProfile();
    ok = Save(application.Window(), output + "/settings_pen_profile_by_name.png") && ok;
    profiles->showPopup();
    QApplication::processEvents();
    if (QWidget* popup = profiles->view() ? profiles->view()->window() : nullptr)
      ok = Save(*popup, output + "/settings_profiles_popup.png") && ok;
    profiles->hidePopup();
  }

  // Every function of the board's menu, by its caption: the pull-down opened on the first row.
  if (application.Window().Tabs()->indexOf(&application.BoardFunction()) >= 0) {
    application.Window().Tabs()->setCurrentWidget(&application.BoardFunction());
    application.BoardFunction().SelectRow(0);
    if (QMenu* menu = application.BoardFunction().FuncList()->menu()) {
      const QList<QAction*> groups = menu->actions();
      menu->popup(application.Window().mapToGlobal(QPoint(40, 40)));
      QApplication::processEvents();
      ok = Save(*menu, output + "/settings_function_menu.png") && ok;
      // Every group's submenu, every function in it by its caption.
      for (QAction* group : groups) {
        if (!group->menu()) continue;
        group->menu()->popup(application.Window().mapToGlobal(QPoint(60, 40)));
        QApplication::processEvents();
        const QString name = group->text().toLower().remove(QLatin1Char('&')).replace(QLatin1Char(' '), '_');
        ok = Save(*group->menu(), output + QStringLiteral("/settings_function_menu_%1.png").arg(name)) && ok;
        group->menu()->hide();
      }
      menu->hide();
    }
  }

  if (argc == 5) {
    const int32_t stripDevice = static_cast<int32_t>(std::stol(argv[4]));
    PlistDict second;
    second.emplace("DeviceID", PlistValue(stripDevice));
    center.Post(settings::NotificationName("T_Interface_AddDevice"), second);
    clock.AdvanceBy(0);
    application.Controller().OnDeviceListUIChange(stripDevice);
    ShowTab(application, &application.Mapping());
    settings::MappingView& mapping = application.Mapping();
    CustomScreenArea(mapping);
    mapping.OnTabletModulate();
    for (QCheckBox* side : {mapping.ModulateSides()[0], mapping.ModulateSides()[1]}) side->setChecked(true);
    mapping.OnBoardModulateOk();
    mapping.TabletDirection()->setCurrentIndex(mapping.TabletDirection()->findData(1));
    mapping.OnTableDirectionChnage();
    mapping.TabletArea()->setCurrentIndex(1);
    mapping.OnTabletAreaModeChnage();
    mapping.OnTablet4r3Region();
    ok = Save(application.Window(), output + "/settings_mapping_strips.png") && ok;
  }

  // Every tab of every device shown, as a user leafing through them would.
  for (int i : {2, 4}) {
    if (i >= argc) break;
    application.Controller().OnDeviceListUIChange(static_cast<int32_t>(std::stol(argv[i])));
    QTabWidget* tabs = application.Window().Tabs();
    for (int tab = 0; tab < tabs->count(); ++tab) {
      tabs->setCurrentIndex(tab);
      QApplication::processEvents();
    }
  }
  // A per-user file damaged by hand: the tab says which and why, and offers the shipped one.
  {
    const std::string damaged = platform.locations.UserDeviceFolder(deviceID) + "/Board.xml";
    if (FILE* file = std::fopen(damaged.c_str(), "w")) {
      std::fputs("<?xml version=\"1.0\"?>\n<plist><dict><key>Board</key>\n", file);
      std::fclose(file);
    }
    application.Controller().OnDeviceListUIChange(deviceID);
    application.Controller().DeviceChange(deviceID);
    application.Controller().OnTabSelected("BoardFunction");
    ok = Save(application.Window(), output + "/settings_damaged_file.png") && ok;
  }
  return ok ? 0 : 1;
}
