#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ButtonXml.h"
#include "PlistValue.h"

// The identifiers of the two special profiles.
inline constexpr std::string_view kGlobalAppIdentifier = "T_Global";
inline constexpr std::string_view kTCompanyAppIdentifier = "com.company.T_NivoCenter";

// The buttons assigned for one application (or globally). Buttons are held by pointer
// so that a button handed out stays valid while others are added.
class ProfileXml {
 public:
  using ButtonArray = std::vector<std::unique_ptr<ButtonXml>>;

  ProfileXml() { m_Buttons.reserve(10); }

  // nullptr empties the dictionary and the buttons and keeps name, identifier and type.
  void SetProfileWithDic(const PlistDict* dic);
  // An empty identifier stands for the global profile.
  void SetProfile(std::string_view name, std::string_view identifier, int32_t fileType, ButtonArray buttons);

  void ReloadData();
  const PlistDict& GetProfileDic();

  const std::string& GetProfileName() const { return m_ProfileName; }
  void SetProfileName(std::string_view name) { m_ProfileName = name; }
  const std::string& GetAppIdentifier() const { return m_AppIdentifier; }
  void SetAppIdentifier(std::string_view identifier) {
    m_AppIdentifier = identifier;
    IdentityChanged();
  }
  int32_t GetAppFileType() const { return m_AppFileType; }
  void SetAppFileType(int32_t fileType) {
    m_AppFileType = fileType;
    IdentityChanged();
  }
  bool IsSameProfileWithName(std::string_view name) const { return m_ProfileName == name; }
  bool IsSameProfileWithIdentifier(std::string_view identifier) const { return m_AppIdentifier == identifier; }
  bool IsSameProfile(std::string_view identifier, int32_t fileType) const {
    return m_AppIdentifier == identifier && m_AppFileType == fileType;
  }

  const ButtonArray& GetButtonArray() const { return m_Buttons; }
  int32_t GetButtonCount() const { return static_cast<int32_t>(m_Buttons.size()); }
  ButtonXml* GetButtonAtIndex(int32_t position) const;
  // Position of the first button with this (index, type), or -1.
  int32_t FindButton(int32_t index, std::string_view type) const;
  ButtonXml* GetButton(int32_t index, std::string_view type) const;
  void AddButtonWithDic(const PlistDict& dic);
  void AddButton(std::unique_ptr<ButtonXml> button);
  void RemoveButtonAtIndex(int32_t position);

  // Moves on whenever the identifier or creator code of any profile, or any profile list,
  // may have changed: an answer found by application stays right while it stands still.
  static uint64_t IdentityGeneration() { return s_IdentityGeneration; }
  static void IdentityChanged() { ++s_IdentityGeneration; }

 private:
  inline static uint64_t s_IdentityGeneration = 0;
  PlistDict m_ProfileDic;
  ButtonArray m_Buttons;
  std::string m_ProfileName;
  std::string m_AppIdentifier;
  int32_t m_AppFileType = 0;
};
