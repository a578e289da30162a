#include "PenFuncView.h"

#include "PenXmlManager.h"

namespace settings {

namespace {

const char* PenRowImage(std::string_view) { return "blue.png"; }

const FunctionViewConfig kPenConfig{"PenFuncView", 0, "BMP/Pen", &PenRowImage, kSharedFunctionEditors, false, false};

}  // namespace

PenFuncView::PenFuncView(const FunctionViewServices& services, QWidget* parent)
    : FunctionView(kPenConfig, services, parent) {}

bool PenFuncView::TakeManager(TabDocument document) {
  PenXmlManager* const* manager = std::get_if<PenXmlManager*>(&document);
  m_PenXmlManager = manager ? *manager : nullptr;
  return m_PenXmlManager != nullptr;
}

ProfileArrayXml* PenFuncView::WorkingProfiles() {
  return m_PenXmlManager ? &m_PenXmlManager->GetPenXml().GetProfileArray() : nullptr;
}

ProfileArrayXml* PenFuncView::DefaultProfiles() {
  return m_PenXmlManager ? &m_PenXmlManager->GetDefaultPenXml().GetProfileArray() : nullptr;
}

bool PenFuncView::SaveDocument() { return m_PenXmlManager && m_PenXmlManager->SavePenFile(); }

}  // namespace settings
