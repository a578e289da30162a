#include "MainUIController.h"

#include <algorithm>
#include <utility>

#include "CommandBar.h"
#include "DebugXml.h"
#include "DocumentRestore.h"
#include "MyFileManager.h"
#include "SettingsGlobals.h"
#include "UIInfo.h"
#include "UIXml.h"

namespace settings {

// Tabs the controller treats apart: while the pen test is shown a resolution change stays
// there.
constexpr int kPenTestTab = TabIndex("PenTest");
static_assert(kPenTestTab != -1);

namespace {

constexpr const char* kSetUIFile = "SetUI.xml";
constexpr std::string_view kNoLanguage = "None";
constexpr const char* kNoDevice = "No Device";
constexpr const char* kUnknownDevice = "Unknown Device";

// What the agent announces, and who handles it.
struct Announcement {
  std::string_view base;
  void (MainUIController::*handler)(const PlistDict&);
};
// Both awakeFromNib and AgentAnnouncementNames walk this table, so a row added here is observed
// and listed without further changes.
constexpr Announcement kAnnouncements[] = {
    {"T_Interface_Reply_DeviceInfo", &MainUIController::GetAllDeviceInfo},
    {"T_Interface_AddDevice", &MainUIController::GetAddDevice},
    {"T_Interface_RemoveDevice", &MainUIController::GetRemoveDevice},
    {"T_Interface_Button_Push", &MainUIController::GetButtonPush},
    {"T_Interface_Mouse_DPI_Change", &MainUIController::GetMouseDPIChange},
};

// A device ID, button index and type: what every push names.
struct Push {
  int32_t deviceID = 0;
  int32_t index = 0;
  std::string type;
};
// Reading stops at the first field that fails, which can leave push partly filled; use it only
// after true.
bool ReadPush(const PlistDict& userInfo, Push& push) {
  return plist::ReadInt(userInfo, "DeviceID", push.deviceID) && plist::ReadInt(userInfo, "Index", push.index) &&
         plist::ReadString(userInfo, "Type", push.type);
}

}  // namespace

MainUIController::MainUIController(SettingsPlatform& platform, MainWindow& window, const TabViewList& views)
    : platform_(platform), window_(window), views_(views), documentProblems_(platform.log, platform.clock) {
  g_bDebug = false;
  UIInfo names;
  names.Load(platform_.locations.UIInfoPath());
  g_Company = names.Company();
  g_Project = names.Project();
  g_PreMainWord = g_Company + "_" + g_Project;
  platform_.locations.SetNames(g_Company, g_Project);
  CheckDebug();
}

// The timer and the observers hold callbacks that capture this, so they are stopped and removed
// before the object goes. The global names and the debug flag are reset, as they were set for this
// controller.
MainUIController::~MainUIController() {
  StopDeviceChange();
  for (Notifications::ObserverId id : observers_) platform_.notifications.RemoveObserver(id);
  observers_.clear();
  g_Company.clear();
  g_Project.clear();
  g_PreMainWord.clear();
  g_bDebug = false;
}

// Only turns debugging on, when the file exists and its level is above 0; the constructor has
// already turned it off.
void MainUIController::CheckDebug() {
  const std::string path = platform_.locations.DebugPath();
  if (!MyFileManager::FileExists(MyFileManager::ExpandTilde(path))) return;
  DebugXml debug;
  debug.Load(path);
  if (debug.GetUIDebugLevel() > 0) g_bDebug = true;
}

// The order matters: InitAllParam creates the device manager and language table that the handlers
// use, the observers come next, and the request goes out last so that its reply finds them
// registered.
void MainUIController::awakeFromNib() {
  InitAllParam();
  for (const Announcement& announcement : kAnnouncements) {
    auto handler = announcement.handler;
    observers_.push_back(platform_.notifications.Observe(
        NotificationName(announcement.base),
        [this, handler](const std::string&, const PlistDict& info) { (this->*handler)(info); }));
  }
  platform_.notifications.Post(NotificationName("T_NivoCenter_GetAllDevices"), {});
}

std::vector<std::string> MainUIController::AgentAnnouncementNames() const {
  std::vector<std::string> names;
  for (const Announcement& announcement : kAnnouncements) names.push_back(NotificationName(announcement.base));
  return names;
}

// Several requests before the timer fires give one change: for 5 and then 7, only DeviceChange(7)
// runs, because the waiting timer reads wantedDeviceID_ when it fires.
void MainUIController::RequestDeviceChange(int32_t deviceID) {
  wantedDeviceID_ = deviceID;
  if (deviceChangeTimer_ != 0) return;
  deviceChangeTimer_ = platform_.clock.StartTimer(0, false, [this] {
    // Cleared first, so that StopDeviceChange, called inside DeviceChange, does not stop a timer
    // that has already fired.
    deviceChangeTimer_ = 0;
    DeviceChange(wantedDeviceID_);
  });
}

// Runs a waiting change at once; DeviceChange stops the timer itself, so the change is not
// repeated later.
void MainUIController::FlushDeviceChange() {
  if (deviceChangeTimer_ != 0) DeviceChange(wantedDeviceID_);
}

void MainUIController::StopDeviceChange() {
  if (deviceChangeTimer_ != 0) platform_.clock.StopTimer(deviceChangeTimer_);
  deviceChangeTimer_ = 0;
}

// InitAllXml must precede InitLanguage, which reads the stored language from m_UISetting. The
// selected device is 0 by then, so the language change made there finds no description and touches
// no device tab. The function set belongs to no device and is therefore loaded here, while
// DeviceChange loads the others.
void MainUIController::InitAllParam() {
  m_SelectLanguageIndex = -1;
  m_DeviceManager = std::make_unique<DeviceManager>(platform_.locations);
  m_SelectDeivceID = 0;
  InitAllXml();
  InitLanguage();
  InitDeviceUI();
  LoadFunctionXmlManager();
}

// The first run copies the shipped file into the user's folder, so the load that follows has a
// file to read. The load status goes to documentProblems_, and start-up continues with whatever
// m_UISetting then holds.
void MainUIController::InitAllXml() {
  const std::string userPath = Locations::FileIn(platform_.locations.UserDatabaseFolder(), kSetUIFile);
  MyFileManager::CopyShippedIfMissing(userPath,
                                      Locations::FileIn(platform_.locations.ShippedDatabaseFolder(), kSetUIFile));
  m_UISetting = std::make_unique<UISet>();
  m_UISetting->LoadXmlFile(userPath);
  documentProblems_.NotLoaded(m_UISetting->FileStatus());
}

// Fills the language pop-up, chooses the starting language and applies it. The tag of an entry is
// the index in the language array, not the position in the pop-up; the two part ways as soon as a
// nameless language is skipped.
void MainUIController::InitLanguage() {
  m_LanguageXml = std::make_unique<LanguageXml>(platform_.preferences);
  m_LanguageXml->LaodLanguage(platform_.locations.StringFolder());
  m_LanguageXml->LoadSystemLanguage();

  languageItems_.clear();
  const std::vector<LanguageInfo>& languages = m_LanguageXml->GetLanguageInfoArray();
  for (size_t i = 0; i < languages.size(); ++i) {
    const std::string& name = languages[i].GetLanguageName();
    if (name.empty()) continue;
    const bool taken = std::any_of(languageItems_.begin(), languageItems_.end(),
                                   [&name](const PopUpItem& item) { return item.title == name; });
    // A repeated name gets its array index so that the entries can be told apart: "Deutsch" at 1
    // and again at 4 become "Deutsch" and "Deutsch 4".
    languageItems_.push_back({taken ? name + " " + std::to_string(i) : name, static_cast<int64_t>(i)});
  }
  if (languages.empty()) languageItems_.push_back({"English", 0});

  int index = -1;
  const std::string& chosen = m_UISetting ? m_UISetting->GetUILanguageID() : std::string();
  // A stored ID decides by itself. With nothing stored, or "None", the system's language is taken,
  // and English when the system's is not in the table.
  if (!chosen.empty() && chosen != kNoLanguage) {
    index = m_LanguageXml->FindLanguageIndexWithID(chosen);
  } else {
    index = m_LanguageXml->FindSystemLanguageIndex();
    if (index == -1) index = m_LanguageXml->FindEnglishLanguageIndex();
  }
  m_SelectLanguageIndex = index;
  Debug("language index " + std::to_string(index));
  // The tag is searched because the window needs a position: if language 0 has no name, language 2
  // is at position 1. It stays -1 when no entry has the tag.
  int selected = -1;
  for (size_t i = 0; i < languageItems_.size(); ++i)
    if (languageItems_[i].tag == index) selected = static_cast<int>(i);
  window_.ShowLanguageList(languageItems_, selected);
  LanguageChange();
}

void MainUIController::LanguageChange() {
  LanguageXml& language = *m_LanguageXml;
  language.SetLanguageIndex(m_SelectLanguageIndex);
  window_.ShowCaptions(language.GetString("MAIN_VIEW_DEVICE", "Device"),
                       language.GetString("MAIN_VIEW_LANGUAGE", "Language"));
  // A tab without a document shows the language at once; the others keep it and refresh
  // their lists only while the device has them.
  for (int tab = 0; tab < kTabCount; ++tab) {
    if (kSettingsTabs[tab].document == TabDocumentKind::None)
      ViewAt(tab).LanguageChange(language);
    else
      ViewAt(tab).SetLanguage(language);
  }
  if (ShownDescription())
    for (int tab = 0; tab < kTabCount; ++tab)
      if (kSettingsTabs[tab].document != TabDocumentKind::None && ShownDeviceHasTab(tab))
        ViewAt(tab).LanguageChange(language);
}

void MainUIController::OnLanguageListUIChange(int64_t tag) {
  if (tag == m_SelectLanguageIndex) return;
  m_SelectLanguageIndex = static_cast<int>(tag);
  LanguageChange();
  const LanguageInfo* selected = m_LanguageXml->GetLanguageInfoBySelect();
  if (m_UISetting && selected) {
    m_UISetting->SetUILangaugeID(selected->GetLanguageID());
    const std::string userPath = Locations::FileIn(platform_.locations.UserDatabaseFolder(), kSetUIFile);
    MyFileManager::CreateDirectoryRecursive(MyFileManager::ExpandTilde(platform_.locations.UserDatabaseFolder()));
    if (m_UISetting->SaveXmlFile(userPath)) {
      window_.ShowStatus("", false);
      platform_.notifications.Post(NotificationName("Func_Language_Change"), {});
    } else {
      window_.ShowStatus(
          m_LanguageXml->GetString("MAIN_VIEW_LANGUAGE_SAVE_FAILED", "The language choice could not be saved."), true);
    }
  }
  DeviceChange(m_SelectDeivceID);
}

// Choosing the device already shown must not reload its documents or move the window back to the
// first tab.
void MainUIController::OnDeviceListUIChange(int64_t tag) {
  if (tag != m_SelectDeivceID) DeviceChange(static_cast<int32_t>(tag));
}

void MainUIController::OnTabSelected(std::string_view identifier) {
  for (size_t i = 0; i < tabItems_.size(); ++i)
    if (tabItems_[i].identifier == identifier) SelectTab(static_cast<int>(i));
}

// Replaces the device list with the reply. The device in view stays if it is still listed;
// otherwise the last entry is requested, or 0 for an empty list. With device 5 shown and a reply
// of 3 and 8, the request is for 8.
void MainUIController::GetAllDeviceInfo(const PlistDict& userInfo) {
  const PlistArray* array = plist::ArrayAt(userInfo, "DeviceArray");
  if (!array) return;
  // Every reply is the whole list, whoever asked for it.
  std::vector<int32_t> ids;
  for (const PlistValue& value : *array) {
    // Zero entries are dropped because 0 stands for no device; they do not count towards
    // kMaxDevices, as only accepted IDs are in the vector.
    if (ids.size() == kMaxDevices) break;
    if (value.IsNumber() && value.IntValue() != 0) ids.push_back(static_cast<int32_t>(value.IntValue()));
  }
  Debug("device list: " + std::to_string(ids.size()) + " device(s)");
  const int32_t shown = WantedDeviceID();
  // The manager takes the list first, since AddDeviceItem asks it for each device's description to
  // form the title.
  m_DeviceManager->SetDeviceList(ids);
  deviceItems_.clear();
  for (int32_t id : ids) AddDeviceItem(id);
  if (shown != 0 && m_DeviceManager->HaveDevice(shown)) {
    // A waiting change will draw the list itself, so it is drawn here only when none is waiting.
    if (deviceChangeTimer_ == 0) ShowDeviceList();
    return;
  }
  RequestDeviceChange(deviceItems_.empty() ? 0 : static_cast<int32_t>(deviceItems_.back().tag));
}

// A new device is listed and then requested as the shown one. A missing ID, an ID of 0 or a full
// list leaves everything as it was.
void MainUIController::GetAddDevice(const PlistDict& userInfo) {
  int32_t id = 0;
  if (!plist::ReadInt(userInfo, "DeviceID", id)) return;
  if (id == 0) return;
  if (m_DeviceManager->GetNumDevice() >= kMaxDevices) {
    Debug("add device " + std::to_string(id) + ": the list is full; ignored");
    return;
  }
  Debug("add device " + std::to_string(id));
  // With no devices the pop-up holds the single "No Device" entry, which has to go before the
  // first real one is added.
  if (m_DeviceManager->GetNumDevice() == 0) deviceItems_.clear();
  m_DeviceManager->AddDevice(id);
  AddDeviceItem(id);
  RequestDeviceChange(id);
}

// Drops the device from the manager and the pop-up, then requests the last entry left, whichever
// device was removed. When none is left, 0 is requested and the window falls back to "No Device".
void MainUIController::GetRemoveDevice(const PlistDict& userInfo) {
  int32_t id = 0;
  if (!plist::ReadInt(userInfo, "DeviceID", id)) return;
  // Like a push, a removal of a device that is not listed would only reload another one.
  if (!m_DeviceManager->HaveDevice(id)) return;
  Debug("remove device " + std::to_string(id));
  m_DeviceManager->RemoveLastDevice(id);
  if (m_DeviceManager->GetNumDevice() > 0) {
    const int item = FindDeviceItem(id);
    if (item != -1) deviceItems_.erase(deviceItems_.begin() + item);
    RequestDeviceChange(deviceItems_.empty() ? 0 : static_cast<int32_t>(deviceItems_.back().tag));
    return;
  }
  deviceItems_.clear();
  RequestDeviceChange(0);
}

// Brings the window to the pushed button: the right device first, then the tab for the button's
// type, and finally the view, which gets the index and type. The order matters, because changing
// the device rebuilds the tabs and selects the first one. Types without a tab, or with a tab this
// device lacks, end here.
void MainUIController::GetButtonPush(const PlistDict& userInfo) {
  Push push;
  if (!ReadPush(userInfo, push)) return;
  // The push acts on what the window shows after the announcements before it.
  FlushDeviceChange();
  // Anyone on the bus can send one: only attached devices count.
  if (!m_DeviceManager->HaveDevice(push.deviceID)) {
    Debug("ButtonPush for a device that is not attached: ignored");
    return;
  }
  Debug("ButtonPush " + std::to_string(push.index) + " " + push.type);
  if (push.deviceID != m_SelectDeivceID) DeviceChange(push.deviceID);
  const int tab = TabForButtonType(push.type);
  if (tab == -1 || !ShownDeviceHasTab(tab)) return;
  SelectTabWithIdentifier(kSettingsTabs[tab].identifier);
  ViewAt(tab).ButtonPush(push.index, push.type);
}

void MainUIController::GetMouseDPIChange(const PlistDict& userInfo) {
  Push push;
  if (!ReadPush(userInfo, push)) return;
  FlushDeviceChange();
  if (!m_DeviceManager->HaveDevice(push.deviceID)) {
    Debug("dpi ButtonPush for a device that is not attached: ignored");
    return;
  }
  Debug("dpi ButtonPush " + std::to_string(push.index) + " " + push.type);
  int32_t value = 0;
  plist::ReadInt(userInfo, "Value", value);
  if (push.deviceID != m_SelectDeivceID) DeviceChange(push.deviceID);
  if (GetSelectedTabIdentifier() == kSettingsTabs[kPenTestTab].identifier) return;
  if (push.type != "MouseDPIButton") return;
  const int tab = TabForButtonType(push.type);
  if (tab == -1 || !ShownDeviceHasTab(tab)) return;
  SelectTabWithIdentifier(kSettingsTabs[tab].identifier);
  ViewAt(tab).DPIPush(push.index, push.type, value);
}

void MainUIController::DeviceChange(int32_t deviceID) {
  // Whatever change was waiting, this one is newer.
  StopDeviceChange();
  m_SelectDeivceID = deviceID;
  if (deviceID == 0) deviceItems_ = {{kNoDevice, 0}};
  ShowDeviceList();
  LoadTabView(deviceID);
  SelectTab(0);

  LoadPenFuncXml(deviceID);
  LoadBoardFuncXml(deviceID);
  LoadTMouseFuncXml(deviceID);
  LoadMappingXmlManager(deviceID);
  LoadMouseXmlManager(deviceID);
  LoadKeyboardXmlManager(deviceID);

  ShowDamage();
  const UIXml* description = ShownDescription();
  for (int tab = 0; tab < kTabCount; ++tab)
    if (kSettingsTabs[tab].document == TabDocumentKind::None) ViewAt(tab).DeviceChange(deviceID, description, {});
  if (!description) return;
  for (int tab = 0; tab < kTabCount; ++tab) {
    const TabDocumentKind kind = kSettingsTabs[tab].document;
    if (kind != TabDocumentKind::None && ShownDeviceHasTab(tab))
      ViewAt(tab).DeviceChange(deviceID, description, DocumentAt(kind));
  }
}

void MainUIController::LoadTabView(int32_t deviceID) {
  tabItems_.clear();
  selectedTab_ = -1;
  const LanguageXml& language = *m_LanguageXml;
  auto add = [&](int tab) {
    const SettingsTab& entry = kSettingsTabs[tab];
    // A view is shown by one tab only.
    for (const TabItem& item : tabItems_)
      if (item.identifier == entry.identifier) return;
    tabItems_.push_back({std::string(entry.identifier), language.GetString(entry.captionKey, entry.englishCaption)});
  };
  if (const UIXml* description = deviceID != 0 ? m_DeviceManager->GetFirstDeviceUIXml(deviceID) : nullptr) {
    const UIMenuXml& menu = description->GetUIMenu();
    for (int i = 0; i < menu.GetMenuCount(); ++i) {
      const int tab = TabIndex(menu.GetMenuAtIndex(i));
      if (tab != -1) add(tab);
    }
  }
  // A device without a usable description still has its About tab.
  if (tabItems_.empty()) add(TabIndex("About"));
  window_.ShowTabs(tabItems_);
}

// Empty when nothing is selected or the position lies outside the current list; FindTab then has
// no tab to match.
std::string MainUIController::GetSelectedTabIdentifier() const {
  if (selectedTab_ < 0 || selectedTab_ >= static_cast<int>(tabItems_.size())) return {};
  return tabItems_[selectedTab_].identifier;
}

void MainUIController::SelectTab(int position) {
  if (position < 0 || position >= static_cast<int>(tabItems_.size()) || position == selectedTab_) return;
  const std::string& identifier = tabItems_[position].identifier;
  const int tab = TabIndex(identifier);
  Debug("will tabe view change " + identifier);
  if (tab != -1) ViewAt(tab).BeUnActive();
  selectedTab_ = position;
  window_.ShowSelectedTab(position);
  Debug("tabe view change " + identifier);
  if (tab != -1) ViewAt(tab).BeActive();
  ShowDamage();
}

void MainUIController::SelectTabWithIdentifier(std::string_view identifier) { OnTabSelected(identifier); }

// Asked anew each time instead of being stored, so it follows the selected device; null for device
// 0.
const UIXml* MainUIController::ShownDescription() const {
  return m_SelectDeivceID != 0 ? m_DeviceManager->GetFirstDeviceUIXml(m_SelectDeivceID) : nullptr;
}

bool MainUIController::ShownDeviceHasTab(int tab) const {
  const UIXml* description = ShownDescription();
  return description && description->GetUIMenu().HaveMenu(kSettingsTabs[tab].identifier);
}

template <class Visit>
auto MainUIController::VisitDocument(TabDocumentKind kind, Visit&& visit) {
  using Result = decltype(visit(m_PenXmlManager, &PenXmlManager::LoadPenXml, &PenXmlManager::LoadDefaultPenXml));
  switch (kind) {
    case TabDocumentKind::Pen:
      return visit(m_PenXmlManager, &PenXmlManager::LoadPenXml, &PenXmlManager::LoadDefaultPenXml);
    case TabDocumentKind::Board:
      return visit(m_BoardXmlManager, &BoardXmlManager::LoadBoardXml, &BoardXmlManager::LoadDefaultBoardXml);
    case TabDocumentKind::TMouse:
      return visit(m_TMouseManager, &TMouseXmlManager::LoadTMouseXml, &TMouseXmlManager::LoadDefaultTMouseXml);
    case TabDocumentKind::Mapping:
      return visit(m_MappingXmlManager, &MappingXmlManager::LoadMappingXml, &MappingXmlManager::LoadDefaultMappingXml);
    case TabDocumentKind::Mouse:
      return visit(m_MouseXmlManager, &MouseXmlManager::LoadMouseXml, &MouseXmlManager::LoadDefaultMouseXml);
    case TabDocumentKind::Keyboard:
      return visit(m_KeyboardXmlManager, &KeyboardXmlManager::LoadKeyboardXml,
                   &KeyboardXmlManager::LoadDefaultKeyboardXml);
    case TabDocumentKind::FunctionSet:
      return visit(m_FunctionSetXmlManager, &FunctionSetXmlManager::LoadFunctionSetXml,
                   &FunctionSetXmlManager::LoadDefaultFunctionSetXml);
    case TabDocumentKind::None:
      break;
  }
  return Result{};
}

TabDocument MainUIController::DocumentAt(TabDocumentKind kind) {
  return VisitDocument(kind, [](auto& manager, auto, auto) { return TabDocument(&manager); });
}

bool MainUIController::HaveTitle(const std::string& title) const {
  return std::any_of(deviceItems_.begin(), deviceItems_.end(),
                     [&title](const PopUpItem& item) { return item.title == title; });
}

// Keeps titles distinct by adding the ID when the plain one is taken: a second "Pad" with ID 7
// becomes "Pad 7". A device without a description or a name is listed as "Unknown Device", and a
// further one carries its ID as well.
void MainUIController::AddDeviceItem(int32_t deviceID) {
  const UIXml* description = m_DeviceManager->GetFirstDeviceUIXml(deviceID);
  const std::string name = description ? description->GetDeviceName() : std::string();
  std::string title;
  if (!name.empty())
    title = HaveTitle(name) ? name + " " + std::to_string(deviceID) : name;
  else
    title = HaveTitle(kUnknownDevice) ? "Unknow Device " + std::to_string(deviceID) : kUnknownDevice;
  deviceItems_.push_back({std::move(title), deviceID});
}

int MainUIController::FindDeviceItem(int64_t tag) const {
  for (size_t i = 0; i < deviceItems_.size(); ++i)
    if (deviceItems_[i].tag == tag) return static_cast<int>(i);
  return -1;
}

// The selected position is -1 when the shown device is not in the list, which happens while a
// change is still waiting. The text below is built only for the debug log.
void MainUIController::ShowDeviceList() {
  const int selected = FindDeviceItem(m_SelectDeivceID);
  window_.ShowDeviceList(deviceItems_, selected);
  if (!g_bDebug) return;
  std::string line = "device pop-up:";
  for (size_t i = 0; i < deviceItems_.size(); ++i)
    line += (static_cast<int>(i) == selected ? " [" : " ") + deviceItems_[i].title + " (" +
            std::to_string(deviceItems_[i].tag) + ")" + (static_cast<int>(i) == selected ? "]" : "");
  Debug(line);
}

void MainUIController::Debug(const std::string& line) const {
  if (g_bDebug) platform_.log.Write(Log::Sink::System, line);
}

// Loads the user's document and the shipped one into one manager. True needs both; on failure the
// manager is emptied, so no half-loaded pair reaches a view. The manager types share no base here,
// so the load methods come in as member pointers. The damage entry is erased first, which lets a
// successful reload withdraw the offer to restore.
template <class Manager>
bool MainUIController::LoadBoth(Manager& manager, TabDocumentKind kind, const std::string& userPath,
                                const std::string& shippedPath, bool (Manager::*load)(const std::string&),
                                bool (Manager::*loadDefault)(const std::string&)) {
  manager = Manager();
  damaged_.erase(kind);
  // First use copies the shipped file; then the working and the default loads.
  MyFileManager::CopyShippedIfMissing(userPath, shippedPath);
  const bool user = (manager.*load)(userPath);
  // Loaded even when the user's file failed, because the outcome decides whether a restore can be
  // offered: without a readable shipped file there is nothing to put in its place.
  const bool shipped = (manager.*loadDefault)(shippedPath);
  if (user && shipped) return true;
  // The user's file is the one at fault: the window offers to put the shipped one in its place.
  if (!user && shipped) damaged_[kind] = manager.UserFileStatus();
  // Both statuses have to be read before the manager is replaced below, which discards them.
  documentProblems_.NotLoaded(manager.UserFileStatus());
  documentProblems_.NotLoaded(manager.DefaultFileStatus());
  // Empty documents and no paths: the tab shows nothing and a save writes nothing.
  manager = Manager();
  return false;
}

template <class Manager>
bool MainUIController::LoadDeviceDocuments(Manager& manager, int32_t deviceID, TabDocumentKind kind,
                                           bool (Manager::*load)(const std::string&),
                                           bool (Manager::*loadDefault)(const std::string&)) {
  // The function settings are the user's own, not a device's.
  if (deviceID == 0 && kind != TabDocumentKind::FunctionSet) {
    manager = Manager();
    damaged_.erase(kind);
    return false;
  }
  return LoadBoth(manager, kind, UserDocumentPath(kind, deviceID), ShippedDocumentPath(kind, deviceID), load,
                  loadDefault);
}

std::string MainUIController::UserDocumentPath(TabDocumentKind kind, int32_t deviceID) const {
  const std::string folder = kind == TabDocumentKind::FunctionSet ? platform_.locations.UserDatabaseFolder()
                                                                  : platform_.locations.UserDeviceFolder(deviceID);
  return Locations::FileIn(folder, std::string(DocumentFileOf(kind)));
}

std::string MainUIController::ShippedDocumentPath(TabDocumentKind kind, int32_t deviceID) const {
  const std::string name(DocumentFileOf(kind));
  if (kind == TabDocumentKind::FunctionSet) return Locations::FileIn(platform_.locations.ShippedDatabaseFolder(), name);
  const std::string shipped = Locations::FileIn(platform_.locations.ShippedDeviceFolder(deviceID), name);
  // A tablet the kernel drives has generated defaults instead.
  const std::string generated = Locations::FileIn(platform_.locations.GeneratedDefaultFolder(deviceID), name);
  if (!MyFileManager::FileExists(shipped) && MyFileManager::FileExists(generated)) return generated;
  return shipped;
}

bool MainUIController::LoadPenFuncXml(int32_t deviceID) { return LoadDocument(TabDocumentKind::Pen, deviceID); }

bool MainUIController::LoadBoardFuncXml(int32_t deviceID) { return LoadDocument(TabDocumentKind::Board, deviceID); }

bool MainUIController::LoadTMouseFuncXml(int32_t deviceID) { return LoadDocument(TabDocumentKind::TMouse, deviceID); }

bool MainUIController::LoadMappingXmlManager(int32_t deviceID) {
  return LoadDocument(TabDocumentKind::Mapping, deviceID);
}

bool MainUIController::LoadMouseXmlManager(int32_t deviceID) { return LoadDocument(TabDocumentKind::Mouse, deviceID); }

bool MainUIController::LoadKeyboardXmlManager(int32_t deviceID) {
  return LoadDocument(TabDocumentKind::Keyboard, deviceID);
}

bool MainUIController::LoadFunctionXmlManager() { return LoadDocument(TabDocumentKind::FunctionSet, 0); }

const char* MainUIController::RootKeyOf(TabDocumentKind kind) {
  const char* key = VisitDocument(kind, [](auto& manager, auto, auto) { return manager.RootKey(); });
  return key ? key : "";
}

bool MainUIController::LoadDocument(TabDocumentKind kind, int32_t deviceID) {
  return VisitDocument(kind, [&](auto& manager, auto load, auto loadDefault) {
    return LoadDeviceDocuments(manager, deviceID, kind, load, loadDefault);
  });
}

void MainUIController::ShowDamage() {
  const int tab = TabIndex(GetSelectedTabIdentifier());
  const auto damaged = tab == -1 ? damaged_.end() : damaged_.find(kSettingsTabs[tab].document);
  if (damaged == damaged_.end()) {
    window_.ShowDamagedDocument({}, {});
    return;
  }
  const LanguageXml& language = *m_LanguageXml;
  window_.ShowDamagedDocument(language.GetString("MAIN_VIEW_DAMAGED_FILE", "Your settings file could not be read:") +
                                  " " + damaged->second.Describe() + ".",
                              language.GetString("MAIN_VIEW_RESTORE_SHIPPED", "Restore Shipped Settings"));
}

bool MainUIController::HasUnsavedChanges() {
  for (const TabItem& item : tabItems_) {
    const int tab = TabIndex(item.identifier);
    CommandBar* commands = tab == -1 ? nullptr : ViewAt(tab).Commands();
    if (commands && commands->HasUnsavedChanges()) return true;
  }
  return false;
}

bool MainUIController::SaveBeforeClosing() {
  bool saved = true;
  for (const TabItem& item : tabItems_) {
    const int tab = TabIndex(item.identifier);
    CommandBar* commands = tab == -1 ? nullptr : ViewAt(tab).Commands();
    if (commands && !commands->SaveBeforeClosing()) {
      saved = false;
      SelectTab(static_cast<int>(&item - tabItems_.data()));
    }
  }
  return saved;
}

std::string MainUIController::CloseQuestion() const {
  return m_LanguageXml->GetString("MAIN_VIEW_UNSAVED_CHANGES", "Apply the changes before closing?");
}

void MainUIController::OnRestoreShipped() {
  const int tab = TabIndex(GetSelectedTabIdentifier());
  if (tab == -1) return;
  const TabDocumentKind kind = kSettingsTabs[tab].document;
  if (!damaged_.contains(kind)) return;
  const DocumentRestore::Result result = DocumentRestore::Restore(
      UserDocumentPath(kind, m_SelectDeivceID), ShippedDocumentPath(kind, m_SelectDeivceID), RootKeyOf(kind));
  const LanguageXml& language = *m_LanguageXml;
  if (!result.restored) {
    window_.ShowStatus(language.GetString("MAIN_VIEW_RESTORE_FAILED", "The shipped settings could not be restored:") +
                           " " + result.status.Describe() + ".",
                       true);
    return;
  }
  LoadDocument(kind, m_SelectDeivceID);
  if (const UIXml* description = ShownDescription())
    for (int other = 0; other < kTabCount; ++other)
      if (kSettingsTabs[other].document == kind && ShownDeviceHasTab(other))
        ViewAt(other).DeviceChange(m_SelectDeivceID, description, DocumentAt(kind));
  ShowDamage();
  // The agent hears of it as after Apply.
  if (kind == TabDocumentKind::FunctionSet)
    platform_.notifications.Post(NotificationName("Func_Set_Change"), {});
  else
    PostSetDevice(platform_.notifications, m_SelectDeivceID);
  std::string kept = result.keptAs.empty()
                         ? std::string()
                         : " " + language.GetString("MAIN_VIEW_DAMAGED_KEPT", "The damaged file was kept as") + " " +
                               result.keptAs + ".";
  window_.ShowStatus(language.GetString("MAIN_VIEW_RESTORED", "The shipped settings were restored.") + kept, false);
}

}  // namespace settings
