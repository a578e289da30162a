#pragma once

#include "FunctionEditorSource.h"

namespace settings {

// A source without editors: the function tabs show functions but no parameter editor.
class NoFunctionEditors : public FunctionEditorSource {
 public:
  FcBaseView* Editor(FunctionEditor) const override { return nullptr; }
  FcBaseView* Special(SpecialOption) const override { return nullptr; }
  void SetDPIMenu(const UIDPIMenuXml*) override {}
};

}  // namespace settings
