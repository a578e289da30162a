#pragma once

#include <optional>
#include <string>

#include "TMouseXml.h"
#include "PlistValue.h"
#include "XmlDocumentManager.h"

// "TMouse.xml" of one device: the user's copy and the shipped default.
class TMouseXmlManager : public XmlDocumentManager<TMouseXml, &TMouseXml::GetTMouseDic> {
 public:
  TMouseXmlManager();

  bool LoadTMouseXml(const std::string& path);
  bool LoadDefaultTMouseXml(const std::string& path);
  // Without a path, writes to where the user document was last loaded from.
  bool SaveTMouseFile(const std::optional<std::string>& path = std::nullopt);
  TMouseXml& GetTMouseXml() { return UserDocument(); }
  TMouseXml& GetDefaultTMouseXml() { return DefaultDocument(); }
  // nullptr changes nothing.
  void SetTMouseXmlWithDic(const PlistDict* dic);
  void SetDefaultTMouseXmlWithDic(const PlistDict* dic);
  // The user document takes the default's values in memory; the file changes on save.
  void LoadDefault();
};
