#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BoardXmlManager.h"
#include "DeviceManager.h"
#include "DocumentProblemLog.h"
#include "FunctionSetXmlManager.h"
#include "KeyboardXmlManager.h"
#include "LanguageXml.h"
#include "MainWindow.h"
#include "MappingXmlManager.h"
#include "MouseXmlManager.h"
#include "PenXmlManager.h"
#include "PlistValue.h"
#include "SettingsFile.h"
#include "SettingsPlatform.h"
#include "SettingsTabs.h"
#include "TMouseXmlManager.h"
#include "TabView.h"
#include "UISet.h"

namespace settings {

// The view of every tab, at its position in the tab table (kSettingsTabs).
using TabViewList = std::array<TabView*, kTabCount>;

// The settings window's controller: finds the installation's names, loads the interface
// settings and languages, keeps the device pop-up in step with the agent, builds the tabs the
// shown device's description lists, loads that model's documents and routes them, the
// language and the agent's button pushes to the tab views. It edits nothing itself.
class MainUIController {
 public:
  // Everything given must outlive the controller, no view is nullptr. Sets the process-wide
  // names (init, CheckDebug).
  MainUIController(SettingsPlatform& platform, MainWindow& window, const TabViewList& views);
  ~MainUIController();  // dealloc
  MainUIController(const MainUIController&) = delete;
  MainUIController& operator=(const MainUIController&) = delete;

  // The agent holds at most this many tablets; longer device lists are cut.
  static constexpr int kMaxDevices = 32;

  // Loads the settings, languages and the no-device state, subscribes, asks for the devices.
  void awakeFromNib();
  // The full names of the agent's device announcements this controller follows.
  std::vector<std::string> AgentAnnouncementNames() const;

  void CheckDebug();
  void InitAllParam();
  void InitAllXml();
  void InitLanguage();
  void InitDeviceUI() { DeviceChange(m_SelectDeivceID); }

  // Per-user first-run copy, then working and default loads; true when both loaded. On a
  // failure the manager holds empty documents and no path, so nothing can be written to the
  // device's files from what another device left behind.
  bool LoadPenFuncXml(int32_t deviceID);
  bool LoadBoardFuncXml(int32_t deviceID);
  bool LoadTMouseFuncXml(int32_t deviceID);
  bool LoadMappingXmlManager(int32_t deviceID);
  bool LoadMouseXmlManager(int32_t deviceID);
  bool LoadKeyboardXmlManager(int32_t deviceID);
  bool LoadFunctionXmlManager();

  void LanguageChange();
  void DeviceChange(int32_t deviceID);
  void LoadTabView(int32_t deviceID);

  // The user's own choices in the window.
  void OnDeviceListUIChange(int64_t tag);
  void OnLanguageListUIChange(int64_t tag);
  // Both halves of a tab switch: BeUnActive then BeActive to the selected tab's view.
  void OnTabSelected(std::string_view identifier);
  // Replaces the selected tab's damaged file by the shipped one (the damaged file is kept
  // beside it), reloads it into the tabs and tells the agent, as Apply does.
  void OnRestoreShipped();
  // Closing: whether a shown tab has edits Apply would write, and saving all of them (false
  // when one could not be saved; that tab's status line says why).
  bool HasUnsavedChanges();
  bool SaveBeforeClosing();
  std::string CloseQuestion() const;

  // Notification handlers; missing user information does nothing. The device list changes at
  // once; the shown device follows on the next turn of the loop, once for a whole burst.
  void GetAllDeviceInfo(const PlistDict& userInfo);
  void GetAddDevice(const PlistDict& userInfo);
  void GetRemoveDevice(const PlistDict& userInfo);
  void GetButtonPush(const PlistDict& userInfo);
  void GetMouseDPIChange(const PlistDict& userInfo);

