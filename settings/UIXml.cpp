#include "UIXml.h"

#include "MyFileManager.h"

namespace settings {

bool UIXml::LoadXmlFile(const std::string& path) {
  m_UIMenu = UIMenuXml();
  m_DeviceName.clear();
  if (path.empty()) return false;
  auto root = PlistValue::ReadFile(MyFileManager::ExpandTilde(path));
  if (!root || !root->IsDict()) return false;
  plist::ReadString(*root->AsDict(), "DeviceName", m_DeviceName);
  if (const PlistArray* menu = plist::ArrayAt(*root->AsDict(), "Menu")) m_UIMenu.SetWithArray(*menu);
  return true;
}

std::string UIMenuXml::GetMenuAtIndex(int index) const {
  if (index < 0 || index >= GetMenuCount()) return {};
  std::string name;
  if (const PlistDict* entry = m_MenuArray[index].AsDict()) plist::ReadString(*entry, "TabView", name);
  return name;
}

int UIMenuXml::FindMenu(std::string_view tabName) const {
  if (tabName.empty()) return -1;
  for (int i = 0; i < GetMenuCount(); ++i)
    if (GetMenuAtIndex(i) == tabName) return i;
  return -1;
}

}  // namespace settings
