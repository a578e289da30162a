#pragma once

#include <QPointer>

#include "BaseView.h"
#include "FcBaseView.h"

class QCheckBox;

namespace settings {

// One on/off option of a special mouse button, reported to the view under its key.
class SpecOptionView : public FcBaseView {
 public:
  struct Option {
    const char* key;         // reported with SpecialParamChange
    const char* captionKey;  // language key of the caption
    const char* caption;     // English caption
  };

  SpecOptionView(const Option& option, QWidget* parent);

  void SetParent(BaseView* parent) override { m_Parent = parent; }
  void SetLanguage(const LanguageXml* language) override;
  void SetSpecParam(int value, bool enable) override;

  void OnSelectChange();

 protected:
  QCheckBox* Box() const { return box_; }

 private:
  Option option_;
  QCheckBox* box_;
  QPointer<BaseView> m_Parent;
};

}  // namespace settings
