#pragma once

#include "DocumentFunctionView.h"
#include "PenXmlManager.h"

namespace settings {

// The pen tab: every pen button's function per application profile, kept in "Pen.xml".
class PenFuncView : public DocumentFunctionView<PenXmlManager, PenXml, &PenXmlManager::GetPenXml,
                                                &PenXmlManager::GetDefaultPenXml, &PenXmlManager::SavePenFile> {
 public:
  explicit PenFuncView(const FunctionViewServices& services, QWidget* parent = nullptr);
};

}  // namespace settings
