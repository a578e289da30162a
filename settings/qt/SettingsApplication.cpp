#include "SettingsApplication.h"

#include <QCoreApplication>

namespace settings {

namespace {

// A view is a page of the window and a tab to the controller.
template <class View>
SettingsApplication::Page PageOf(View*& kept, View* view) {
  kept = view;
  return {view, view};
}

}  // namespace

SettingsApplication::SettingsApplication(SettingsPlatform& platform, std::function<void()> quit)
    : window_(std::make_unique<QtMainWindow>()) {
  TabViewList views{};
  window_->setWindowTitle(QCoreApplication::applicationName());
  for (int tab = 0; tab < kTabCount; ++tab) {
    const Page page = MakePage(kSettingsTabs[tab], platform, quit);
    views[tab] = page.view;
    window_->AddPage(std::string(kSettingsTabs[tab].identifier), page.widget);
  }
  controller_ = std::make_unique<MainUIController>(platform, *window_, views);
  window_->SetHandlers(
      {[this](int64_t tag) { controller_->OnDeviceListUIChange(tag); },
       [this](int64_t tag) { controller_->OnLanguageListUIChange(tag); },
       [this](const std::string& identifier) { controller_->OnTabSelected(identifier); },
       [this] { controller_->OnRestoreShipped(); }, [this] { return controller_->HasUnsavedChanges(); },
       [this] { return controller_->SaveBeforeClosing(); }, [this] { return controller_->CloseQuestion(); }});
}

SettingsApplication::Page SettingsApplication::MakePage(const SettingsTab& tab, SettingsPlatform& platform,
                                                        const std::function<void()>& quit) {
  const FunctionViewServices services{
      platform.clock, platform.log, platform.notifications, platform.locations, editors_, applications_, quit};
  // Which view renders which model of which document.
  switch (tab.model) {
    case TabModelKind::None:
      return PageOf(about_, new AboutView(quit));
    case TabModelKind::PenTest:
      return PageOf(penTest_, new PenTestView(platform.clock, platform.log, platform.notifications, quit));
    case TabModelKind::Mapping:
      return PageOf(m_Mapping,
                    new MappingView(platform.displays, platform.clock, platform.log, platform.notifications, quit));
    case TabModelKind::FunctionSet:
      return PageOf(m_FunctionSet, new FunctionSetView(platform.clock, platform.log, platform.notifications, quit));
    case TabModelKind::Functions:
      break;
  }
  switch (tab.document) {
    case TabDocumentKind::Pen:
      return PageOf(penFunction_, new PenFuncView(services));
    case TabDocumentKind::Board:
      return PageOf(boardFunction_, new BoardFuncView(services));
    case TabDocumentKind::TMouse:
      return PageOf(tMouseFunction_, new TMouseFuncView(services));
    case TabDocumentKind::Mouse:
      return PageOf(mouseFunction_, new MouseFuncView(services));
    case TabDocumentKind::Keyboard:
      return PageOf(keyboardFunction_, new KeyboardFuncView(services));
    case TabDocumentKind::Mapping:
    case TabDocumentKind::FunctionSet:
    case TabDocumentKind::None:
      break;
  }
  // Only a new row of the tab table without its view here reaches this; every window test
  // builds every page.
  qFatal("no view for the tab %s", std::string(tab.identifier).c_str());
}

SettingsApplication::~SettingsApplication() {
  window_->SetHandlers({});
  // The controller goes before the pages it talks to.
  controller_.reset();
}

void SettingsApplication::Start() {
  controller_->awakeFromNib();
  window_->resize(window_->sizeHint().expandedTo(QSize(760, 520)));
  window_->show();
}

}  // namespace settings
