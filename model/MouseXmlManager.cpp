#include "MouseXmlManager.h"

MouseXmlManager::MouseXmlManager() : XmlDocumentManager("Mouse") {}

bool MouseXmlManager::LoadMouseXml(const std::string& path) { return LoadUserDocument(path); }

bool MouseXmlManager::LoadDefaultMouseXml(const std::string& path) { return LoadDefaultDocument(path); }

bool MouseXmlManager::SaveMouseFile(const std::optional<std::string>& path) { return SaveUserDocument(path); }

void MouseXmlManager::SetMouseXmlWithDic(const PlistDict* dic) { SetUserWithDic(dic); }

void MouseXmlManager::SetDefaultMouseXmlWithDic(const PlistDict* dic) { SetDefaultWithDic(dic); }

void MouseXmlManager::LoadDefault() { ResetUserToDefault(); }
