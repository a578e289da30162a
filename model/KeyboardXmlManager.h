#pragma once

#include <optional>
#include <string>

#include "KeyboardXml.h"
#include "PlistValue.h"
#include "XmlDocumentManager.h"

// "Keyboard.xml" of one device: the user's copy and the shipped default.
class KeyboardXmlManager : public XmlDocumentManager<KeyboardXml, &KeyboardXml::GetKeyboardDic> {
 public:
  KeyboardXmlManager();

  bool LoadKeyboardXml(const std::string& path);
  bool LoadDefaultKeyboardXml(const std::string& path);
  // Without a path, writes to where the user document was last loaded from.
  bool SaveKeyboardFile(const std::optional<std::string>& path = std::nullopt);
  KeyboardXml& GetKeyboardXml() { return UserDocument(); }
  KeyboardXml& GetDefaultKeyboardXml() { return DefaultDocument(); }
  // nullptr changes nothing.
  void SetKeyboardXmlWithDic(const PlistDict* dic);
  void SetDefaultKeyboardXmlWithDic(const PlistDict* dic);
  // The user document takes the default's values in memory; the file changes on save.
  void LoadDefault();
};
