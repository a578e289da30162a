#include "TMouseXmlManager.h"

TMouseXmlManager::TMouseXmlManager() : XmlDocumentManager("TMouse") {}

bool TMouseXmlManager::LoadTMouseXml(const std::string& path) { return LoadUserDocument(path); }

bool TMouseXmlManager::LoadDefaultTMouseXml(const std::string& path) { return LoadDefaultDocument(path); }

bool TMouseXmlManager::SaveTMouseFile(const std::optional<std::string>& path) { return SaveUserDocument(path); }

void TMouseXmlManager::SetTMouseXmlWithDic(const PlistDict* dic) { SetUserWithDic(dic); }

void TMouseXmlManager::SetDefaultTMouseXmlWithDic(const PlistDict* dic) { SetDefaultWithDic(dic); }

void TMouseXmlManager::LoadDefault() { ResetUserToDefault(); }
