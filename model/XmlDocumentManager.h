#pragma once

#include <optional>
#include <string>

#include "MyFileManager.h"
#include "PlistValue.h"

// The shared body of every document manager: a user document and a shipped default,
// the paths they were last loaded from, and the load/save/reset rules. Each named
// manager derives from it and adds the operation names of its document.
//
// Doc must offer SetWithDic(const PlistDict&) and, through GetDic, the refreshed
// dictionary that a save writes.
template <class Doc, const PlistDict& (Doc::*GetDic)()>
class XmlDocumentManager {
 public:
  explicit XmlDocumentManager(const char* rootKey) : rootKey_(rootKey) {}

  const std::string& UserPath() const { return m_XmlPath; }
  const std::string& DefaultPath() const { return m_DefaultXmlPath; }

 protected:
  bool LoadUserDocument(const std::string& path) { return Load(user_, m_XmlPath, path); }
  bool LoadDefaultDocument(const std::string& path) { return Load(default_, m_DefaultXmlPath, path); }

  // Writes {rootKey: user dictionary} to the given path, or to the last user path.
  bool SaveUserDocument(const std::optional<std::string>& path) {
    const std::string& target = path ? *path : m_XmlPath;
    if (target.empty()) return false;
    PlistDict root;
    root.emplace(rootKey_, PlistValue((user_.*GetDic)()));
    return PlistValue(std::move(root)).WriteFile(MyFileManager::ExpandTilde(target));
  }

  void SetUserWithDic(const PlistDict* dic) {
    if (dic) user_.SetWithDic(*dic);
  }
  void SetDefaultWithDic(const PlistDict* dic) {
    if (dic) default_.SetWithDic(*dic);
  }
  // Memory only; the caller saves when it wants the reset kept.
  void ResetUserToDefault() {
    PlistDict copy = (default_.*GetDic)();
    user_.SetWithDic(copy);
  }

  Doc& UserDocument() { return user_; }
  Doc& DefaultDocument() { return default_; }

  std::string m_XmlPath;
  std::string m_DefaultXmlPath;

 private:
  bool Load(Doc& doc, std::string& pathField, const std::string& path) {
    pathField = path;
    std::string full = MyFileManager::ExpandTilde(path);
    if (path.empty() || !MyFileManager::FileExists(full)) return false;
    auto root = PlistValue::ReadFile(full);
    if (!root || !root->IsDict()) return false;
    const PlistValue* value = root->Find(rootKey_);
    if (!value || !value->IsDict()) return false;
    doc.SetWithDic(*value->AsDict());
    return true;
  }

  const char* rootKey_;
  Doc user_;
  Doc default_;
};
