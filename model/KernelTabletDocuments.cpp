#include "KernelTabletDocuments.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "Locations.h"
#include "MyFileManager.h"

namespace {

constexpr int kKernelPenLayout = 2;
constexpr int kKernelTMouseLayout = 1;

// Answers a pointer into file, so file must stay alive and in place while it is used. It is null
// when the key is missing or does not hold a dictionary.
PlistDict* Root(PlistValue& file, std::string_view key) {
  PlistDict* top = file.AsDict();
  if (!top) return nullptr;
  auto it = top->find(key);
  return it == top->end() ? nullptr : it->second.AsDict();
}

std::string TypeOf(const PlistValue& button) {
  const PlistValue* type = button.Find("Type");
  return type ? type->StringValue() : std::string();
}

// A button without an index reads as 0, which lies outside 1..count: NumberButtons does not keep
// it, but may still copy it.
int64_t IndexOf(const PlistValue& button) {
  const PlistValue* index = button.Find("Index");
  return index ? index->IntValue() : 0;
}

// Applies edit to the button list of every profile of a document.
template <typename Edit>
void EachProfileButtons(PlistDict& doc, Edit edit) {
  // Asked with contains first, since indexing a missing key would add an empty "Profile" to the
  // document.
  PlistValue* profiles = doc.contains("Profile") ? &doc["Profile"] : nullptr;
  if (!profiles || !profiles->AsArray()) return;
  for (PlistValue& profile : *profiles->AsArray())
    if (PlistValue* buttons = profile.Find("Buttons"); buttons && buttons->AsArray()) edit(*buttons->AsArray());
}

// The buttons of one type numbered 1..count: the template's own where it has them, the
// last of them copied for the rest.
void NumberButtons(PlistArray& buttons, std::string_view type, int count) {
  PlistArray kept;
  std::optional<PlistValue> last;
  for (const PlistValue& b : buttons) {
    if (TypeOf(b) != type) continue;
    // The last one in list order, whatever its index, even if it is above count and not kept.
    last = b;
    if (IndexOf(b) >= 1 && IndexOf(b) <= count) kept.push_back(b);
  }
  // The whole type is taken out and added again at the end of the list, behind the other types.
  // With a count of 0 it is simply gone.
  std::erase_if(buttons, [&](const PlistValue& b) { return TypeOf(b) == type; });
  for (int i = 1; i <= count; ++i) {
    // Indexes 1, 2, 3 with a count of 5 give the template's three and two copies of the third as 4
    // and 5; with a count of 2, only 1 and 2 remain. A type the template lacks stays absent, as
    // there is nothing to copy.
    auto it = std::find_if(kept.begin(), kept.end(), [&](const PlistValue& b) { return IndexOf(b) == i; });
    if (it != kept.end()) {
      buttons.push_back(*it);
    } else if (last && last->AsDict()) {
      PlistValue copy = *last;
      (*copy.AsDict())["Index"] = PlistValue(i);
      buttons.push_back(copy);
    }
  }
}

bool HasPad(const KernelTabletFacts& facts) { return facts.padButtons > 0 || facts.strips > 0 || facts.rings > 0; }

// The tablet mouse's buttons, and the wheels it has: the vertical wheel's two directions,
// the horizontal wheel's one.
void NumberTMouseButtons(PlistArray& buttons, const KernelTabletFacts& facts) {
  NumberButtons(buttons, "TMouseButton", facts.tmouse ? std::clamp(facts.tmouseButtons, 0, KernelTabletFacts::kMaxTMouseButtons) : 0);
  NumberButtons(buttons, "TMouseVerticalScroll", facts.tmouse && facts.tmouseVerticalWheel ? 2 : 0);
  NumberButtons(buttons, "TMouseHorizontalScroll", facts.tmouse && facts.tmouseHorizontalWheel ? 1 : 0);
}

bool MakeTMouse(PlistDict& tmouse, const KernelTabletFacts& facts) {
  tmouse["RawDataType"] = PlistValue(kKernelTMouseLayout);
  EachProfileButtons(tmouse, [&](PlistArray& buttons) { NumberTMouseButtons(buttons, facts); });
  return true;
}

// Uses the same limits as MakeBoard, so the description lists as many slider steps as the board
// document asks for.
int TouchControls(const KernelTabletFacts& facts) {
  return std::clamp(facts.strips, 0, 2) + std::clamp(facts.rings, 0, 2);
}

bool MakePen(PlistDict& pen, const KernelTabletFacts& facts) {
  pen["RawDataType"] = PlistValue(kKernelPenLayout);
  // Pen button 1 is the tip; the barrel buttons follow it.
  EachProfileButtons(pen, [&](PlistArray& buttons) { NumberButtons(buttons, "PenButton", 1 + facts.penButtons); });
  return true;
}

PlistDict Rect(int32_t width, int32_t height) {
  return PlistDict{{"Left", 0}, {"Top", 0}, {"Right", width}, {"Bottom", height}};
}

bool MakeMapping(PlistDict& mapping, const KernelTabletFacts& facts) {
  // Without a size there is no area to map. Generate then reports failure and writes no file, so a
  // later call can try again.
  if (facts.width <= 0 || facts.height <= 0) return false;
  PlistValue* tablet = mapping.contains("Tablet") ? &mapping["Tablet"] : nullptr;
  if (!tablet || !tablet->AsDict()) return false;
  PlistDict& t = *tablet->AsDict();
  t["AreaMode"] = PlistValue("AreaFull");
  t["Size"] = PlistValue(PlistDict{{"Width", facts.width}, {"Height", facts.height}});
  t["Region"] = PlistValue(Rect(facts.width, facts.height));
  // A kernel tablet's pad is its own node: no strip of the pen area is a button bar.
  mapping["BoardType"] = PlistValue("BoardNormal");
  mapping.erase("BoardModulate");
  return true;
}

bool MakeBoard(PlistDict& board, const KernelTabletFacts& facts) {
  const int buttons = std::clamp(facts.padButtons, 0, KernelTabletDocuments::kMaxPadButtons);
  const int strips = std::clamp(facts.strips, 0, 2);
  const int rings = std::clamp(facts.rings, 0, 2);
  board["RawDataType"] = PlistValue(0);
  board["SoftButtonType"] = PlistValue("SoftButtonNone");
  board["SoftButtonBarPosition"] = PlistValue(PlistArray{});
  // Channels: strips on 0 and 1, rings on 2 and 3; each control owns three modes of slider steps.
  PlistArray scrolls, touch;
  // Runs on across strips and rings, so control numbers have no gaps while channels may: one strip
  // and one ring become control 1 on channel 0 and control 2 on channel 2.
  int control = 0;
  auto add = [&](int channel) {
    ++control;
    scrolls.push_back(PlistValue(PlistDict{{"ButtonIndex", control},
                                           {"ScrollParseIndex", PlistValue(PlistArray{PlistValue(channel)})},
                                           {"ScrollType", "BoardSliderScrollUpDown"}}));
    touch.push_back(PlistValue(PlistDict{{"ButtonIndex", control},
                                         {"ProfileNumber", KernelTabletDocuments::kModesPerControl},
                                         {"TouchScrollModel", 0}}));
  };
  for (int s = 0; s < strips; ++s) add(s);
  for (int r = 0; r < rings; ++r) add(2 + r);
  board["ScrollTypeArray"] = PlistValue(scrolls);
  board["TouchScroll"] = PlistValue(touch);
  // With three modes, one strip and one ring need 6 steps up and 6 down.
  const int steps = control * KernelTabletDocuments::kModesPerControl;
  EachProfileButtons(board, [&](PlistArray& list) {
    std::erase_if(list, [](const PlistValue& b) { return TypeOf(b) == "BoardSoftButton"; });
    NumberButtons(list, "BoardHardButton", buttons);
    // The template's touch-strip steps become slider steps, one up and one down per mode.
    for (PlistValue& b : list) {
      // The renaming has to come before the numbering below, which looks for the slider types and
      // would find no touch-strip step to keep or copy.
      if (TypeOf(b) == "BoardTouchScrollUp") (*b.AsDict())["Type"] = PlistValue("BoardSliderScrollUp");
      if (TypeOf(b) == "BoardTouchScrollDown") (*b.AsDict())["Type"] = PlistValue("BoardSliderScrollDown");
    }
    NumberButtons(list, "BoardSliderScrollUp", steps);
    NumberButtons(list, "BoardSliderScrollDown", steps);
  });
  return true;
}

}  // namespace

