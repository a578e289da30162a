#include "BoardXmlManager.h"

BoardXmlManager::BoardXmlManager() : XmlDocumentManager("Board") {}

bool BoardXmlManager::LoadBoardXml(const std::string& path) { return LoadUserDocument(path); }

bool BoardXmlManager::LoadDefaultBoardXml(const std::string& path) { return LoadDefaultDocument(path); }

bool BoardXmlManager::SaveBoardFile(const std::optional<std::string>& path) { return SaveUserDocument(path); }

void BoardXmlManager::SetBoardXmlWithDic(const PlistDict* dic) { SetUserWithDic(dic); }

void BoardXmlManager::SetDefaultBoardXmlWithDic(const PlistDict* dic) { SetDefaultWithDic(dic); }

void BoardXmlManager::LoadDefault() { ResetUserToDefault(); }
