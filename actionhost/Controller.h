#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ActionHostPlatform.h"
#include "BrowserFunc.h"
#include "DocumentProblemLog.h"
#include "FunctionSetXmlManager.h"
#include "LanguageXml.h"
#include "MediaFunc.h"
#include "Notifications.h"
#include "OfficeFunc.h"
#include "OverlayWindow.h"
#include "PaintFunc.h"
#include "PlistValue.h"
#include "ShowDPIPanel.h"
#include "SmartSearchPanel.h"
#include "SystemFunc.h"
#include "UISet.h"

class FunctionXml;

// The function manager's controller: reads its names and settings, listens for the
// functions the agent forwards and carries each out, showing its name on screen, and
// follows the settings application's language and text-setting changes.
class Controller {
 public:
  // The platform must outlive the controller. Reads the Company and Project names.
  explicit Controller(ActionHostPlatform& platform);  // init
  ~Controller();  // dealloc
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Creates the actions, loads the settings and starts listening.
  void awakeFromNib();

  void InitUIXml();
  void InitLanguageXml();
  void InitFunctionSetXml();
  void ReloadUIXml();
  void ReloadFunctionSetXml();
  void SetFunctionStringUI();

  // Notification handlers; a missing or malformed user information does nothing. A language
  // or text-setting change is read on the next turn of the loop, once for a whole burst.
  void LanguageChange(const PlistDict& userInfo);
  void FunctionSetChange(const PlistDict& userInfo);
  void FilterFunction(const PlistDict& userInfo);

  bool ShowsStr() const { return m_bShowStr; }
  SmartSearchPanel& GetSmartSearchPanel() { return *m_SmartSearchPanel; }
  OverlayWindow& GetShowWordWind() { return *m_ShowWordWind; }
  ShowDPIPanel& GetShowDPIPanel() { return *m_ShowDPIPanel; }
  const LanguageXml* GetLanguageXml() const { return m_LanguageXml.get(); }

 private:
  using Action = void (*)(Controller&, const FunctionXml&);
  // How a received function is carried out: its on-screen text, whether it needs its first
  // parameter (without it nothing at all happens), and the action.
  struct Route {
    std::string_view group;
    std::string_view name;
    bool showsText;
    bool needsParam1;
    Action act;
  };
  static const Route* FindRoute(const FunctionXml& function);

  void ChooseLanguage();
  void ScheduleReload();
  void ReloadPending();
  void ShowFunctionText(std::string_view key, std::string_view fallback);
  void RunSmartSearch(const FunctionXml& function);

  ActionHostPlatform& platform_;
  DocumentProblemLog documentProblems_;

  std::unique_ptr<SystemFunc> m_SystemFunc;
  std::unique_ptr<OfficeFunc> m_OfficeFunc;
  std::unique_ptr<MediaFunc> m_MediaFunc;
  std::unique_ptr<BrowserFunc> m_BrowserFunc;
  std::unique_ptr<PaintFunc> m_PaintFunc;
  std::unique_ptr<LanguageXml> m_LanguageXml;
  std::unique_ptr<UISet> m_UISetting;
  std::unique_ptr<FunctionSetXmlManager> m_FunctionSetManager;
  bool m_bShowStr = true;
  std::unique_ptr<SmartSearchPanel> m_SmartSearchPanel;
  std::unique_ptr<OverlayWindow> m_ShowWordWind;
  std::unique_ptr<ShowDPIPanel> m_ShowDPIPanel;

  std::vector<Notifications::ObserverId> observers_;
  Clock::TimerId reloadTimer_ = 0;
  bool languagePending_ = false;
  bool functionSetPending_ = false;
};
