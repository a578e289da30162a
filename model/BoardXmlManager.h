#pragma once

#include <optional>
#include <string>

#include "BoardXml.h"
#include "PlistValue.h"
#include "XmlDocumentManager.h"

// "Board.xml" of one device: the user's copy and the shipped default.
class BoardXmlManager : public XmlDocumentManager<BoardXml, &BoardXml::GetBoardDic> {
 public:
  BoardXmlManager();

  bool LoadBoardXml(const std::string& path);
  bool LoadDefaultBoardXml(const std::string& path);
  // Without a path, writes to where the user document was last loaded from.
  bool SaveBoardFile(const std::optional<std::string>& path = std::nullopt);
  BoardXml& GetBoardXml() { return UserDocument(); }
  BoardXml& GetDefaultBoardXml() { return DefaultDocument(); }
  // nullptr changes nothing.
  void SetBoardXmlWithDic(const PlistDict* dic);
  void SetDefaultBoardXmlWithDic(const PlistDict* dic);
  // The user document takes the default's values in memory; the file changes on save.
  void LoadDefault();
};
