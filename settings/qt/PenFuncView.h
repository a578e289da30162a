#pragma once

#include "FunctionView.h"

class PenXmlManager;

namespace settings {

// The pen tab: every pen button's function per application profile, kept in "Pen.xml".
class PenFuncView : public FunctionView {
 public:
  explicit PenFuncView(const FunctionViewServices& services, QWidget* parent = nullptr);

 protected:
  bool TakeManager(TabDocument document) override;
  ProfileArrayXml* WorkingProfiles() override;
  ProfileArrayXml* DefaultProfiles() override;
  bool SaveDocument() override;

 private:
  PenXmlManager* m_PenXmlManager = nullptr;
};

}  // namespace settings
