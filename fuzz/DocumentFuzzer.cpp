// Property-list bytes into the loading path of every settings document. The first byte
// chooses the document; the rest is the file's text. A document that loads is read through
// its accessors and saved; reloading and saving again must settle on one text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BoardXmlManager.h"
#include "CMapping.h"
#include "DebugXml.h"
#include "DeviceXmlManager.h"
#include "FakeDisplays.h"
#include "FakePreferences.h"
#include "FunctionCatalogue.h"
#include "FunctionParam.h"
#include "FunctionSetXmlManager.h"
#include "KeyboardXmlManager.h"
#include "LanguageXml.h"
#include "MappingXmlManager.h"
#include "MouseXmlManager.h"
#include "PenXmlManager.h"
#include "TMouseXmlManager.h"
#include "TestFolder.h"
#include "UIInfo.h"
#include "UISet.h"

namespace {

TestFolder& Scratch() {
  static TestFolder folder;
  return folder;
}

std::string Write(const std::string& name, std::string_view text) {
  return Scratch().Write(name, std::string(text));
}

[[noreturn]] void Fail(const char* what, const std::string& first, const std::string& second) {
  std::fprintf(stderr, "%s\n--- first save ---\n%s\n--- second save ---\n%s\n", what, first.c_str(), second.c_str());
  std::abort();
}

// The function parameter parsers read whatever the settings application wrote.
void ReadFunction(const FunctionXml& f) {
  FunctionCatalogue::Find(f.GetFuncGroup(), f.GetFuncName());
  const std::string& p = f.GetFuncParam1();
  FunctionParam::ClickModifierMask(p);
  FunctionParam::ParseKeyStroke(p);
  FunctionParam::ParseSmartSearch(p);
  FunctionParam::ParseHardwareKeyStroke(p);
  FunctionParam::ShowDPISteps(p);
  FunctionParam::ShowDPIValue(p);
  for (int i = -1; i <= FunctionParam::PartCount(p); ++i) FunctionParam::PartAt(p, i);
}

template <class Doc>
void ReadProfiles(const Doc& doc) {
  for (int32_t i = -1; i <= doc.GetProfileNumber(); ++i) {
    doc.GetProfileNaem(i);
    const ProfileXml* profile = doc.GetProfileWithIndex(i);
    if (!profile) continue;
    doc.GetProfileWithApp(profile->GetAppIdentifier(), profile->GetAppFileType());
    for (int32_t b = -1; b <= profile->GetButtonCount(); ++b) {
      const ButtonXml* button = profile->GetButtonAtIndex(b);
      if (!button) continue;
      profile->GetButton(button->GetButtonIndex(), button->GetButtonType());
      ReadFunction(button->GetFunctionXml());
    }
  }
  doc.GetGlobalProfile();
  doc.GetTCompanyProfile();
  doc.GetProfileWithApp("com.example.sketch", 0);
}

void ReadDocument(PenXml& doc) {
  ReadProfiles(doc);
  doc.GetPenDic();
}
void ReadDocument(TMouseXml& doc) {
  ReadProfiles(doc);
  doc.GetTMouseDic();
}
void ReadDocument(MouseXml& doc) {
  ReadProfiles(doc);
  doc.GetMouseDic();
}
void ReadDocument(KeyboardXml& doc) {
  ReadProfiles(doc);
  doc.GetKeyboardDic();
}
void ReadDocument(FunctionSetXml& doc) { doc.GetFunctionSetDic(); }

void ReadDocument(BoardXml& doc) {
  ReadProfiles(doc);
  const int32_t flags[4] = {1, 0, 1, 1};
  for (int32_t k = -1; k <= doc.GetScrollTypeCount(); ++k) {
    const ScrollTypeXml* scroll = doc.GetScrollTypeArrayXml().GetScrollTypeAtIndex(k);
    if (!scroll) continue;
    scroll->DataChange(doc.GetRawDataType(), flags, 4);
    doc.GetScrollTypeArrayXml().GetScrollTypeAtIndex(k)->GetDic();
  }
  TouchScrollArray& touch = doc.GetTouchScrollArray();
  for (int32_t b = -1; b < 20; ++b) {
    touch.GetTouchScrollModel(b);
    touch.GetTouchScrollIndex(b);
    touch.GetTouchScrollProfileNumber(b);
  }
  for (int32_t i = -1; i <= touch.GetTouchScrollCount(); ++i) touch.GetTouchScrollXml(i);
  const SoftButtonBarArrayXml& bars = doc.GetSoftButtonBarArrayXml();
  for (int32_t i = -1; i <= bars.SoftButtonCount(); ++i) {
    const SoftButtonBarPositionXml* bar = bars.GetSoftButtonBarXmlAtIndex(i);
    if (!bar) continue;
    bar->InRegion(100, 100);
    bar->GetSoftButtonIndex();
  }
  for (int32_t n = -1; n <= 5; ++n) doc.GetScrollAdjust().GetScrollAdjustData(n);
  doc.GetBoardDic();
}

void ReadDocument(MappingXml& doc) {
  // The agent's mapper takes the document as the attach path hands it over.
  static FakeDisplays displays;
  CMapping mapping(displays);
  mapping.ComputeScreenParameter();
  auto given = [](const std::string& s) { return s.empty() ? std::nullopt : std::optional<std::string>(s); };
  mapping.SetScreenParam(given(doc.GetScreenAreaMode()), doc.GetScreenMonitorIndex());
  mapping.SetTabletParam(given(doc.GetTabletAreaMode()), given(doc.GetTabletDirectionMode()), doc.GetTabletSize());
  mapping.SetScreenRegion(doc.GetScreenRegionRect());
  mapping.SetTabletRegion(doc.GetTabletRegionRect());
  mapping.SetBoardTypeParam(given(doc.GetBoardType()), doc.GetBoardModulatMask(), doc.GetModulatLeftSide(),
                            doc.GetModulatRightSide(), doc.GetModulatTopSide(), doc.GetModulatBottomSide());
  mapping.CheckScreenRegion();
  mapping.ComputeParameter();
  CGPointF screen;
  for (float x : {0.f, 1000.f, 5000.f, -1.f})
    for (float y : {0.f, 800.f, 4000.f}) mapping.GetScreenMappingPoint(CGPointF{x, y}, screen);
  doc.GetMappingDic();
}

// Load through the manager, read, save; the save must load again. A save may tidy a document
// once (a board without profiles gains an empty list and its other parts are read from then
// on), so from the second save on, loading and saving must change nothing.
template <class Manager, class Doc>
void RoundTrip(std::string_view text, bool (Manager::*load)(const std::string&),
               bool (Manager::*loadDefault)(const std::string&),
               bool (Manager::*save)(const std::optional<std::string>&), Doc& (Manager::*doc)()) {
  const std::string path = Write("document.xml", text);
  Manager first;
  (first.*loadDefault)(path);
  if (!(first.*load)(path)) return;
  ReadDocument((first.*doc)());
  const std::string saved = Scratch().File("saved.xml");
  if (!(first.*save)(saved)) Fail("a loaded document could not be saved", "", "");
  std::string previous = TestFolder::Read(saved);
  for (int round = 0; round < 2; ++round) {
    Manager again;
    if (!(again.*load)(saved)) Fail("a saved document does not load", previous, "");
    ReadDocument((again.*doc)());
    if (!(again.*save)(saved)) Fail("a reloaded document could not be saved", previous, "");
    std::string next = TestFolder::Read(saved);
    if (round == 1 && next != previous) Fail("saving a reloaded document changed it", previous, next);
    previous = std::move(next);
  }
  // Reset to the default copy; the document keeps reading.
  if constexpr (requires { first.LoadDefault(); }) {
    first.LoadDefault();
    ReadDocument((first.*doc)());
  }
}

void Catalogue(std::string_view text) {
  const std::string path = Write("DeviceList.xml", text);
  DeviceXmlManager manager;
  if (!manager.LoadDeviceXml(path)) return;
  DeviceListXml& list = manager.GetDeviceListXml();
  for (int i = -1; i <= list.GetDeviceCount(); ++i) {
    DeviceXml* device = list.GetDeviceXmlAtIndex(i);
    if (!device) continue;
    const int32_t v = device->GetVendorID(), p = device->GetProductID();
    manager.GetPenReportID(v, p);
    manager.GetBoardReportID(v, p);
    manager.GetTMouseReportID(v, p);
    manager.GetCommandReportID(v, p);
    manager.GetPenRawDataPos(v, p);
  }
  manager.HaveDevice(0x1234, 0x0010);
  const std::string saved = Scratch().File("saved.xml");
  if (!manager.SaveDeviceXmlFile(saved)) Fail("a loaded catalogue could not be saved", "", "");
  const std::string firstText = TestFolder::Read(saved);
  DeviceXmlManager second;
  if (!second.LoadDeviceXml(saved)) Fail("a saved catalogue does not load", firstText, "");
  second.SaveDeviceXmlFile(saved);
  if (firstText != TestFolder::Read(saved)) Fail("saving a reloaded catalogue changed it", firstText, TestFolder::Read(saved));
}

void Interface(std::string_view text) {
  const std::string path = Write("SetUI.xml", text);
  UISet set;
  if (!set.LoadXmlFile(path)) return;
  set.GetUILanguageID();
  const std::string saved = Scratch().File("saved.xml");
  if (!set.SaveXmlFile(saved)) Fail("a loaded SetUI could not be saved", "", "");
  const std::string firstText = TestFolder::Read(saved);
  UISet second;
  if (!second.LoadXmlFile(saved)) Fail("a saved SetUI does not load", firstText, "");
  second.SaveXmlFile(saved);
  if (firstText != TestFolder::Read(saved)) Fail("saving a reloaded SetUI changed it", firstText, TestFolder::Read(saved));
}

void LanguageTable(std::string_view text) {
  Write("String/Table.xml", text);
  static FakePreferences preferences({"en"});
  LanguageXml languages(preferences);
  languages.LaodLanguage(Scratch().File("String"));
  languages.LoadSystemLanguage();
  languages.SetLanguageIndex(0);
  languages.GetString("LANGUAGE_NAME", "fallback");
  for (const FunctionEntry& entry : function_catalogue_data::kFunctions) languages.GetString(entry.key, entry.name);
}

void SmallFiles(std::string_view text) {
  const std::string path = Write("Small.xml", text);
  DebugXml debug;
  debug.Load(path);
  UIInfo names;
  names.Load(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 11) {
    case 0:
      RoundTrip(text, &PenXmlManager::LoadPenXml, &PenXmlManager::LoadDefaultPenXml, &PenXmlManager::SavePenFile,
                &PenXmlManager::GetPenXml);
      break;
    case 1:
      RoundTrip(text, &TMouseXmlManager::LoadTMouseXml, &TMouseXmlManager::LoadDefaultTMouseXml,
                &TMouseXmlManager::SaveTMouseFile, &TMouseXmlManager::GetTMouseXml);
      break;
    case 2:
      RoundTrip(text, &BoardXmlManager::LoadBoardXml, &BoardXmlManager::LoadDefaultBoardXml,
                &BoardXmlManager::SaveBoardFile, &BoardXmlManager::GetBoardXml);
      break;
    case 3:
      RoundTrip(text, &MappingXmlManager::LoadMappingXml, &MappingXmlManager::LoadDefaultMappingXml,
                &MappingXmlManager::SaveMappingXmlFile, &MappingXmlManager::GetMappingXml);
      break;
    case 4:
      RoundTrip(text, &MouseXmlManager::LoadMouseXml, &MouseXmlManager::LoadDefaultMouseXml,
                &MouseXmlManager::SaveMouseFile, &MouseXmlManager::GetMouseXml);
      break;
    case 5:
      RoundTrip(text, &KeyboardXmlManager::LoadKeyboardXml, &KeyboardXmlManager::LoadDefaultKeyboardXml,
                &KeyboardXmlManager::SaveKeyboardFile, &KeyboardXmlManager::GetKeyboardXml);
      break;
    case 6:
      RoundTrip(text, &FunctionSetXmlManager::LoadFunctionSetXml, &FunctionSetXmlManager::LoadDefaultFunctionSetXml,
                &FunctionSetXmlManager::SaveFunctionSetFile, &FunctionSetXmlManager::GetFunctionSetXml);
      break;
    case 7:
      Interface(text);
      break;
    case 8:
      Catalogue(text);
      break;
    case 9:
      LanguageTable(text);
      break;
    default:
      SmallFiles(text);
      break;
  }
  return 0;
}
