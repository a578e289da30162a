#include "BoardXmlManager.h"

BoardXmlManager::BoardXmlManager() : XmlDocumentManager("Board") {}

bool BoardXmlManager::LoadBoardXml(const std::string& path) { return LoadUserDocument(path); }

bool BoardXmlManager::LoadDefaultBoardXml(const std::string& path) { return LoadDefaultDocument(path); }

bool BoardXmlManager::SaveBoardFile(const std::optional<std::string>& path) { return SaveUserDocument(path); }

bool BoardXmlManager::SaveTouchScrollModel(int32_t strip, int32_t mode) {
  return UpdateUserFile([&](PlistDict& board, std::string& problem, PlistTextEdit::Path& where,
                            std::string& element) {
    auto list = board.find("TouchScroll");
    PlistArray* strips = list == board.end() ? nullptr : list->second.AsArray();
    PlistDict* entry = strips && strip >= 0 && static_cast<size_t>(strip) < strips->size()
                           ? (*strips)[static_cast<size_t>(strip)].AsDict()
                           : nullptr;
    if (!entry) {
      problem = "no touch strip " + std::to_string(strip + 1) + " in \"TouchScroll\"";
      return false;
    }
    (*entry)["TouchScrollModel"] = PlistValue(mode);
    where.insert(where.end(), {std::string("TouchScroll"), static_cast<size_t>(strip), std::string("TouchScrollModel")});
    element = "<integer>" + std::to_string(mode) + "</integer>";
    return true;
  });
}

void BoardXmlManager::SetBoardXmlWithDic(const PlistDict* dic) { SetUserWithDic(dic); }

void BoardXmlManager::SetDefaultBoardXmlWithDic(const PlistDict* dic) { SetDefaultWithDic(dic); }

void BoardXmlManager::LoadDefault() { ResetUserToDefault(); }
