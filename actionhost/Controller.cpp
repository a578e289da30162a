/*
 * Sets up the function manager and carries out the functions it receives. The constructor derives
 * the notification names and builds the windows; awakeFromNib must follow, because it creates the
 * action objects, loads the settings and registers the observers. A received function is looked up
 * in a fixed route table, which decides whether a parameter is required and whether the name is
 * shown before the action runs. Setting changes only raise a flag and start one timer, whose
 * callback rereads the files.
 */
#include "Controller.h"

#include <iterator>
#include <string>
#include <utility>

#include "ActionHostGlobals.h"
#include "FunctionCatalogue.h"
#include "FunctionParam.h"
#include "FunctionXml.h"
#include "MyFileManager.h"
#include "UIInfo.h"

namespace {

constexpr const char* kSetUIFile = "SetUI.xml";
constexpr const char* kFunctionSetFile = "FunctionSet.xml";
// A stored language ID with this value counts as no choice, just like an empty one.
constexpr std::string_view kNoLanguage = "None";

// "Company_Project_base"; the base name alone when either name is missing.
std::string MessageName(const char* baseName) {
  using namespace actionhost;
  // One name alone is not used: Company "A" with an empty Project still gives plain "Func_Action".
  if (g_Company.empty() || g_Project.empty()) return baseName;
  return g_Company + "_" + g_Project + "_" + baseName;
}

}  // namespace

Controller::Controller(ActionHostPlatform& platform)
    : platform_(platform), documentProblems_(platform.log, platform.clock) {
  using namespace actionhost;
  UIInfo names;
  names.Load(platform_.locations.UIInfoPath());
  // MessageName reads these two globals, so they are assigned before the three message names are
  // built; later, the names would come out without their prefix.
  g_Company = names.Company();
  g_Project = names.Project();
  platform_.locations.SetNames(g_Company, g_Project);
  g_FuncMsgName = MessageName("Func_Action");
  g_FuncLanguageMsg = MessageName("Func_Language_Change");
  g_FuncSetMsg = MessageName("Func_Set_Change");
  m_bShowStr = true;

  // The three windows exist before the controller wakes up, as if loaded with it.
  m_ShowWordWind = std::make_unique<OverlayWindow>(platform_.clock, platform_.functionText);
  m_ShowDPIPanel = std::make_unique<ShowDPIPanel>(platform_.clock, platform_.resolution);
  // The panel owns a BrowserFunc of its own, since m_BrowserFunc does not exist until
  // awakeFromNib. The once-only log flags inside the two are therefore separate.
  m_SmartSearchPanel = std::make_unique<SmartSearchPanel>(
      platform_.searchPanel, std::make_unique<BrowserFunc>(platform_.keys, platform_.clipboard, platform_.clock,
                                                           platform_.workspace, platform_.fileManager, platform_.log,
                                                           platform_.homeFolder));
}

Controller::~Controller() {
  // The timer callback and the observers hold a pointer to this controller, so both must be gone
  // before its members are destroyed.
  if (reloadTimer_ != 0) platform_.clock.StopTimer(reloadTimer_);
  reloadTimer_ = 0;
  for (Notifications::ObserverId id : observers_) platform_.notifications.RemoveObserver(id);
  observers_.clear();
  using namespace actionhost;
  // The names are shared by the whole process, so destroying one controller empties them for any
  // other that is still alive.
  g_Company.clear();
  g_Project.clear();
  g_FuncMsgName.clear();
  g_FuncLanguageMsg.clear();
  g_FuncSetMsg.clear();
}

