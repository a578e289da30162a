#include "SettingsApplication.h"

#include <QCoreApplication>
#include <array>

namespace settings {

SettingsApplication::SettingsApplication(SettingsPlatform& platform, std::function<void()> quit)
    : m_Window(std::make_unique<QtMainWindow>()),
      m_About(new AboutView(quit)),
      m_FunctionSet(new FunctionSetView(platform.clock, platform.log, platform.notifications, quit)) {
  m_Window->setWindowTitle(QCoreApplication::applicationName());
  m_Window->AddPage(std::string(kSettingsTabs[MainUIController::kAbout].identifier), m_About);
  using C = MainUIController;
  m_PenTest = new PenTestView(platform.clock, platform.log, platform.notifications, quit);
  m_Mapping = new MappingView(platform.displays, platform.clock, platform.log, platform.notifications, quit);
  std::array<TabView*, C::kTabCount> views{};
  views[C::kAbout] = m_About;
  auto addPage = [&](int tab, auto* page) {
    m_Window->AddPage(std::string(kSettingsTabs[tab].identifier), page);
    views[tab] = page;
  };
  for (int tab = MainUIController::kAbout + 1; tab < MainUIController::kTabCount; ++tab) {
    if (tab == C::kPenTest) {
      addPage(tab, m_PenTest);
    } else if (tab == C::kMapping) {
      addPage(tab, m_Mapping);
    } else if (tab == C::kFunctionSet) {
      addPage(tab, m_FunctionSet);
    } else {
      // Until their views exist, the other tabs show empty pages.
      auto* page = new EmptyTabPage(std::string(kSettingsTabs[tab].identifier), platform.log);
      m_EmptyPages.push_back(page);
      addPage(tab, page);
    }
  }
  auto view = [&views](int tab) -> TabView& { return *views[tab]; };
  m_Controller = std::make_unique<MainUIController>(
      platform, *m_Window,
      TabViews{*m_About, view(C::kPenFunction), view(C::kBoardFunction), view(C::kPenTest), view(C::kTMouseFunction),
               view(C::kMapping), view(C::kMouseFunction), view(C::kKeyboardFunction), *m_FunctionSet});
  m_Window->SetHandlers({[this](int64_t tag) { m_Controller->OnDeviceListUIChange(tag); },
                         [this](int64_t tag) { m_Controller->OnLanguageListUIChange(tag); },
                         [this](const std::string& identifier) { m_Controller->OnTabSelected(identifier); }});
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

EmptyTabPage* SettingsApplication::EmptyPage(const std::string& identifier) const {
  for (EmptyTabPage* page : m_EmptyPages)
    if (page->Identifier() == identifier) return page;
  return nullptr;
}

}  // namespace settings
