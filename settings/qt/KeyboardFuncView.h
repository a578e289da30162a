#pragma once

#include "FunctionView.h"

class KeyboardXmlManager;

namespace settings {

// The keyboard tab: the extra keys of the maker's keyboards per application profile, kept in
// "Keyboard.xml".
class KeyboardFuncView : public FunctionView {
 public:
  explicit KeyboardFuncView(const FunctionViewServices& services, QWidget* parent = nullptr);

 protected:
  bool TakeManager(TabDocument document) override;
  ProfileArrayXml* WorkingProfiles() override;
  ProfileArrayXml* DefaultProfiles() override;
  bool SaveDocument() override;

 private:
  KeyboardXmlManager* m_KeyboardXmlManager = nullptr;
};

}  // namespace settings
