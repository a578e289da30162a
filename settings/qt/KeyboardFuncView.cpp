#include "KeyboardFuncView.h"

#include "KeyboardXmlManager.h"

namespace settings {

namespace {

const char* KeyboardRowImage(std::string_view) { return "blue.png"; }

const FunctionViewConfig kKeyboardConfig{"KeyboardFuncView", 400,   "BMP/Keyboard", &KeyboardRowImage,
                                         kSharedFunctionEditors, false, true};

}  // namespace

KeyboardFuncView::KeyboardFuncView(const FunctionViewServices& services, QWidget* parent)
    : FunctionView(kKeyboardConfig, services, parent) {}

bool KeyboardFuncView::TakeManager(TabDocument document) {
  KeyboardXmlManager* const* manager = std::get_if<KeyboardXmlManager*>(&document);
  m_KeyboardXmlManager = manager ? *manager : nullptr;
  return m_KeyboardXmlManager != nullptr;
}

ProfileArrayXml* KeyboardFuncView::WorkingProfiles() {
  return m_KeyboardXmlManager ? &m_KeyboardXmlManager->GetKeyboardXml().GetProfileArray() : nullptr;
}

ProfileArrayXml* KeyboardFuncView::DefaultProfiles() {
  return m_KeyboardXmlManager ? &m_KeyboardXmlManager->GetDefaultKeyboardXml().GetProfileArray() : nullptr;
}

bool KeyboardFuncView::SaveDocument() { return m_KeyboardXmlManager && m_KeyboardXmlManager->SaveKeyboardFile(); }

}  // namespace settings
