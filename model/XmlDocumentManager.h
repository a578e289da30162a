#pragma once

#include <optional>
#include <string>

#include "MyFileManager.h"
#include "PlistTextEdit.h"
#include "PlistValue.h"
#include "SettingsFile.h"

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
  // Why the last load, save or update of the user file failed (Ok() after a success).
  const SettingsFile::Status& UserFileStatus() const { return userStatus_; }
  // Why the last load of the shipped default failed (Ok() after a success).
  const SettingsFile::Status& DefaultFileStatus() const { return defaultStatus_; }
  const char* RootKey() const { return rootKey_; }
  // The user document as a save would write it.
  PlistDict UserDictionary() { return (user_.*GetDic)(); }

 protected:
  bool LoadUserDocument(const std::string& path) { return Load(user_, m_XmlPath, path, &userStatus_); }
  bool LoadDefaultDocument(const std::string& path) { return Load(default_, m_DefaultXmlPath, path, &defaultStatus_); }

  // Writes {rootKey: user dictionary} to the given path, or to the last user path.
  bool SaveUserDocument(const std::optional<std::string>& path) {
    const std::string& target = path ? *path : m_XmlPath;
    if (target.empty()) {
      userStatus_ = {SettingsFile::Problem::Missing, target, 0, {}};
      return false;
    }
    PlistDict root;
    root.emplace(rootKey_, PlistValue((user_.*GetDic)()));
    return PlistValue(std::move(root)).WriteFile(MyFileManager::ExpandTilde(target), &userStatus_);
  }

  // Read-modify-write of one value of the user file as it is now on disk. edit changes the
  // document's dictionary in place, says where (a path below the root key) and gives that
  // value's new element text; it answers whether it could. Only that element of the file's
  // text is replaced, so the rest stays byte for byte. Where the value cannot be found in the
  // text, nothing is written: a whole rewrite would lose what the user put there (comments,
  // numbers beyond 64 bits, a document type). Nor is a file that cannot be read, or is not
  // of the document's shape.
  template <class Edit>
  bool UpdateUserFile(Edit&& edit) {
    const std::string full = MyFileManager::ExpandTilde(m_XmlPath);
    if (m_XmlPath.empty()) {
      userStatus_ = {SettingsFile::Problem::Missing, full, 0, {}};
      return false;
    }
    std::optional<std::string> text = SettingsFile::Read(full, &userStatus_);
    if (!text) return false;
    SettingsFile::Problem problem = SettingsFile::Problem::None;
    std::optional<PlistValue> root = PlistValue::FromXml(*text, problem);
    if (!root) {
      userStatus_ = {problem, full, 0, {}};
      return false;
    }
    PlistValue* doc = root->Find(rootKey_);
    if (!doc || !doc->IsDict()) return WrongShape(full, std::string("no \"") + rootKey_ + "\" dictionary at the top");
    std::string mismatch, element;
    PlistTextEdit::Path where{std::string(rootKey_)};
    if (!edit(*doc->AsDict(), mismatch, where, element)) return WrongShape(full, mismatch);
    std::optional<std::string> edited = PlistTextEdit::ReplaceValue(*text, where, element);
    if (edited && PlistValue::FromXml(*edited) == root) return SettingsFile::Write(full, *edited, &userStatus_);
    userStatus_ = {SettingsFile::Problem::NotEditableInPlace, full, 0, {}};
    return false;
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
  bool Load(Doc& doc, std::string& pathField, const std::string& path, SettingsFile::Status* status) {
    pathField = path;
    std::string full = MyFileManager::ExpandTilde(path);
    SettingsFile::Status ignored;
    if (!status) status = &ignored;
    if (path.empty()) {
      *status = {SettingsFile::Problem::Missing, full, 0, {}};
      return false;
    }
    auto root = PlistValue::ReadFile(full, status);
    if (!root) return false;
    const PlistValue* value = root->Find(rootKey_);
    if (!value || !value->IsDict()) {
      *status = {SettingsFile::Problem::WrongShape, full, 0,
                 std::string("no \"") + rootKey_ + "\" dictionary at the top"};
      return false;
    }
    doc.SetWithDic(*value->AsDict());
    return true;
  }

  bool WrongShape(const std::string& path, std::string detail) {
    userStatus_ = {SettingsFile::Problem::WrongShape, path, 0, std::move(detail)};
    return false;
  }

  const char* rootKey_;
  SettingsFile::Status userStatus_;
  SettingsFile::Status defaultStatus_;
  Doc user_;
  Doc default_;
};
