#pragma once

#include <optional>
#include <string>

#include "PenXml.h"
#include "PlistValue.h"
#include "XmlDocumentManager.h"

// "Pen.xml" of one device: the user's copy and the shipped default.
class PenXmlManager : public XmlDocumentManager<PenXml, &PenXml::GetPenDic> {
 public:
  PenXmlManager();

  bool LoadPenXml(const std::string& path);
  bool LoadDefaultPenXml(const std::string& path);
  // Without a path, writes to where the user document was last loaded from.
  bool SavePenFile(const std::optional<std::string>& path = std::nullopt);
  PenXml& GetPenXml() { return UserDocument(); }
  PenXml& GetDefaultPenXml() { return DefaultDocument(); }
  // nullptr changes nothing.
  void SetPenXmlWithDic(const PlistDict* dic);
  void SetDefaultPenXmlWithDic(const PlistDict* dic);
  // The user document takes the default's values in memory; the file changes on save.
  void LoadDefault();
};
