#include "SettingsApplication.h"

#include <QCoreApplication>

namespace settings {

SettingsApplication::SettingsApplication(SettingsPlatform& platform, std::function<void()> quit)
    : m_Window(std::make_unique<QtMainWindow>()), m_About(new AboutView(quit)) {
  const FunctionViewServices services{platform.clock, platform.log,   platform.notifications, platform.locations,
                                      m_Editors,      m_Applications, quit};
  m_PenFunction = new PenFuncView(services);
  m_BoardFunction = new BoardFuncView(services);
  m_PenTest = new PenTestView(platform.clock, platform.log, platform.notifications, quit);
  m_TMouseFunction = new TMouseFuncView(services);
  m_Mapping = new MappingView(platform.displays, platform.clock, platform.log, platform.notifications, quit);
  m_MouseFunction = new MouseFuncView(services);
  m_KeyboardFunction = new KeyboardFuncView(services);
  m_FunctionSet = new FunctionSetView(platform.clock, platform.log, platform.notifications, quit);

  const TabViews views{*m_About,         *m_PenFunction,   *m_BoardFunction,    *m_PenTest,    *m_TMouseFunction,
                       *m_Mapping,       *m_MouseFunction, *m_KeyboardFunction, *m_FunctionSet};
  QWidget* const pages[] = {m_About,   m_PenFunction,   m_BoardFunction,    m_PenTest,    m_TMouseFunction,
                            m_Mapping, m_MouseFunction, m_KeyboardFunction, m_FunctionSet};
  static_assert(std::size(pages) == MainUIController::kTabCount);
  m_Window->setWindowTitle(QCoreApplication::applicationName());
  for (int tab = 0; tab < MainUIController::kTabCount; ++tab)
    m_Window->AddPage(std::string(kSettingsTabs[tab].identifier), pages[tab]);
  m_Controller = std::make_unique<MainUIController>(platform, *m_Window, views);
  m_Window->SetHandlers({[this](int64_t tag) { m_Controller->OnDeviceListUIChange(tag); },
                         [this](int64_t tag) { m_Controller->OnLanguageListUIChange(tag); },
                         [this](const std::string& identifier) { m_Controller->OnTabSelected(identifier); },
                         [this] { m_Controller->OnRestoreShipped(); },
                         [this] { return m_Controller->HasUnsavedChanges(); },
                         [this] { return m_Controller->SaveBeforeClosing(); },
                         [this] { return m_Controller->CloseQuestion(); }});
}

SettingsApplication::~SettingsApplication() {
  m_Window->SetHandlers({});
  // The controller goes before the pages it talks to.
  m_Controller.reset();
}

void SettingsApplication::Start() {
  m_Controller->awakeFromNib();
  m_Window->resize(m_Window->sizeHint().expandedTo(QSize(760, 520)));
  m_Window->show();
}

}  // namespace settings
