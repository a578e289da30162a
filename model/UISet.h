#pragma once

#include <optional>
#include <string>

#include "PlistValue.h"
#include "SettingsFile.h"

// "SetUI.xml": the interface language the user chose. The root dictionary holds the keys.
class UISet {
 public:
  bool LoadXmlFile(const std::string& path);
  bool SetWithDic(const PlistDict& dic);
  bool SaveXmlFile(const std::string& path);
  void ReloadData();
  const PlistDict& GetUISetDic();
  // The chosen "LANGUAGE_ID"; empty when none was ever read or set.
  const std::string& GetUILanguageID() const;
  void SetUILangaugeID(const std::string& languageID) { m_UILanguageID = languageID; }
  // Why the last load failed (Ok() after a success).
  const SettingsFile::Status& FileStatus() const { return status_; }

 private:
  PlistDict m_UISetDic;
  std::string m_XmlPath;
  std::optional<std::string> m_UILanguageID;
  SettingsFile::Status status_;
};
