#include "ProfileArrayXml.h"

bool ProfileArrayXml::LoadXmlWithArray(const PlistArray* array) {
  ProfileXml::IdentityChanged();
  m_ProfileArray.clear();
  m_DicArray.clear();
  if (!array) return true;
  // The dictionary array is rebuilt from the profiles whenever it is read, so it is not
  // filled here: a copy of every profile would only be thrown away.
  for (const PlistValue& item : *array) {
    const PlistDict* dic = item.AsDict();
    if (!dic) continue;
    auto profile = std::make_unique<ProfileXml>();
    profile->SetProfileWithDic(dic);
    m_ProfileArray.push_back(std::move(profile));
  }
  return true;
}

const PlistArray& ProfileArrayXml::GetProfileDicArray() {
  ResetProfileDicArray();
  return m_DicArray;
}

void ProfileArrayXml::ResetProfileDicArray() {
  m_DicArray.clear();
  for (const auto& profile : m_ProfileArray) m_DicArray.emplace_back(profile->GetProfileDic());
}

ProfileXml* ProfileArrayXml::GetProfileWithIndex(int32_t index) const {
  if (index < 0 || index >= ProfileNumber()) return nullptr;
  return m_ProfileArray[static_cast<size_t>(index)].get();
}

int32_t ProfileArrayXml::FindProfileIndexWithProfileName(std::string_view name) const {
  for (size_t i = 0; i < m_ProfileArray.size(); ++i) {
    if (m_ProfileArray[i]->IsSameProfileWithName(name)) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t ProfileArrayXml::FindProfileIndexWithAppIdentifier(std::string_view identifier) const {
  for (size_t i = 0; i < m_ProfileArray.size(); ++i) {
    if (m_ProfileArray[i]->IsSameProfileWithIdentifier(identifier)) return static_cast<int32_t>(i);
  }
  return -1;
}

ProfileXml* ProfileArrayXml::GetProfileWithProfileName(std::string_view name) const {
  return GetProfileWithIndex(FindProfileIndexWithProfileName(name));
}

ProfileXml* ProfileArrayXml::GetProfileWithAppIdentifier(std::string_view identifier) const {
  return GetProfileWithIndex(FindProfileIndexWithAppIdentifier(identifier));
}

bool ProfileArrayXml::AppLookupMemo::Find(std::string_view identifier, int32_t fileType, ProfileXml*& profile) {
  const uint64_t generation = ProfileXml::IdentityGeneration();
  for (int i = 0; i < 2; ++i) {
    const Entry& e = entries_[i];
    if (!e.valid || e.generation != generation || e.fileType != fileType || e.identifier != identifier) continue;
    last_ = i;
    profile = e.profile;
    return true;
  }
  return false;
}

void ProfileArrayXml::AppLookupMemo::Keep(std::string_view identifier, int32_t fileType, ProfileXml* profile) {
  last_ ^= 1;
  Entry& e = entries_[last_];
  e.valid = true;
  e.generation = ProfileXml::IdentityGeneration();
  e.identifier.assign(identifier);
  e.fileType = fileType;
  e.profile = profile;
}

ProfileXml* ProfileArrayXml::GetProfileWithApp(std::string_view identifier, int32_t fileType) const {
  // Asked for on every report: the list is searched again only after a profile changed.
  ProfileXml* profile = nullptr;
  if (appLookup_.Find(identifier, fileType, profile)) return profile;
  profile = FindProfileWithApp(identifier, fileType);
  appLookup_.Keep(identifier, fileType, profile);
  return profile;
}

ProfileXml* ProfileArrayXml::FindProfileWithApp(std::string_view identifier, int32_t fileType) const {
  // The special profiles are found by identifier alone, so no creator code is needed for them.
  const bool special = identifier == kGlobalAppIdentifier || identifier == kTCompanyAppIdentifier;
  for (const auto& profile : m_ProfileArray) {
    if (!profile->IsSameProfileWithIdentifier(identifier)) continue;
    if (special || profile->GetAppFileType() == fileType) return profile.get();
  }
  return nullptr;
}

int32_t ProfileArrayXml::FindProfileIndexWithApp(std::string_view identifier, int32_t fileType) const {
  for (size_t i = 0; i < m_ProfileArray.size(); ++i) {
    if (m_ProfileArray[i]->IsSameProfile(identifier, fileType)) return static_cast<int32_t>(i);
  }
  return -1;
}

void ProfileArrayXml::AddProfileWithDic(const PlistDict& dic) {
  auto profile = std::make_unique<ProfileXml>();
  profile->SetProfileWithDic(&dic);
  AddProfile(std::move(profile));
}

void ProfileArrayXml::AddProfile(std::unique_ptr<ProfileXml> profile) {
  if (!profile) return;
  ProfileXml::IdentityChanged();
  m_DicArray.emplace_back(profile->GetProfileDic());
  m_ProfileArray.push_back(std::move(profile));
}

void ProfileArrayXml::RemoveProfileWithIndex(int32_t index) {
  if (index < 0 || index >= ProfileNumber()) return;
  ProfileXml::IdentityChanged();
  m_ProfileArray.erase(m_ProfileArray.begin() + index);
  ResetProfileDicArray();
}

void ProfileArrayXml::RemoveProfileWithProfileName(std::string_view name) {
  RemoveProfileWithIndex(FindProfileIndexWithProfileName(name));
}

void ProfileArrayXml::RemoveProfileWithAppIdentifier(std::string_view identifier) {
  RemoveProfileWithIndex(FindProfileIndexWithAppIdentifier(identifier));
}
