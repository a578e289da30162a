#pragma once

#include "SpecOptionView.h"

namespace settings {

// The "Turbo Scroll" option of a special mouse button.
class SpecTurboScrollView : public SpecOptionView {
 public:
  explicit SpecTurboScrollView(QWidget* parent = nullptr);

  QCheckBox* const m_btTurboScroll;
};

}  // namespace settings
