#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "LanguageInfo.h"
#include "PlistValue.h"
#include "Preferences.h"

// The language tables below the "String/" folder and the one selected for the interface.
// The system's preferred languages come from the given preferences, which must outlive it.
class LanguageXml {
 public:
  explicit LanguageXml(const Preferences& preferences);

  // Lists every "xml" file below the folder; loads no table.
  void LaodLanguage(const std::string& folderPath);

  const std::vector<LanguageInfo>& GetLanguageInfoArray() const { return m_LanguageInfoArray; }
  // nullptr when the index is outside the list / when nothing is selected.
  const LanguageInfo* GetLanguageInfoByIndex(int index) const;
  const LanguageInfo* GetLanguageInfoBySelect() const { return GetLanguageInfoByIndex(m_selecIndex); }
  int GetSelectIndex() const { return m_selecIndex; }

  // -1 when not found. The first two ignore case; the last compares exactly.
  int FindSystemLanguageIndex() const;
  int FindEnglishLanguageIndex() const;
  int FindLanguageIndexWithID(std::string_view identifier) const;

  // The system's language, else English, else the first; nothing with an empty list.
  void LoadSystemLanguage();
  // An index outside the list selects by the system instead.
  void SetLanguageIndex(int index);

  // The selected table's text for the key, or the fallback when there is no selection,
  // no key, or no non-empty text.
  std::string GetString(std::string_view key, std::string_view fallback) const;

 private:
  void SelectNone();

  const Preferences& preferences_;
  int m_selecIndex = -1;
  std::vector<LanguageInfo> m_LanguageInfoArray;
  PlistDict m_LanguageDic;
  std::string m_LanguagePath;
};