void Controller::awakeFromNib() {
  // The action objects come before the observers are registered, because the route table's actions
  // use these pointers without a check.
  m_SystemFunc = std::make_unique<SystemFunc>(platform_.keys, platform_.events, platform_.workspace,
                                              platform_.systemProcess, platform_.fileManager, platform_.log,
                                              platform_.homeFolder);
  m_OfficeFunc = std::make_unique<OfficeFunc>(platform_.keys);
  m_MediaFunc = std::make_unique<MediaFunc>(platform_.events, platform_.player);
  m_BrowserFunc = std::make_unique<BrowserFunc>(platform_.keys, platform_.clipboard, platform_.clock,
                                                platform_.workspace, platform_.fileManager, platform_.log,
                                                platform_.homeFolder);
  m_PaintFunc = std::make_unique<PaintFunc>(platform_.keys);

  // The order matters: InitLanguageXml picks the language from the ID that InitUIXml has read, and
  // SetFunctionStringUI applies the text settings that InitFunctionSetXml has read.
  InitUIXml();
  InitLanguageXml();
  InitFunctionSetXml();
  SetFunctionStringUI();

  // The three handlers share one signature, so a single lambda can bind each by member pointer and
  // keep its observer id for the destructor.
  auto observe = [this](const std::string& name, void (Controller::*handler)(const PlistDict&)) {
    if (name.empty()) return;
    observers_.push_back(platform_.notifications.Observe(
        name, [this, handler](const std::string&, const PlistDict& userInfo) { (this->*handler)(userInfo); }));
  };
  observe(actionhost::g_FuncMsgName, &Controller::FilterFunction);
  observe(actionhost::g_FuncLanguageMsg, &Controller::LanguageChange);
  observe(actionhost::g_FuncSetMsg, &Controller::FunctionSetChange);
}

void Controller::InitUIXml() {
  m_UISetting = std::make_unique<UISet>();
  const std::string userPath = Locations::FileIn(platform_.locations.UserDatabaseFolder(), kSetUIFile);
  // Done before the load, so that a first start already has a file to read at the user's path.
  MyFileManager::CopyShippedIfMissing(userPath,
                                      Locations::FileIn(platform_.locations.ShippedDatabaseFolder(), kSetUIFile));
  m_UISetting->LoadXmlFile(userPath);
  documentProblems_.NotLoaded(m_UISetting->FileStatus());
}

void Controller::InitFunctionSetXml() {
  m_FunctionSetManager = std::make_unique<FunctionSetXmlManager>();
  const std::string userPath = Locations::FileIn(platform_.locations.UserDatabaseFolder(), kFunctionSetFile);
  MyFileManager::CopyShippedIfMissing(
      userPath, Locations::FileIn(platform_.locations.ShippedDatabaseFolder(), kFunctionSetFile));
  m_FunctionSetManager->LoadFunctionSetXml(userPath);
  documentProblems_.NotLoaded(m_FunctionSetManager->UserFileStatus());
}

void Controller::InitLanguageXml() {
  m_LanguageXml = std::make_unique<LanguageXml>(platform_.preferences);
  // Both loads come before ChooseLanguage, which searches their results by ID, by system language
  // or for English.
  m_LanguageXml->LaodLanguage(platform_.locations.StringFolder());
  m_LanguageXml->LoadSystemLanguage();
  ChooseLanguage();
}

// An explicitly chosen ID wins; without one the system language is tried, then English. An
// explicit ID that is not found does not fall through to the other two: the language in use simply
// stays. It runs at start and again after each language change.
void Controller::ChooseLanguage() {
  if (!m_LanguageXml) return;
  int index = -1;
  const std::string chosen = m_UISetting ? m_UISetting->GetUILanguageID() : std::string();
  if (!chosen.empty() && chosen != kNoLanguage) {
    index = m_LanguageXml->FindLanguageIndexWithID(chosen);
  } else {
    index = m_LanguageXml->FindSystemLanguageIndex();
    if (index == -1) index = m_LanguageXml->FindEnglishLanguageIndex();
  }
  if (index == -1) return;  // keep the current language
  m_LanguageXml->SetLanguageIndex(index);
}

void Controller::ReloadUIXml() {
  if (!m_UISetting) return;
  // Unlike InitUIXml, a reload does not put the shipped file in place first; it reads whatever is
  // at the user's path.
  m_UISetting->LoadXmlFile(Locations::FileIn(platform_.locations.UserDatabaseFolder(), kSetUIFile));
  documentProblems_.NotLoaded(m_UISetting->FileStatus());
}

