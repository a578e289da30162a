#include "SettingsApplication.h"

#include <QCoreApplication>
#include <map>

#include "NoFunctionEditors.h"

namespace settings {

SettingsApplication::SettingsApplication(SettingsPlatform& platform, std::function<void()> quit)
    : m_EditorSource(std::make_unique<NoFunctionEditors>()),
      m_Window(std::make_unique<QtMainWindow>()),
      m_About(new AboutView(quit)) {
  const FunctionViewServices services{platform.clock,   platform.log,   platform.notifications, platform.locations,
                                      *m_EditorSource, m_Applications, quit};
  m_PenFunction = new PenFuncView(services);
  m_BoardFunction = new BoardFuncView(services);
  m_KeyboardFunction = new KeyboardFuncView(services);
  m_TMouseFunction = new TMouseFuncView(services);
  m_MouseFunction = new MouseFuncView(services);
  const std::map<int, FunctionView*> functionViews{{MainUIController::kPenFunction, m_PenFunction},
                                                   {MainUIController::kBoardFunction, m_BoardFunction},
                                                   {MainUIController::kTMouseFunction, m_TMouseFunction},
                                                   {MainUIController::kMouseFunction, m_MouseFunction},
                                                   {MainUIController::kKeyboardFunction, m_KeyboardFunction}};
  m_Window->setWindowTitle(QCoreApplication::applicationName());
  m_Window->AddPage(std::string(kSettingsTabs[MainUIController::kAbout].identifier), m_About);
  // Until their views exist, the other tabs show empty pages.
  for (int tab = MainUIController::kAbout + 1; tab < MainUIController::kTabCount; ++tab) {
    const std::string identifier(kSettingsTabs[tab].identifier);
    if (const auto built = functionViews.find(tab); built != functionViews.end()) {
      m_Window->AddPage(identifier, built->second);
      m_EmptyPages.push_back(nullptr);
      continue;
    }
    auto* page = new EmptyTabPage(identifier, platform.log);
    m_Window->AddPage(identifier, page);
    m_EmptyPages.push_back(page);
  }
  auto view = [this](int tab) -> TabView& { return *m_EmptyPages[tab - 1]; };
  using C = MainUIController;
  m_Controller = std::make_unique<MainUIController>(
      platform, *m_Window,
      TabViews{*m_About, *m_PenFunction, *m_BoardFunction, view(C::kPenTest), *m_TMouseFunction,
               view(C::kMapping), *m_MouseFunction, *m_KeyboardFunction, view(C::kFunctionSet)});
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
    if (page && page->Identifier() == identifier) return page;
  return nullptr;
}

}  // namespace settings
