#include "UIXml.h"

#include "MyFileManager.h"

namespace settings {

bool UIXml::LoadXmlFile(const std::string& path) {
  *this = UIXml();
  if (path.empty()) return false;
  m_XmlPath = path;
  std::optional<PlistValue> root = PlistValue::ReadFile(MyFileManager::ExpandTilde(path));
  if (!root || !root->IsDict()) return false;
  return SetWithDic(root->AsDict());
}

bool UIXml::SetWithDic(const PlistDict* dic) {
  if (!dic) return false;
  // Copied first: the dictionary may be this description's own.
  PlistDict copy = *dic;
  std::string path = std::move(m_XmlPath);
  *this = UIXml();
  m_XmlPath = std::move(path);
  m_UIDic = std::move(copy);
  if (const PlistArray* buttons = plist::ArrayAt(m_UIDic, "Buttons")) {
    m_UIButtons.reserve(buttons->size());
    for (const PlistValue& entry : *buttons) {
      // An entry that is no dictionary still takes its place, as a button that matches nothing.
      const PlistDict* buttonDic = entry.AsDict();
      m_UIButtons.emplace_back().SetWithDic(buttonDic ? *buttonDic : PlistDict{});
    }
  }
  if (const PlistArray* menu = plist::ArrayAt(m_UIDic, "Menu")) m_UIMenu.SetWithArray(*menu);
  if (const PlistArray* directions = plist::ArrayAt(m_UIDic, "MappingDirection"))
    m_UIMappingDirection.SetWithArray(*directions);
  plist::ReadString(m_UIDic, "DeviceName", m_DeviceName);
  plist::ReadString(m_UIDic, "DeviceBitmap", m_DeviceBitmapPath);
  if (const PlistDict* view = plist::DictAt(m_UIDic, "PenView")) m_UIPenView.SetWithDic(*view);
  if (const PlistDict* view = plist::DictAt(m_UIDic, "BoardView")) m_UIBoardView.SetWithDic(*view);
  if (const PlistDict* view = plist::DictAt(m_UIDic, "TMouseView")) m_UITMouseView.SetWithDic(*view);
  if (const PlistDict* view = plist::DictAt(m_UIDic, "MappingView")) m_UIMappingView.SetWithDic(*view);
  if (const PlistDict* view = plist::DictAt(m_UIDic, "MouseView")) m_UIMouseView.SetWithDic(*view);
  return true;
}

bool UIXml::SaveXmlFile(const std::string& path) const {
  if (path.empty()) return false;
  return PlistValue(m_UIDic).WriteFile(MyFileManager::ExpandTilde(path));
}

const UIButtonXml* UIXml::GetUIButtonWithIndex(int position) const {
  if (position < 0 || static_cast<size_t>(position) >= m_UIButtons.size()) return nullptr;
  return &m_UIButtons[static_cast<size_t>(position)];
}

int UIXml::FindUIButtonWithUIIndex(int32_t uiIndex) const {
  for (size_t i = 0; i < m_UIButtons.size(); ++i)
    if (m_UIButtons[i].GetButtonUIIndex() == uiIndex) return static_cast<int>(i);
  return -1;
}

const UIButtonXml* UIXml::GetUIButtonWithUIIndex(int32_t uiIndex) const {
  return GetUIButtonWithIndex(FindUIButtonWithUIIndex(uiIndex));
}

int UIXml::FindUIButtonIndex(int32_t index, std::string_view type) const {
  for (size_t i = 0; i < m_UIButtons.size(); ++i)
    if (m_UIButtons[i].IsSameButton(index, type)) return static_cast<int>(i);
  return -1;
}

const UIButtonXml* UIXml::GetUIButton(int32_t index, std::string_view type) const {
  return GetUIButtonWithIndex(FindUIButtonIndex(index, type));
}

void UIXml::SetDeviceName(std::string_view name) {
  m_DeviceName = name;
  m_UIDic.insert_or_assign("DeviceName", PlistValue(name));
}

void UIXml::SetBitmpaPath(std::string_view path) {
  m_DeviceBitmapPath = path;
  m_UIDic.insert_or_assign("DeviceBitmap", PlistValue(path));
}

void UIXml::SetUIMenuWithArray(const PlistArray& array) {
  m_UIMenu.SetWithArray(array);
  if (!array.empty()) m_UIDic.insert_or_assign("Menu", PlistValue(array));
}

void UIXml::SetMappingDirectionWithArray(const PlistArray& array) {
  m_UIMappingDirection.SetWithArray(array);
  if (!array.empty()) m_UIDic.insert_or_assign("MappingDirection", PlistValue(array));
}

void UIXml::AddUIButtonWithDic(const PlistDict& dic) {
  m_UIButtons.emplace_back().SetWithDic(dic);
  ResetUIButtonDic();
}

void UIXml::RemoveUIButtonAtIndex(int position) {
  if (position < 0 || static_cast<size_t>(position) >= m_UIButtons.size()) return;
  m_UIButtons.erase(m_UIButtons.begin() + position);
  ResetUIButtonDic();
}

void UIXml::RemoveUIButton(int32_t index, std::string_view type) {
  RemoveUIButtonAtIndex(FindUIButtonIndex(index, type));
}

void UIXml::ResetUIButtonDic() {
  PlistArray buttons;
  buttons.reserve(m_UIButtons.size());
  for (const UIButtonXml& button : m_UIButtons) buttons.emplace_back(button.GetDic());
  m_UIDic.insert_or_assign("Buttons", PlistValue(std::move(buttons)));
}

}  // namespace settings
