#pragma once

#include <optional>
#include <string>

#include "MappingXml.h"
#include "XmlDocumentManager.h"

// The user's and the shipped "Mapping.xml" of one device.
class MappingXmlManager : public XmlDocumentManager<MappingXml, &MappingXml::GetMappingDic> {
 public:
  MappingXmlManager() : XmlDocumentManager("Mapping") {}

  bool LoadMappingXml(const std::string& path) { return LoadUserDocument(path); }
  bool LoadDefaultMappingXml(const std::string& path) { return LoadDefaultDocument(path); }
  // Writes to the given path, or to the path of the last user load.
  bool SaveMappingXmlFile(const std::optional<std::string>& path = std::nullopt) { return SaveUserDocument(path); }
  MappingXml& GetMappingXml() { return UserDocument(); }
  MappingXml& GetDefaultMappingXml() { return DefaultDocument(); }
  // Nothing happens for nullptr.
  void SetMappingXmlWithDic(const PlistDict* dic) { SetUserWithDic(dic); }
  void SetDefaultMappingXmlWithDic(const PlistDict* dic) { SetDefaultWithDic(dic); }
  // Memory only; save to keep it.
  void LoadDefaultMapping() { ResetUserToDefault(); }
};
