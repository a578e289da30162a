#include "SettingsApplication.h"

#include <QCoreApplication>

namespace settings {

SettingsApplication::SettingsApplication(SettingsPlatform& platform, std::function<void()> quit)
    : window_(std::make_unique<QtMainWindow>()), about_(new AboutView(quit)) {
  const FunctionViewServices services{platform.clock, platform.log,   platform.notifications, platform.locations,
                                      editors_,      applications_, quit};
  penFunction_ = new PenFuncView(services);
  boardFunction_ = new BoardFuncView(services);
  penTest_ = new PenTestView(platform.clock, platform.log, platform.notifications, quit);
  tMouseFunction_ = new TMouseFuncView(services);
  m_Mapping = new MappingView(platform.displays, platform.clock, platform.log, platform.notifications, quit);
  mouseFunction_ = new MouseFuncView(services);
  keyboardFunction_ = new KeyboardFuncView(services);
  m_FunctionSet = new FunctionSetView(platform.clock, platform.log, platform.notifications, quit);

  const TabViews views{*about_,         *penFunction_,   *boardFunction_,    *penTest_,    *tMouseFunction_,
                       *m_Mapping,       *mouseFunction_, *keyboardFunction_, *m_FunctionSet};
  QWidget* const pages[] = {about_,   penFunction_,   boardFunction_,    penTest_,    tMouseFunction_,
                            m_Mapping, mouseFunction_, keyboardFunction_, m_FunctionSet};
  static_assert(std::size(pages) == MainUIController::kTabCount);
  window_->setWindowTitle(QCoreApplication::applicationName());
  for (int tab = 0; tab < MainUIController::kTabCount; ++tab)
    window_->AddPage(std::string(kSettingsTabs[tab].identifier), pages[tab]);
  controller_ = std::make_unique<MainUIController>(platform, *window_, views);
  window_->SetHandlers({[this](int64_t tag) { controller_->OnDeviceListUIChange(tag); },
                         [this](int64_t tag) { controller_->OnLanguageListUIChange(tag); },
                         [this](const std::string& identifier) { controller_->OnTabSelected(identifier); },
                         [this] { controller_->OnRestoreShipped(); },
                         [this] { return controller_->HasUnsavedChanges(); },
                         [this] { return controller_->SaveBeforeClosing(); },
                         [this] { return controller_->CloseQuestion(); }});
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
