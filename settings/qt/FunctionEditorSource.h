#pragma once

#include <cstdint>

#include "FunctionEditorSet.h"
#include "MouseTabModel.h"

class LanguageXml;

namespace settings {

class FcBaseView;
class UIDPIMenuXml;


// The application's one instance of each parameter editor, lent to whichever function view
// is active.
class FunctionEditorSource {
 public:
  virtual ~FunctionEditorSource() = default;
  // nullptr for FunctionEditor::None.
  virtual FcBaseView* Editor(FunctionEditor which) const = 0;
  virtual FcBaseView* Special(SpecialOption which) const = 0;
  // Hands the shown mouse's resolution menu to the resolution-steps editor; nullptr for none.
  virtual void SetDPIMenu(const UIDPIMenuXml* menu) = 0;
  // Re-captions every editor; the language outlives their use of it.
  virtual void SetLanguage(const LanguageXml& language) { (void)language; }
};

}  // namespace settings
