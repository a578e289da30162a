#include "SpecQuickScrollView.h"

namespace settings {

SpecQuickScrollView::SpecQuickScrollView(QWidget* parent)
    : SpecOptionView({"MouseQuickScrollButton", "SPEC_NM_QUICK_SCROLL", "Quick Scroll"}, parent),
      m_btQuickScroll(Box()) {}

}  // namespace settings