void Controller::ReloadFunctionSetXml() {
  if (!m_FunctionSetManager) return;
  const std::string userPath = Locations::FileIn(platform_.locations.UserDatabaseFolder(), kFunctionSetFile);
  // A file that is missing at this moment leaves the settings already loaded in force, and no
  // problem is logged.
  if (!MyFileManager::FileExists(userPath)) return;
  m_FunctionSetManager->LoadFunctionSetXml(userPath);
  documentProblems_.NotLoaded(m_FunctionSetManager->UserFileStatus());
}

// Passes the loaded text settings on to where they are used: the show flag stays here for
// ShowFunctionText to test, while colour and size go to the text window. It must run again after
// every reload, or the old values stay in use.
void Controller::SetFunctionStringUI() {
  if (!m_FunctionSetManager) return;
  const FunctionSetXml& settings = m_FunctionSetManager->GetFunctionSetXml();
  m_bShowStr = settings.HaveShowStr();
  const RGBAColor color{settings.GetColorR(), settings.GetColorG(), settings.GetColorB(), settings.GetColorA()};
  m_ShowWordWind->setStrInfo(color, settings.GetStrSize());
}

void Controller::LanguageChange(const PlistDict&) {
  // Only marks the work, so the handler returns without reading a file; ReloadPending does the
  // reading.
  languagePending_ = true;
  ScheduleReload();
}

void Controller::FunctionSetChange(const PlistDict&) {
  functionSetPending_ = true;
  ScheduleReload();
}

void Controller::ScheduleReload() {
  // An id of 0 means no timer is running. Of three changes arriving before it fires, the first
  // starts the timer and the other two find the id set and leave only their flags, so each flagged
  // file is read once.
  if (reloadTimer_ == 0) reloadTimer_ = platform_.clock.StartTimer(0, false, [this] { ReloadPending(); });
}

void Controller::ReloadPending() {
  // Cleared before the files are read, so that a change arriving meanwhile can start a new timer.
  // The flags below are likewise reset before their reads, so such a change is not wiped out
  // afterwards.
  reloadTimer_ = 0;
  if (std::exchange(languagePending_, false)) {
    // The file is read first, because ChooseLanguage takes the language ID from it.
    ReloadUIXml();
    ChooseLanguage();
  }
  if (std::exchange(functionSetPending_, false)) {
    ReloadFunctionSetXml();
    SetFunctionStringUI();
  }
}

void Controller::ShowFunctionText(std::string_view key, std::string_view fallback) {
  // Turning the text off suppresses only the display; FilterFunction still runs the action.
  if (!m_ShowWordWind || !m_LanguageXml || !m_bShowStr) return;
  m_ShowWordWind->ShowStr(m_LanguageXml->GetString(key, fallback));
}

