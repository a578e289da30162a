#include "PenXmlManager.h"

PenXmlManager::PenXmlManager() : XmlDocumentManager("Pen") {}

bool PenXmlManager::LoadPenXml(const std::string& path) { return LoadUserDocument(path); }

bool PenXmlManager::LoadDefaultPenXml(const std::string& path) { return LoadDefaultDocument(path); }

bool PenXmlManager::SavePenFile(const std::optional<std::string>& path) { return SaveUserDocument(path); }

void PenXmlManager::SetPenXmlWithDic(const PlistDict* dic) { SetUserWithDic(dic); }

void PenXmlManager::SetDefaultPenXmlWithDic(const PlistDict* dic) { SetDefaultWithDic(dic); }

void PenXmlManager::LoadDefault() { ResetUserToDefault(); }
