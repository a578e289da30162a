// Loading and saving every shipped settings document through its manager, and a large
// "Pen.xml" of 30 profiles with 16 buttons each. A save is the real one: a temporary file
// written and flushed to disk, then renamed over the document. The installation's read-only
// documents (debug level, company names, creator codes, language tables) are loaded only.

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "AgentRig.h"
#include "BoardXmlManager.h"
#include "CreatorCodeTable.h"
#include "DebugXml.h"
#include "DeviceXmlManager.h"
#include "FakePreferences.h"
#include "FunctionSetXmlManager.h"
#include "KeyboardXmlManager.h"
#include "LanguageXml.h"
#include "MappingXmlManager.h"
#include "MouseXmlManager.h"
#include "PenXmlManager.h"
#include "TMouseXmlManager.h"
#include "UIInfo.h"
#include "UISet.h"

namespace {

template <class Manager, bool (Manager::*Load)(const std::string&),
          bool (Manager::*Save)(const std::optional<std::string>&)>
void RunManager(benchmark::State& state, const std::string& path, bool save, const std::string& target) {
  if (save) {
    Manager manager;
    if (!(manager.*Load)(path)) {
      state.SkipWithError("the document did not load");
      return;
    }
    for (auto _ : state) {
      if (!(manager.*Save)(target)) {
        state.SkipWithError("the document was not saved");
        return;
      }
    }
    return;
  }
  for (auto _ : state) {
    Manager manager;
    bool ok = (manager.*Load)(path);
    benchmark::DoNotOptimize(ok);
    if (!ok) {
      state.SkipWithError("the document did not load");
      return;
    }
  }
}

void RunUISet(benchmark::State& state, const std::string& path, bool save, const std::string& target) {
  UISet doc;
  if (!doc.LoadXmlFile(path)) {
    state.SkipWithError("the document did not load");
    return;
  }
  for (auto _ : state) {
    if (save) {
      if (!doc.SaveXmlFile(target)) state.SkipWithError("the document was not saved");
    } else {
      UISet fresh;
      bool ok = fresh.LoadXmlFile(path);
      benchmark::DoNotOptimize(ok);
    }
  }
}

using Runner = void (*)(benchmark::State&, const std::string&, bool, const std::string&);

struct Shipped {
  const char* relative;  // under Applications/Tavrin/Borvale
  Runner run;
};

const Shipped kShipped[] = {
    {"DeviceList.xml", &RunManager<DeviceXmlManager, &DeviceXmlManager::LoadDeviceXml,
                                   &DeviceXmlManager::SaveDeviceXmlFile>},
    {"Database/FunctionSet.xml", &RunManager<FunctionSetXmlManager, &FunctionSetXmlManager::LoadFunctionSetXml,
                                             &FunctionSetXmlManager::SaveFunctionSetFile>},
    {"Database/SetUI.xml", &RunUISet},
    {"Database/305397776/User/Pen.xml",
     &RunManager<PenXmlManager, &PenXmlManager::LoadPenXml, &PenXmlManager::SavePenFile>},
    {"Database/305397776/User/TMouse.xml",
     &RunManager<TMouseXmlManager, &TMouseXmlManager::LoadTMouseXml, &TMouseXmlManager::SaveTMouseFile>},
    {"Database/305397776/User/Board.xml",
     &RunManager<BoardXmlManager, &BoardXmlManager::LoadBoardXml, &BoardXmlManager::SaveBoardFile>},
    {"Database/305397776/User/Mapping.xml",
     &RunManager<MappingXmlManager, &MappingXmlManager::LoadMappingXml, &MappingXmlManager::SaveMappingXmlFile>},
    {"Database/305397776/User/Mouse.xml",
     &RunManager<MouseXmlManager, &MouseXmlManager::LoadMouseXml, &MouseXmlManager::SaveMouseFile>},
    {"Database/305397776/User/Keyboard.xml",
     &RunManager<KeyboardXmlManager, &KeyboardXmlManager::LoadKeyboardXml, &KeyboardXmlManager::SaveKeyboardFile>},
    {"Database/305397792/User/Pen.xml",
     &RunManager<PenXmlManager, &PenXmlManager::LoadPenXml, &PenXmlManager::SavePenFile>},
    {"Database/305397792/User/Board.xml",
     &RunManager<BoardXmlManager, &BoardXmlManager::LoadBoardXml, &BoardXmlManager::SaveBoardFile>},
    {"Database/305397792/User/Mapping.xml",
     &RunManager<MappingXmlManager, &MappingXmlManager::LoadMappingXml, &MappingXmlManager::SaveMappingXmlFile>},
    {"Database/305397792/User/Mouse.xml",
     &RunManager<MouseXmlManager, &MouseXmlManager::LoadMouseXml, &MouseXmlManager::SaveMouseFile>},
    {"Database/305397792/User/Keyboard.xml",
     &RunManager<KeyboardXmlManager, &KeyboardXmlManager::LoadKeyboardXml, &KeyboardXmlManager::SaveKeyboardFile>},
};

// Loads one read-only document per iteration.
template <class Load>
void RegisterLoad(const std::string& name, Load load) {
  benchmark::RegisterBenchmark(("BM_Load/" + name).c_str(), [=](benchmark::State& s) {
    for (auto _ : s) load();
  })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  // Saves go to a private copy, never to the shipped files.
  bench::TempRoot root;
  const std::string shipped = root.File("Applications/Tavrin/Borvale/");
  const std::string out = root.File("home/");

  const std::string bigPen = root.File("home/Pen30x16.xml");
  bench::PenDocument(30, 16).WriteFile(bigPen);
  constexpr Runner PenRun = &RunManager<PenXmlManager, &PenXmlManager::LoadPenXml, &PenXmlManager::SavePenFile>;

  for (const Shipped& doc : kShipped) {
    const std::string path = shipped + doc.relative;
    const Runner run = doc.run;
    benchmark::RegisterBenchmark(("BM_Load/" + std::string(doc.relative)).c_str(),
                                 [=](benchmark::State& s) { run(s, path, false, ""); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_Save/" + std::string(doc.relative)).c_str(),
                                 [=](benchmark::State& s) { run(s, path, true, out + "saved.xml"); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_Load/Pen.xml_30_profiles_16_buttons",
                               [=](benchmark::State& s) { PenRun(s, bigPen, false, ""); })
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Save/Pen.xml_30_profiles_16_buttons",
                               [=](benchmark::State& s) { PenRun(s, bigPen, true, out + "saved.xml"); })
      ->Unit(benchmark::kMicrosecond);

  RegisterLoad("Debug.xml", [=] {
    DebugXml debug;
    debug.Load(shipped + "Debug.xml");
    benchmark::DoNotOptimize(debug);
  });
  RegisterLoad("CreatorCodes.xml", [=] {
    CreatorCodeTable codes;
    bool ok = codes.Load(shipped + "CreatorCodes.xml");
    benchmark::DoNotOptimize(ok);
  });
  RegisterLoad("String/ (every table listed, English selected)", [=] {
    FakePreferences preferences({"en"});
    LanguageXml languages(preferences);
    languages.LaodLanguage(shipped + "String");
    languages.LoadSystemLanguage();
    benchmark::DoNotOptimize(languages.GetSelectIndex());
  });
  const std::string uiInfo = root.File("Resources/UIInfo.xml");
  RegisterLoad("Resources/UIInfo.xml", [=] {
    UIInfo info;
    info.Load(uiInfo);
    benchmark::DoNotOptimize(info);
  });

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