std::optional<PlistValue> KernelTabletDocuments::Make(const std::string& name, const PlistValue& templateFile,
                                                      const KernelTabletFacts& facts) {
  const std::string key = name.substr(0, name.find('.'));
  PlistValue file = templateFile;
  PlistDict* doc = Root(file, key);
  if (!doc) return std::nullopt;
  bool made = true;
  if (key == "Pen") {
    made = MakePen(*doc, facts);
  } else if (key == "Mapping") {
    made = MakeMapping(*doc, facts);
  } else if (key == "Board") {
    if (!HasPad(facts)) return std::nullopt;
    made = MakeBoard(*doc, facts);
  } else if (key == "TMouse") {
    if (!facts.tmouse) return std::nullopt;
    made = MakeTMouse(*doc, facts);
  }
  if (!made) return std::nullopt;
  return file;
}

std::optional<PlistValue> KernelTabletDocuments::MakeDescription(const PlistValue& templateFile,
                                                                 const KernelTabletFacts& facts) {
  PlistValue file = templateFile;
  PlistDict* ui = file.AsDict();
  if (!ui || !ui->contains("Buttons") || !(*ui)["Buttons"].AsArray()) return std::nullopt;
  (*ui)["DeviceName"] = PlistValue(facts.name);
  if (!facts.layoutPicture.empty()) (*ui)["DeviceBitmap"] = PlistValue(facts.layoutPicture);
  const bool pad = HasPad(facts);
  if (PlistValue* menu = ui->contains("Menu") ? &(*ui)["Menu"] : nullptr; menu && menu->AsArray())
    std::erase_if(*menu->AsArray(), [&](const PlistValue& tab) {
      const std::string name = tab.Find("TabView") ? tab.Find("TabView")->StringValue() : std::string();
      return (name == "BoardFunction" && !pad) || (name == "TMouseFunction" && !facts.tmouse);
    });
  if (!facts.tmouse) ui->erase("TMouseView");
  PlistArray& buttons = *(*ui)["Buttons"].AsArray();
  const int steps = TouchControls(facts) * kModesPerControl;
  NumberButtons(buttons, "PenButton", 1 + facts.penButtons);
  std::erase_if(buttons, [](const PlistValue& b) { return TypeOf(b) == "BoardSoftButton"; });
  for (PlistValue& b : buttons) {
    if (TypeOf(b) == "BoardTouchScrollUp") (*b.AsDict())["Type"] = PlistValue("BoardSliderScrollUp");
    if (TypeOf(b) == "BoardTouchScrollDown") (*b.AsDict())["Type"] = PlistValue("BoardSliderScrollDown");
  }
  NumberButtons(buttons, "BoardHardButton", pad ? std::clamp(facts.padButtons, 0, kMaxPadButtons) : 0);
  NumberButtons(buttons, "BoardSliderScrollUp", pad ? steps : 0);
  NumberButtons(buttons, "BoardSliderScrollDown", pad ? steps : 0);
  NumberTMouseButtons(buttons, facts);
  // Pen buttons keep their pictures' numbers; the pad's are numbered on from 101, the tablet
  // mouse's from 201.
  int nextBoard = 101;
  int nextTMouse = 201;
  for (PlistValue& b : buttons) {
    if (!b.AsDict()) continue;
    const std::string type = TypeOf(b);
    const int row = type == "PenButton"            ? static_cast<int>(IndexOf(b))
                    : type.rfind("TMouse", 0) == 0 ? nextTMouse++
                                                   : nextBoard++;
    (*b.AsDict())["UIIndex"] = PlistValue(row);
  }
  return file;
}

