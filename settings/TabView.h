#pragma once

#include <cstdint>
#include <string>
#include <variant>

class LanguageXml;
class PenXmlManager;
class BoardXmlManager;
class TMouseXmlManager;
class MappingXmlManager;
class MouseXmlManager;
class KeyboardXmlManager;
class FunctionSetXmlManager;

namespace settings {

class CommandBar;
class UIXml;

// The document manager a tab edits; none for the about tab.
using TabDocument = std::variant<std::monostate, PenXmlManager*, BoardXmlManager*, TMouseXmlManager*,
                                 MappingXmlManager*, MouseXmlManager*, KeyboardXmlManager*, FunctionSetXmlManager*>;

// What every tab's view answers. Only the main window controller sends these. The language,
// description and manager outlive the calls; a view may keep them until the next DeviceChange.
class TabView {
 public:
  virtual ~TabView() = default;
  // Keep the language and re-caption the fixed controls.
  virtual void SetLanguage(const LanguageXml& language) = 0;
  // Refresh every text that depends on the language, lists included.
  virtual void LanguageChange(const LanguageXml& language) = 0;
  // Reset and show the device's settings. The description is nullptr without a device.
  virtual void DeviceChange(int32_t deviceID, const UIXml* description, TabDocument document) = 0;
  // Both go to the tab being selected: BeUnActive before the switch, BeActive after it.
  virtual void BeUnActive() = 0;
  virtual void BeActive() = 0;
  // A button of the device was pressed: select and show it.
  virtual void ButtonPush(int32_t buttonIndex, const std::string& buttonType) = 0;
  // The mouse's resolution changed.
  virtual void DPIPush(int32_t buttonIndex, const std::string& buttonType, int32_t value) = 0;
  // The tab's Apply / OK / Cancel / Default commands; nullptr for a tab without them.
  virtual CommandBar* Commands() { return nullptr; }
};

}  // namespace settings
