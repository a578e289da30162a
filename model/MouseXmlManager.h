#pragma once

#include <optional>
#include <string>

#include "MouseXml.h"
#include "PlistValue.h"
#include "XmlDocumentManager.h"

// "Mouse.xml" of one device: the user's copy and the shipped default.
class MouseXmlManager : public XmlDocumentManager<MouseXml, &MouseXml::GetMouseDic> {
 public:
  MouseXmlManager();

  bool LoadMouseXml(const std::string& path);
  bool LoadDefaultMouseXml(const std::string& path);
  // Without a path, writes to where the user document was last loaded from.
  bool SaveMouseFile(const std::optional<std::string>& path = std::nullopt);
  MouseXml& GetMouseXml() { return UserDocument(); }
  MouseXml& GetDefaultMouseXml() { return DefaultDocument(); }
  // nullptr changes nothing.
  void SetMouseXmlWithDic(const PlistDict* dic);
  void SetDefaultMouseXmlWithDic(const PlistDict* dic);
  // The user document takes the default's values in memory; the file changes on save.
  void LoadDefault();
};
