#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PlistValue.h"
#include "UIBoardViewXml.h"
#include "UIButtonXml.h"
#include "UIMappingDirectionXml.h"
#include "UIMappingViewXml.h"
#include "UIMenuXml.h"
#include "UIMouseViewXml.h"
#include "UIPenViewXml.h"
#include "UITMouseViewXml.h"

namespace settings {

// A device's "DeviceUI.xml": how the settings window presents the device. Every part exists
// even when the file lacks its key; a part whose key is missing or of the wrong type stays empty.
class UIXml {
 public:
  // Forgets everything read before and keeps the path; false for an empty path, a missing file
  // or one that is not a property-list dictionary.
  bool LoadXmlFile(const std::string& path);
  // Replaces everything read before (the path excepted); false for nullptr.
  bool SetWithDic(const PlistDict* dic);
  // Writes the kept dictionary; nothing in the suite calls it.
  bool SaveXmlFile(const std::string& path) const;

  const PlistDict& GetUIDic() const { return m_UIDic; }
  const std::string& GetXmlPath() const { return m_XmlPath; }
  // Empty when the description names none.
  const std::string& GetDeviceName() const { return m_DeviceName; }
  const std::string& GetBitmapPath() const { return m_DeviceBitmapPath; }
  const UIMenuXml& GetUIMenu() const { return m_UIMenu; }
  const UIMappingDirectionXml& GetUIMappingDirection() const { return m_UIMappingDirection; }
  const std::vector<UIButtonXml>& GetUIButtonArray() const { return m_UIButtons; }
  const UIPenViewXml& GetUIPenViewXml() const { return m_UIPenView; }
  const UIBoardViewXml& GetUIBoardViewXml() const { return m_UIBoardView; }
  const UITMouseViewXml& GetUITMouseViewXml() const { return m_UITMouseView; }
  const UIMappingViewXml& GetUIMappingViewXml() const { return m_UIMappingView; }
  const UIMouseViewXml& GetUIMouseViewXml() const { return m_UIMouseView; }

  // Buttons. Pointers stay valid until the button list is next changed.
  int GetUIButtonNum() const { return static_cast<int>(m_UIButtons.size()); }
  // By list position; nullptr out of range.
  const UIButtonXml* GetUIButtonWithIndex(int position) const;
  // The first button with this row number; nullptr when none.
  const UIButtonXml* GetUIButtonWithUIIndex(int32_t uiIndex) const;
  int FindUIButtonWithUIIndex(int32_t uiIndex) const;
  // By the profile button's index and type; nullptr or -1 when none.
  const UIButtonXml* GetUIButton(int32_t index, std::string_view type) const;
  int FindUIButtonIndex(int32_t index, std::string_view type) const;

  // Editing, in memory and in the kept dictionary; nothing saves it.
  void SetDeviceName(std::string_view name);
  void SetBitmpaPath(std::string_view path);
  // The dictionary's key is replaced only by a list that is not empty.
  void SetUIMenuWithArray(const PlistArray& array);
  void SetMappingDirectionWithArray(const PlistArray& array);
  void AddUIButtonWithDic(const PlistDict& dic);
  // Out of range or not found: nothing changes.
  void RemoveUIButtonAtIndex(int position);
  void RemoveUIButton(int32_t index, std::string_view type);
  // Rebuilds "Buttons" of the kept dictionary from the button list.
  void ResetUIButtonDic();

 private:
  PlistDict m_UIDic;
  std::vector<UIButtonXml> m_UIButtons;
  UIMenuXml m_UIMenu;
  UIMappingDirectionXml m_UIMappingDirection;
  std::string m_XmlPath;
  std::string m_DeviceName;
  std::string m_DeviceBitmapPath;
  UIPenViewXml m_UIPenView;
  UIBoardViewXml m_UIBoardView;
  UITMouseViewXml m_UITMouseView;
  UIMappingViewXml m_UIMappingView;
  UIMouseViewXml m_UIMouseView;
};

}  // namespace settings
