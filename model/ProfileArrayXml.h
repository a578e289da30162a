#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PlistValue.h"
#include "ProfileXml.h"

// The "Profile" list of a device document, in priority order: lookups take the first
// match. The dictionary array mirrors the profiles, position for position.
class ProfileArrayXml {
 public:
  using ProfileArray = std::vector<std::unique_ptr<ProfileXml>>;

  ProfileArrayXml() {
    m_ProfileArray.reserve(4);
    m_DicArray.reserve(4);
  }

  // Replaces every profile; nullptr leaves the list empty. Elements that are not
  // dictionaries are skipped.
  bool LoadXmlWithArray(const PlistArray* array);

  const ProfileArray& GetProfileArray() const { return m_ProfileArray; }
  const PlistArray& GetProfileDicArray();
  void ResetProfileDicArray();
  int32_t ProfileNumber() const { return static_cast<int32_t>(m_ProfileArray.size()); }

  ProfileXml* GetProfileWithIndex(int32_t index) const;
  ProfileXml* GetProfileWithProfileName(std::string_view name) const;
  ProfileXml* GetProfileWithAppIdentifier(std::string_view identifier) const;
  int32_t FindProfileIndexWithProfileName(std::string_view name) const;
  int32_t FindProfileIndexWithAppIdentifier(std::string_view identifier) const;

  // The profile of an application: the first whose identifier matches and, unless it is
  // one of the two special profiles, whose creator code matches too.
  ProfileXml* GetProfileWithApp(std::string_view identifier, int32_t fileType) const;
  // Position of the first profile with exactly this identifier and creator code, or -1.
  int32_t FindProfileIndexWithApp(std::string_view identifier, int32_t fileType) const;

  void AddProfileWithDic(const PlistDict& dic);
  void AddProfile(std::unique_ptr<ProfileXml> profile);

  void RemoveProfileWithIndex(int32_t index);
  void RemoveProfileWithProfileName(std::string_view name);
  void RemoveProfileWithAppIdentifier(std::string_view identifier);

 private:
  // The last two answers of GetProfileWithApp (the front application's profile and the
  // global one), each kept while no profile identity changed. A copy or a move starts
  // empty and empties the source: the answers point into the list they were found in.
  class AppLookupMemo {
   public:
    AppLookupMemo() = default;
    AppLookupMemo(const AppLookupMemo&) {}
    AppLookupMemo(AppLookupMemo&& other) noexcept { other.Clear(); }
    AppLookupMemo& operator=(const AppLookupMemo&) {
      Clear();
      return *this;
    }
    AppLookupMemo& operator=(AppLookupMemo&& other) noexcept {
      Clear();
      other.Clear();
      return *this;
    }
    void Clear() {
      for (Entry& e : entries_) e.valid = false;
    }
    bool Find(std::string_view identifier, int32_t fileType, ProfileXml*& profile);
    void Keep(std::string_view identifier, int32_t fileType, ProfileXml* profile);

   private:
    struct Entry {
      bool valid = false;
      uint64_t generation = 0;
      std::string identifier;
      int32_t fileType = 0;
      ProfileXml* profile = nullptr;
    };
    Entry entries_[2];
    int last_ = 0;
  };

  ProfileXml* FindProfileWithApp(std::string_view identifier, int32_t fileType) const;

  ProfileArray m_ProfileArray;
  PlistArray m_DicArray;
  mutable AppLookupMemo appLookup_;
};
