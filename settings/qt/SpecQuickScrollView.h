#pragma once

#include "SpecOptionView.h"

namespace settings {

// The "Quick Scroll" option of a special mouse button.
class SpecQuickScrollView : public SpecOptionView {
 public:
  explicit SpecQuickScrollView(QWidget* parent = nullptr);

  QCheckBox* const m_btQuickScroll;
};

}  // namespace settings
