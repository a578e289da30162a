#pragma once

#include "DocumentFunctionView.h"
#include "KeyboardXmlManager.h"

namespace settings {

// The keyboard tab: the extra keys of the maker's keyboards per application profile, kept in
// "Keyboard.xml".
class KeyboardFuncView
    : public DocumentFunctionView<KeyboardXmlManager, KeyboardXml, &KeyboardXmlManager::GetKeyboardXml,
                                  &KeyboardXmlManager::GetDefaultKeyboardXml, &KeyboardXmlManager::SaveKeyboardFile> {
 public:
  explicit KeyboardFuncView(const FunctionViewServices& services, QWidget* parent = nullptr);
};

}  // namespace settings
