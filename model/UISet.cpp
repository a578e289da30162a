#include "UISet.h"

#include "MyFileManager.h"

namespace {
constexpr const char* kLanguageSelectID = "LanguageSelectID";
}

bool UISet::LoadXmlFile(const std::string& path) {
  m_UISetDic.clear();
  status_ = {SettingsFile::Problem::Missing, path, 0, {}};
  if (path.empty()) return false;
  m_XmlPath = path;
  std::string full = MyFileManager::ExpandTilde(path);
  auto root = PlistValue::ReadFile(full, &status_);
  if (!root) return false;
  if (!root->IsDict()) {
    status_ = {SettingsFile::Problem::WrongShape, full, 0, "not a dictionary at the top"};
    return false;
  }
  return SetWithDic(*root->AsDict());
}

bool UISet::SetWithDic(const PlistDict& dic) {
  m_UISetDic = dic;
  std::string id;
  if (plist::ReadString(m_UISetDic, kLanguageSelectID, id)) m_UILanguageID = id;
  return true;
}

bool UISet::SaveXmlFile(const std::string& path) {
  if (path.empty()) return false;
  ReloadData();
  return PlistValue(m_UISetDic).WriteFile(MyFileManager::ExpandTilde(path));
}

void UISet::ReloadData() {
  if (m_UILanguageID) m_UISetDic.insert_or_assign(kLanguageSelectID, PlistValue(*m_UILanguageID));
}

const PlistDict& UISet::GetUISetDic() {
  ReloadData();
  return m_UISetDic;
}

const std::string& UISet::GetUILanguageID() const {
  static const std::string kNone;
  return m_UILanguageID ? *m_UILanguageID : kNone;
}
