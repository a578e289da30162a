#pragma once

#include <string>

// One language table found on disk: its menu name, its code and where it lies.
class LanguageInfo {
 public:
  void SetLanguageInfo(std::string name, std::string identifier, std::string filePath) {
    m_LanguageName = std::move(name);
    m_LanguageID = std::move(identifier);
    m_LanguageFilePath = std::move(filePath);
  }
  const std::string& GetLanguageName() const { return m_LanguageName; }
  const std::string& GetLanguageID() const { return m_LanguageID; }
  const std::string& GetLanguageFilePath() const { return m_LanguageFilePath; }

 private:
  std::string m_LanguageName;
  std::string m_LanguageID;
  std::string m_LanguageFilePath;
};