// Searches the table from the top and returns the first row whose group and name both match, or
// nullptr for a function not listed. The columns are group, name, showsText, needsParam1 and the
// action. The table is static, so the returned pointer stays valid, and its lambdas capture
// nothing, which lets them convert to the plain function pointers that Action requires.
const Controller::Route* Controller::FindRoute(const FunctionXml& function) {
  // Groups "Default", "Click" and "Scroll" have no row: they do nothing here.
  static constexpr Route kRoutes[] = {
      {"System", "PageUp", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->PageUp(); }},
      {"System", "PageDown", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->PageDown(); }},
      {"System", "Back", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->Back(); }},
      {"System", "Forward", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->Forward(); }},
      {"System", "Quit", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->Quit(); }},
      {"System", "FileNew", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->FileNew(); }},
      {"System", "FileOpen", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->FileOpen(); }},
      {"System", "MoveToTrash", true, false,
       [](Controller& c, const FunctionXml&) { c.m_SystemFunc->MoveToTrash(); }},
      {"System", "EjectImage", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->EjectImage(); }},
      {"System", "CloseWindow", true, false,
       [](Controller& c, const FunctionXml&) { c.m_SystemFunc->CloseWindow(); }},
      {"System", "CaptureScreen", true, false,
       [](Controller& c, const FunctionXml&) { c.m_SystemFunc->CaptureScreen(); }},
      {"System", "CaptureRectSection", true, false,
       [](Controller& c, const FunctionXml&) { c.m_SystemFunc->CaptureRectSection(); }},
      {"System", "BrightUp", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->BrightnessInc(); }},
      {"System", "BrightDown", true, false,
       [](Controller& c, const FunctionXml&) { c.m_SystemFunc->BrightnessDec(); }},
      {"System", "ShutDown", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->ShutDown(); }},
      {"System", "Restart", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->Restart(); }},
      {"System", "Sleep", true, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->Sleep(); }},
      {"System", "OpenItem", true, true,
       [](Controller& c, const FunctionXml& f) { c.m_SystemFunc->OpenItem(f.GetFuncParam1()); }},
      {"System", "KeyStroke", false, false,
       [](Controller& c, const FunctionXml& f) {
         // The row does not require a parameter, so an empty one gets this far too; text that
         // yields no keystroke posts nothing.
         if (auto stroke = FunctionParam::ParseKeyStroke(f.GetFuncParam1()))
           c.m_SystemFunc->Keystroke(static_cast<int>(stroke->modifierFlags), stroke->keyCode);
       }},
      {"System", "ZoomIn", false, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->ZoomIn(); }},
      {"System", "ZoomOut", false, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->ZoomOut(); }},
      {"System", "Finder", false, false, [](Controller& c, const FunctionXml&) { c.m_SystemFunc->Finder(); }},
      {"Office", "Undo", true, false, [](Controller& c, const FunctionXml&) { c.m_OfficeFunc->Undo(); }},
      {"Office", "Cut", true, false, [](Controller& c, const FunctionXml&) { c.m_OfficeFunc->Cut(); }},
      {"Office", "Copy", true, false, [](Controller& c, const FunctionXml&) { c.m_OfficeFunc->Copy(); }},
      {"Office", "Paste", true, false, [](Controller& c, const FunctionXml&) { c.m_OfficeFunc->Paste(); }},
      {"Office", "Save", true, false, [](Controller& c, const FunctionXml&) { c.m_OfficeFunc->Save(); }},
      {"Office", "Print", true, false, [](Controller& c, const FunctionXml&) { c.m_OfficeFunc->Print(); }},
      {"Media", "VolumeUp", false, false, [](Controller& c, const FunctionXml&) { c.m_MediaFunc->VolumeInc(); }},
      {"Media", "VolumeDown", false, false, [](Controller& c, const FunctionXml&) { c.m_MediaFunc->VolumeDec(); }},
      {"Media", "Mute", false, false, [](Controller& c, const FunctionXml&) { c.m_MediaFunc->Mute(); }},
      {"Media", "EjectCD", true, false, [](Controller& c, const FunctionXml&) { c.m_MediaFunc->EjectCD(); }},
      {"Media", "PreviousTrack", true, false,
       [](Controller& c, const FunctionXml&) { c.m_MediaFunc->PreviousTrack_iTunes(); }},
      {"Media", "Rewind", true, false, [](Controller& c, const FunctionXml&) { c.m_MediaFunc->Rewind_iTunes(); }},
      {"Media", "Play", true, false, [](Controller& c, const FunctionXml&) { c.m_MediaFunc->Play_iTunes(); }},
      {"Media", "Stop", true, false, [](Controller& c, const FunctionXml&) { c.m_MediaFunc->Stop_iTunes(); }},
      {"Media", "FastForward", true, false,
       [](Controller& c, const FunctionXml&) { c.m_MediaFunc->FastForward_iTunes(); }},
      {"Media", "NextTrack", true, false,
       [](Controller& c, const FunctionXml&) { c.m_MediaFunc->NextTrack_iTunes(); }},
      {"Browser", "SmartSearch", true, true, [](Controller& c, const FunctionXml& f) { c.RunSmartSearch(f); }},
      {"Browser", "AddFavorite", true, false,
       [](Controller& c, const FunctionXml&) { c.m_BrowserFunc->AddFavorite(); }},
      {"Browser", "LaunchURL", true, true,
       [](Controller& c, const FunctionXml& f) { c.m_SystemFunc->OpenItem(f.GetFuncParam1()); }},
      {"Paint", "LayerSwitchUp", true, false,
       [](Controller& c, const FunctionXml&) { c.m_PaintFunc->LayerSwitchUp(); }},
      {"Paint", "LayerSwitchDown", true, false,
       [](Controller& c, const FunctionXml&) { c.m_PaintFunc->LayerSwitchDown(); }},
      {"Paint", "BrushSizeLarge", true, false,
       [](Controller& c, const FunctionXml&) { c.m_PaintFunc->BrushSizeLarge(); }},
      {"Paint", "BrushSizeSmall", true, false,
       [](Controller& c, const FunctionXml&) { c.m_PaintFunc->BrushSizeSmall(); }},
      {"Paint", "CanvasRotationLeft", true, false,
       [](Controller& c, const FunctionXml&) { c.m_PaintFunc->RotationLeft(); }},
      {"Paint", "CanvasRotationRight", true, false,
       [](Controller& c, const FunctionXml&) { c.m_PaintFunc->RotationRight(); }},
      {"Mouse", "ShowDPI", false, true,
       [](Controller& c, const FunctionXml& f) {
         // The panel displays the value itself, which is why this row leaves showsText off.
         c.m_ShowDPIPanel->ShowDPI(FunctionParam::ShowDPIValue(f.GetFuncParam1()));
       }},
      {"Mouse", "ScrollZoomMode", false, true,
       [](Controller& c, const FunctionXml& f) {
         // Here the text names the mode taken from the parameter instead of the function, so
         // showsText is off. The action does nothing beyond this display.
         if (FunctionParam::IsZoomMode(f.GetFuncParam1()))
           c.ShowFunctionText(FunctionCatalogue::kZoomModeKey, FunctionCatalogue::kZoomModeText);
         else
           c.ShowFunctionText(FunctionCatalogue::kScrollModeKey, FunctionCatalogue::kScrollModeText);
       }},
  };
  for (const Route& route : kRoutes) {
    if (function.IsSameGroup(route.group) && function.IsSameFuncName(route.name)) return &route;
  }
  return nullptr;
}

