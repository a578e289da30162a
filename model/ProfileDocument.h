#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ProfileArrayXml.h"

// The profile operations every device document offers on its "Profile" list. A document
// derives from ProfileDocument<itself>, holds `ProfileArrayXml m_Profiles` and befriends
// this class; the lookups read the list in place and build nothing.
template <class Doc>
class ProfileDocument {
 public:
  int32_t GetProfileNumber() const { return Profiles().ProfileNumber(); }
  ProfileArrayXml& GetProfileArray() { return Profiles(); }
  const ProfileArrayXml& GetProfileArray() const { return Profiles(); }
  ProfileXml* GetProfileWithIndex(int32_t index) const { return Profiles().GetProfileWithIndex(index); }
  ProfileXml* GetProfileWithApp(std::string_view identifier, int32_t fileType) const {
    return Profiles().GetProfileWithApp(identifier, fileType);
  }
  int32_t GetGlobalProfileIndex() const { return Profiles().FindProfileIndexWithAppIdentifier(kGlobalAppIdentifier); }
  int32_t GetTCompanyProfileIndex() const {
    return Profiles().FindProfileIndexWithAppIdentifier(kTCompanyAppIdentifier);
  }
  ProfileXml* GetGlobalProfile() const { return GetProfileWithIndex(GetGlobalProfileIndex()); }
  ProfileXml* GetTCompanyProfile() const { return GetProfileWithIndex(GetTCompanyProfileIndex()); }
  bool IsGlobalProfile(int32_t index) const {
    int32_t position = GetGlobalProfileIndex();
    return position != -1 && position == index;
  }
  bool IsTCompanyProfile(int32_t index) const {
    int32_t position = GetTCompanyProfileIndex();
    return position != -1 && position == index;
  }
  // The profile's name, or nullptr when there is no profile at that position.
  const std::string* GetProfileNaem(int32_t index) const {
    const ProfileXml* profile = GetProfileWithIndex(index);
    return profile ? &profile->GetProfileName() : nullptr;
  }
  void RemoveProfileWithIndex(int32_t index) { Profiles().RemoveProfileWithIndex(index); }
  void RemoveProfielWithApp(std::string_view identifier, int32_t fileType) {
    Profiles().RemoveProfileWithIndex(Profiles().FindProfileIndexWithApp(identifier, fileType));
  }
  void AddProfile(std::unique_ptr<ProfileXml> profile) { Profiles().AddProfile(std::move(profile)); }

 protected:
  // The first profile describes the device's buttons; nullptr without profiles.
  const ProfileXml* FirstProfile() const { return GetProfileWithIndex(0); }

 private:
  ProfileArrayXml& Profiles() { return static_cast<Doc&>(*this).m_Profiles; }
  const ProfileArrayXml& Profiles() const { return static_cast<const Doc&>(*this).m_Profiles; }
};
