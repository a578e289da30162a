/*
 * Keeps one profile in two forms: the fields and button records the methods work on, and a
 * property-list dictionary rebuilt from them on demand. Loading splits a dictionary into those
 * fields; GetProfileDic goes the other way through ReloadData, which overwrites the known keys and
 * leaves others as loaded. Edits to fields or buttons therefore reach the dictionary only with the
 * next rebuild. Both setters raise the shared identity counter, which tells holders of answers
 * found by application to look again.
 */
#include "ProfileXml.h"

void ProfileXml::SetProfileWithDic(const PlistDict* dic) {
  IdentityChanged();
  // Clearing comes before reading, so dic must not point at this profile's own dictionary.
  m_ProfileDic.clear();
  m_Buttons.clear();
  if (!dic) return;
  // "Buttons" is written afresh from the button records whenever the dictionary is read:
  // the records hold the buttons, and a second copy of them here would go unused.
  for (const auto& [key, value] : *dic)
    if (key != "Buttons") m_ProfileDic.emplace_hint(m_ProfileDic.end(), key, value);
  if (!plist::ReadString(m_ProfileDic, "ProfileName", m_ProfileName)) m_ProfileName.clear();
  // A missing and an empty identifier end alike, so a loaded profile has one it can be found by.
  if (!plist::ReadString(m_ProfileDic, "AppIdentifier", m_AppIdentifier) || m_AppIdentifier.empty())
    m_AppIdentifier = kGlobalAppIdentifier;
  plist::ReadInt(m_ProfileDic, "AppFileType", m_AppFileType);
  if (const PlistArray* buttons = plist::ArrayAt(*dic, "Buttons")) {
    for (const PlistValue& item : *buttons) {
      // Anything but a dictionary cannot describe a button.
      if (const PlistDict* buttonDic = item.AsDict()) AddButtonWithDic(*buttonDic);
    }
  }
}

void ProfileXml::SetProfile(std::string_view name, std::string_view identifier, int32_t fileType,
                            ButtonArray buttons) {
  IdentityChanged();
  m_ProfileDic.clear();
  m_Buttons.clear();
  // AddButton drops null pointers, which FindButton relies on when it dereferences the entries
  // unchecked.
  for (auto& button : buttons) AddButton(std::move(button));
  m_ProfileName = name;
  m_AppFileType = fileType;
  m_AppIdentifier = identifier.empty() ? kGlobalAppIdentifier : identifier;
  ReloadData();
}

void ProfileXml::ReloadData() {
  m_ProfileDic.insert_or_assign("ProfileName", PlistValue(m_ProfileName));
  m_ProfileDic.insert_or_assign("AppIdentifier", PlistValue(m_AppIdentifier));
  PlistArray buttons;
  buttons.reserve(m_Buttons.size());
  for (const auto& button : m_Buttons) buttons.emplace_back(button->GetButtonDic());
  m_ProfileDic.insert_or_assign("Buttons", PlistValue(std::move(buttons)));
  m_ProfileDic.insert_or_assign("AppFileType", PlistValue(m_AppFileType));
}

const PlistDict& ProfileXml::GetProfileDic() {
  ReloadData();
  return m_ProfileDic;
}

ButtonXml* ProfileXml::GetButtonAtIndex(int32_t position) const {
  // Also turns the -1 of a failed FindButton into nullptr, which GetButton depends on.
  if (position < 0 || position >= GetButtonCount()) return nullptr;
  return m_Buttons[static_cast<size_t>(position)].get();
}

int32_t ProfileXml::FindButton(int32_t index, std::string_view type) const {
  for (size_t i = 0; i < m_Buttons.size(); ++i) {
    if (m_Buttons[i]->IsSameButton(index, type)) return static_cast<int32_t>(i);
  }
  return -1;
}

ButtonXml* ProfileXml::GetButton(int32_t index, std::string_view type) const {
  return GetButtonAtIndex(FindButton(index, type));
}

void ProfileXml::AddButtonWithDic(const PlistDict& dic) {
  auto button = std::make_unique<ButtonXml>();
  button->SetButtonWithDic(&dic);
  m_Buttons.push_back(std::move(button));
}

void ProfileXml::AddButton(std::unique_ptr<ButtonXml> button) {
  if (button) m_Buttons.push_back(std::move(button));
}

// Destroys the button, so pointers to it end here, and later buttons move down: removing position
// 1 of three puts the former 2 at 1.
void ProfileXml::RemoveButtonAtIndex(int32_t position) {
  if (position < 0 || position >= GetButtonCount()) return;
  m_Buttons.erase(m_Buttons.begin() + position);
}