  // What the window shows.
  int32_t GetSelectDeviceID() const { return m_SelectDeivceID; }
  int GetSelectLanguageIndex() const { return m_SelectLanguageIndex; }
  const std::vector<PopUpItem>& GetDeviceItems() const { return deviceItems_; }
  const std::vector<PopUpItem>& GetLanguageItems() const { return languageItems_; }
  const std::vector<TabItem>& GetTabItems() const { return tabItems_; }
  // Empty when no tab is shown.
  std::string GetSelectedTabIdentifier() const;
  const LanguageXml& GetLanguageXml() const { return *m_LanguageXml; }
  const DeviceManager& GetDeviceManager() const { return *m_DeviceManager; }
  PenXmlManager& GetPenXmlManager() { return m_PenXmlManager; }
  BoardXmlManager& GetBoardXmlManager() { return m_BoardXmlManager; }
  TMouseXmlManager& GetTMouseXmlManager() { return m_TMouseManager; }
  MappingXmlManager& GetMappingXmlManager() { return m_MappingXmlManager; }
  MouseXmlManager& GetMouseXmlManager() { return m_MouseXmlManager; }
  KeyboardXmlManager& GetKeyboardXmlManager() { return m_KeyboardXmlManager; }
  FunctionSetXmlManager& GetFunctionSetXmlManager() { return m_FunctionSetXmlManager; }

 private:
  TabView& ViewAt(int tab) const { return *views_[tab]; }
  // The one place that names each document kind's manager and load operations: calls
  // visit(manager, load, loadDefault); a default result for TabDocumentKind::None.
  template <class Visit>
  auto VisitDocument(TabDocumentKind kind, Visit&& visit);
  TabDocument DocumentAt(TabDocumentKind kind);
  // The description of the shown device; nullptr without one.
  const UIXml* ShownDescription() const;
  bool ShownDeviceHasTab(int tab) const;
  void SelectTab(int position);
  void SelectTabWithIdentifier(std::string_view identifier);
  void AddDeviceItem(int32_t deviceID);
  // The device a burst of announcements asks to show, shown once the burst is over.
  void RequestDeviceChange(int32_t deviceID);
  void FlushDeviceChange();
  void StopDeviceChange();
  int32_t WantedDeviceID() const { return deviceChangeTimer_ != 0 ? wantedDeviceID_ : m_SelectDeivceID; }
  int FindDeviceItem(int64_t tag) const;
  void ShowDeviceList();
  bool HaveTitle(const std::string& title) const;
  void Debug(const std::string& line) const;
  template <class Manager>
  bool LoadDeviceDocuments(Manager& manager, int32_t deviceID, TabDocumentKind kind,
                           bool (Manager::*load)(const std::string&), bool (Manager::*loadDefault)(const std::string&));
  template <class Manager>
  bool LoadBoth(Manager& manager, TabDocumentKind kind, const std::string& userPath, const std::string& shippedPath,
                bool (Manager::*load)(const std::string&), bool (Manager::*loadDefault)(const std::string&));
  bool LoadDocument(TabDocumentKind kind, int32_t deviceID);
  const char* RootKeyOf(TabDocumentKind kind);
  // The per-user and shipped paths of a document of the shown device.
  std::string UserDocumentPath(TabDocumentKind kind, int32_t deviceID) const;
  std::string ShippedDocumentPath(TabDocumentKind kind, int32_t deviceID) const;
  // Shows or hides the damaged-file notice of the selected tab.
  void ShowDamage();

  SettingsPlatform& platform_;
  MainWindow& window_;
  TabViewList views_;
  DocumentProblemLog documentProblems_;

  PenXmlManager m_PenXmlManager;
  BoardXmlManager m_BoardXmlManager;
  TMouseXmlManager m_TMouseManager;
  MappingXmlManager m_MappingXmlManager;
  MouseXmlManager m_MouseXmlManager;
  KeyboardXmlManager m_KeyboardXmlManager;
  FunctionSetXmlManager m_FunctionSetXmlManager;

  int m_SelectLanguageIndex = -1;
  int32_t m_SelectDeivceID = 0;
  std::unique_ptr<LanguageXml> m_LanguageXml;
  std::unique_ptr<UISet> m_UISetting;
  std::unique_ptr<DeviceManager> m_DeviceManager;

  std::vector<PopUpItem> deviceItems_;
  std::vector<PopUpItem> languageItems_;
  std::vector<TabItem> tabItems_;
  int selectedTab_ = -1;
  // Per-user documents that could not be read while the shipped one could, and why.
  std::map<TabDocumentKind, SettingsFile::Status> damaged_;
  std::vector<Notifications::ObserverId> observers_;
  Clock::TimerId deviceChangeTimer_ = 0;
  int32_t wantedDeviceID_ = 0;
};

}  // namespace settings
