/*
 * Gives the shared document manager keyboard names: each method passes straight on to the base
 * class, which holds the user and default documents and does the loading, saving and resetting.
 */
#include "KeyboardXmlManager.h"

KeyboardXmlManager::KeyboardXmlManager() : XmlDocumentManager("Keyboard") {}

bool KeyboardXmlManager::LoadKeyboardXml(const std::string& path) { return LoadUserDocument(path); }

bool KeyboardXmlManager::LoadDefaultKeyboardXml(const std::string& path) { return LoadDefaultDocument(path); }

bool KeyboardXmlManager::SaveKeyboardFile(const std::optional<std::string>& path) { return SaveUserDocument(path); }

void KeyboardXmlManager::SetKeyboardXmlWithDic(const PlistDict* dic) { SetUserWithDic(dic); }

void KeyboardXmlManager::SetDefaultKeyboardXmlWithDic(const PlistDict* dic) { SetDefaultWithDic(dic); }

void KeyboardXmlManager::LoadDefault() { ResetUserToDefault(); }
