/*
 * Finds the language tables below a folder, selects one and looks up texts in it. LaodLanguage
 * lists name, code and path but keeps no texts; SetLanguageIndex reads the chosen file again into
 * m_LanguageDic, which is where GetString looks. An index is a position in the current list, so a
 * selection should follow each call of LaodLanguage, which rebuilds the list without touching the
 * selection.
 */
#include "LanguageXml.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "MyFileManager.h"

namespace fs = std::filesystem;

namespace {

// Folds only A to Z, so the result does not depend on the locale. The length test comes first
// because std::equal reads as many characters from b as a has.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Entries of one folder in name order, sub-folders walked where they stand, so that the
// listing order does not depend on the file system.
void Walk(const fs::path& folder, const fs::path& relative, std::vector<fs::path>& files) {
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  // The error_code forms keep a missing or unreadable folder from throwing; one that cannot be
  // opened simply adds no files.
  for (fs::directory_iterator it(folder / relative, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(*it);
  }
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path().filename() < b.path().filename(); });
  for (const fs::directory_entry& entry : entries) {
    // Paths stay relative to the starting folder, so a file b.xml in sub-folder a is listed as
    // a/b.xml.
    fs::path child = relative / entry.path().filename();
    // Linked folders are not followed, so a link loop cannot trap the walk.
    if (fs::is_directory(entry.symlink_status(ec))) {
      Walk(folder, child, files);
    } else {
      files.push_back(child);
    }
  }
}

}  // namespace

LanguageXml::LanguageXml(const Preferences& preferences) : preferences_(preferences) {
  m_LanguageInfoArray.reserve(26);
}

void LanguageXml::LaodLanguage(const std::string& folderPath) {
  m_LanguagePath = folderPath;
  m_LanguageInfoArray.clear();
  if (folderPath.empty()) return;
  std::vector<fs::path> files;
  Walk(fs::path(folderPath), fs::path(), files);
  for (const fs::path& relative : files) {
    if (relative.extension() != ".xml") continue;
    std::string full = (fs::path(folderPath) / relative).string();
    auto table = PlistValue::ReadFile(full);
    // A file that yields no dictionary, or has no LANGUAGE_NAME string, is left out. A missing
    // LANGUAGE_ID only leaves the code empty, and the table can still be chosen by index.
    if (!table || !table->IsDict()) continue;
    const PlistValue* name = table->Find("LANGUAGE_NAME");
    if (!name || !name->IsString()) continue;
    const PlistValue* id = table->Find("LANGUAGE_ID");
    LanguageInfo info;
    info.SetLanguageInfo(*name->AsString(), id ? id->StringValue() : std::string(), full);
    m_LanguageInfoArray.push_back(std::move(info));
  }
}

const LanguageInfo* LanguageXml::GetLanguageInfoByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(m_LanguageInfoArray.size())) return nullptr;
  return &m_LanguageInfoArray[static_cast<std::size_t>(index)];
}

int LanguageXml::FindSystemLanguageIndex() const {
  std::vector<std::string> preferred = preferences_.PreferredLanguages();
  if (preferred.empty()) return -1;
  for (std::size_t i = 0; i < m_LanguageInfoArray.size(); ++i) {
    // Only the first preferred language counts and the whole code must match: "de-DE" does not
    // find a table coded "de".
    if (SameIgnoringCase(m_LanguageInfoArray[i].GetLanguageID(), preferred.front())) return static_cast<int>(i);
  }
  return -1;
}

int LanguageXml::FindEnglishLanguageIndex() const {
  for (std::size_t i = 0; i < m_LanguageInfoArray.size(); ++i) {
    if (SameIgnoringCase(m_LanguageInfoArray[i].GetLanguageID(), "en")) return static_cast<int>(i);
  }
  return -1;
}

int LanguageXml::FindLanguageIndexWithID(std::string_view identifier) const {
  for (std::size_t i = 0; i < m_LanguageInfoArray.size(); ++i) {
    if (m_LanguageInfoArray[i].GetLanguageID() == identifier) return static_cast<int>(i);
  }
  return -1;
}

void LanguageXml::LoadSystemLanguage() {
  int index = FindSystemLanguageIndex();
  if (index < 0) index = FindEnglishLanguageIndex();
  if (index < 0 && !m_LanguageInfoArray.empty()) index = 0;
  // Still negative here only when the list is empty, since any entry would have given index 0.
  if (index < 0) {
    SelectNone();
    return;
  }
  SetLanguageIndex(index);
}

void LanguageXml::SetLanguageIndex(int index) {
  const LanguageInfo* info = GetLanguageInfoByIndex(index);
  if (!info) {
    // LoadSystemLanguage hands back only indexes inside the list, so this cannot loop.
    LoadSystemLanguage();
    return;
  }
  // The old selection is dropped first, so a listed file that has since vanished leaves nothing
  // selected instead of the previous table.
  SelectNone();
  if (m_LanguagePath.empty() || !MyFileManager::FileExists(info->GetLanguageFilePath())) return;
  // Set before the read: a file that exists but holds no dictionary stays selected with no texts,
  // and GetString then answers with fallbacks.
  m_selecIndex = index;
  auto table = PlistValue::ReadFile(info->GetLanguageFilePath());
  if (table && table->IsDict()) m_LanguageDic = std::move(*table->AsDict());
}

void LanguageXml::SelectNone() {
  m_selecIndex = -1;
  m_LanguageDic.clear();
}

std::string LanguageXml::GetString(std::string_view key, std::string_view fallback) const {
  if (m_selecIndex < 0 || key.empty()) return std::string(fallback);
  const PlistValue* text = nullptr;
  if (auto it = m_LanguageDic.find(key); it != m_LanguageDic.end()) text = &it->second;
  if (!text || !text->IsString() || text->AsString()->empty()) return std::string(fallback);
  return *text->AsString();
}
