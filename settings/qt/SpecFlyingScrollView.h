#pragma once

#include "SpecOptionView.h"

namespace settings {

// The "Flying Scroll" option of a special mouse button.
class SpecFlyingScrollView : public SpecOptionView {
 public:
  explicit SpecFlyingScrollView(QWidget* parent = nullptr);

  QCheckBox* const m_btFlyingScroll;
};

}  // namespace settings
