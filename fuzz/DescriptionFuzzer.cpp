// Property-list text into a device description of the settings window. Whatever loads is read
// through every accessor, asked about every catalogue function, edited, and read again from its
// own dictionary, which must give the same description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FunctionCatalogue.h"
#include "PlistValue.h"
#include "SettingsTabs.h"
#include "UIXml.h"

namespace {

void ReadEverything(const settings::UIXml& ui) {
  for (const settings::SettingsTab& tab : settings::kSettingsTabs) ui.GetUIMenu().HaveMenu(tab.identifier);
  for (int i = -1; i <= ui.GetUIMenu().GetMenuCount(); ++i) ui.GetUIMenu().GetMenuAtIndex(i);
  ui.GetUIMappingDirection().HasDirection("Direction-90");
  for (int i = -1; i <= ui.GetUIButtonNum(); ++i) {
    const settings::UIButtonXml* button = ui.GetUIButtonWithIndex(i);
    if (!button) continue;
    ui.GetUIButtonWithUIIndex(button->GetButtonUIIndex());
    ui.GetUIButton(button->GetButtonIndex(), button->GetButtonType());
    if (const settings::UIFunctionMask* mask = button->GetUIFunctionMask()) {
      for (const FunctionEntry& f : FunctionCatalogue::Functions()) mask->HaveFunctionMask(f.group, f.name);
      for (int m = -1; m <= mask->GetFuncMaskCount(); ++m)
        mask->HaveFunctionMask(mask->GetFunctionGroupAtIndex(m), mask->GetFunctionNameAtIndex(m));
    }
  }
  const auto& dpi = ui.GetUIMouseViewXml().GetDPIMenu();
  dpi.HaveMenuDPI400();
  dpi.DPIMenuBeEnable();
}

// The flags and lists that a description shows, as one text.
std::string Summary(const settings::UIXml& ui) {
  std::string s = ui.GetDeviceName() + "|" + ui.GetBitmapPath() + "|";
  for (int i = 0; i < ui.GetUIMenu().GetMenuCount(); ++i) s += ui.GetUIMenu().GetMenuAtIndex(i) + ",";
  for (const settings::UIButtonXml& b : ui.GetUIButtonArray())
    s += std::to_string(b.GetButtonUIIndex()) + "/" + std::to_string(b.GetButtonIndex()) + "/" + b.GetButtonType() +
         (b.EnableSetFunction() ? "E" : "e") + (b.GetUIFunctionMask() ? "M" : "m") + ",";
  const auto& pen = ui.GetUIPenViewXml();
  const auto& dpi = ui.GetUIMouseViewXml().GetDPIMenu();
  s += std::to_string(pen.WorkModeBeShow()) + std::to_string(pen.PressureSensivityBeEnable()) +
       std::to_string(ui.GetUIMappingViewXml().TabletDirectionBeShow()) + std::to_string(dpi.DPIMenuBeShow()) +
       std::to_string(dpi.HaveMenuDPI800());
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<PlistValue> root = PlistValue::FromXml(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!root) return 0;
  settings::UIXml ui;
  if (!ui.SetWithDic(root->AsDict())) return 0;
  ReadEverything(ui);

  settings::UIXml again;
  again.SetWithDic(&ui.GetUIDic());
  if (Summary(again) != Summary(ui)) {
    std::fprintf(stderr, "reading its own dictionary changed the description\n%s\n%s\n", Summary(ui).c_str(),
                 Summary(again).c_str());
    std::abort();
  }

  settings::UIPenViewXml pen = ui.GetUIPenViewXml();
  pen.ReloadData();
  settings::UIMouseViewXml mouse = ui.GetUIMouseViewXml();
  mouse.ReloadData();
  ui.AddUIButtonWithDic({});
  ui.RemoveUIButtonAtIndex(0);
  if (const settings::UIButtonXml* first = ui.GetUIButtonWithIndex(0))
    ui.RemoveUIButton(first->GetButtonIndex(), std::string(first->GetButtonType()));
  ui.SetUIMenuWithArray({});
  ReadEverything(ui);
  return 0;
}