// Splits the parameter into language and engine, then either opens the panel or searches at once.
// A parameter that cannot be parsed ends here without a search, although the function's name has
// already been shown by then.
void Controller::RunSmartSearch(const FunctionXml& function) {
  auto search = FunctionParam::ParseSmartSearch(function.GetFuncParam1());
  if (!search) return;
  const std::string language(search->language);
  const std::string engine(search->engine);
  if (search->ShowsPanel()) {
    // The panel receives its language and engine before it is toggled, so that it does not appear
    // with those of an earlier function.
    m_SmartSearchPanel->SetParam(language, engine);
    m_SmartSearchPanel->ShowOrHide();
  } else {
    m_BrowserFunc->SmartSearch(language, engine);
  }
}

// Checks the notification, finds its route, shows the name if the route asks for it and runs the
// action. Malformed user information is logged and dropped; a function without a route is dropped
// silently.
void Controller::FilterFunction(const PlistDict& userInfo) {
  // awakeFromNib creates all five action objects together, so testing this one stands for the
  // others.
  if (!m_SystemFunc) return;  // not awake yet
  auto found = userInfo.find("Function");
  const PlistValue* value = found == userInfo.end() ? nullptr : &found->second;
  if (!value || !value->IsDict()) {
    // The log tells the two cases apart: an entry of the wrong type, or no entry at all.
    platform_.log.Write(Log::Sink::System, value ? "Func_Action: \"Function\" is not a dictionary; ignored"
                                                 : "Func_Action: no \"Function\"; ignored");
    return;
  }
  FunctionXml function;
  function.SetFuncWithDic(*value->AsDict());

  const Route* route = FindRoute(function);
  if (!route) return;
  // Tested before the text is shown, so the screen does not announce a function that then does
  // nothing.
  if (route->needsParam1 && function.GetFuncParam1().empty()) return;
  if (route->showsText) {
    // Without a catalogue entry the key is empty, and the route's own name, such as "PageUp", is
    // passed as the fallback.
    const FunctionEntry* entry = FunctionCatalogue::Find(route->group, route->name);
    ShowFunctionText(entry ? entry->key : std::string_view(), route->name);
  }
  // Runs after the text has been requested, because an action can take a while: a smart search
  // waits 0.2 seconds for its copy.
  route->act(*this, function);
}