bool KernelTabletDocuments::GenerateDescription(const KernelTabletFacts& facts, const std::string& templatePath,
                                                const std::string& givenPath) {
  const std::string path = MyFileManager::ExpandTilde(givenPath);
  std::error_code error;
  auto templateFile = PlistValue::ReadFile(templatePath);
  // Without a usable template, a description written earlier still counts as success.
  if (!templateFile) return std::filesystem::exists(path, error);
  std::optional<PlistValue> description = MakeDescription(*templateFile, facts);
  if (!description) return std::filesystem::exists(path, error);
  // Ours, not the user's: it follows what the tablet is now. The first sight may have been
  // of the kernel's generic driver, before the tablet's own took it and made its pad node.
  if (std::optional<PlistValue> there = PlistValue::ReadFile(path); there && *there == *description) return true;
  // The error is not looked at; passing it keeps a failure from throwing, and the answer comes
  // from WriteFile.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  return description->WriteFile(path);
}

bool KernelTabletDocuments::Generate(const KernelTabletFacts& facts, const std::string& templateFolder,
                                     const std::string& givenFolder) {
  const std::string folder = MyFileManager::ExpandTilde(givenFolder);
  bool ok = true;
  for (const char* name : kNames) {
    const std::string path = Locations::FileIn(folder, name);
    std::error_code error;
    if (std::filesystem::exists(path, error)) continue;
    if (std::string_view(name) == "TMouse.xml" && !facts.tmouse) continue;
    auto templateFile = PlistValue::ReadFile(MyFileManager::ExpandTilde(Locations::FileIn(templateFolder, name)));
    if (!templateFile) {
      ok = false;
      continue;
    }
    const bool board = std::string_view(name) == "Board.xml";
    std::optional<PlistValue> doc = Make(name, *templateFile, facts);
    if (!doc) {
      // A tablet without a pad simply has no board document.
      if (!board || HasPad(facts)) ok = false;
      continue;
    }
    std::filesystem::create_directories(folder, error);
    if (!doc->WriteFile(path)) ok = false;
  }
  return ok;
}
