/*
 * Gives the user's and the default function text settings their own names for loading, saving and
 * resetting, each one a plain call into XmlDocumentManager. The base is handed GetFunctionSetDic,
 * which brings the dictionary up to date before answering it, so setters need no separate
 * ReloadData before that call.
 */
#pragma once

#include <optional>
#include <string>

#include "FunctionSetXml.h"
#include "XmlDocumentManager.h"

// The user's and the shipped "FunctionSet.xml" (root key "Function").
class FunctionSetXmlManager : public XmlDocumentManager<FunctionSetXml, &FunctionSetXml::GetFunctionSetDic> {
 public:
  FunctionSetXmlManager() : XmlDocumentManager("Function") {}

  bool LoadFunctionSetXml(const std::string& path) { return LoadUserDocument(path); }
  bool LoadDefaultFunctionSetXml(const std::string& path) { return LoadDefaultDocument(path); }
  bool SaveFunctionSetFile(const std::optional<std::string>& path = std::nullopt) { return SaveUserDocument(path); }
  FunctionSetXml& GetFunctionSetXml() { return UserDocument(); }
  FunctionSetXml& GetDefaultFunctionSetXml() { return DefaultDocument(); }
  void SetFunctionXmlWithDic(const PlistDict* dic) { SetUserWithDic(dic); }
  void SetDefaultFunctionXmlWithDic(const PlistDict* dic) { SetDefaultWithDic(dic); }
  void LoadDefault() { ResetUserToDefault(); }
};
