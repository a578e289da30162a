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
  // Writes one touch strip's mode (the strip by its position in "TouchScroll") into the user
  // file as it is on disk, leaving the rest of the file as it is. Nothing is written when the
  // file cannot be read or has no such strip; UserFileStatus() says why.
  bool SaveTouchScrollModel(int32_t strip, int32_t mode);
  BoardXml& GetBoardXml() { return UserDocument(); }
  BoardXml& GetDefaultBoardXml() { return DefaultDocument(); }
  // nullptr changes nothing.
  void SetBoardXmlWithDic(const PlistDict* dic);
  void SetDefaultBoardXmlWithDic(const PlistDict* dic);
  // The user document takes the default's values in memory; the file changes on save.
  void LoadDefault();
};
