#include "SpecQuickScrollView.h"

namespace settings {

SpecQuickScrollView::SpecQuickScrollView(QWidget* parent)
    : SpecOptionView({"MouseQuickScrollButton", "FUNP_V_SPEC_QUICK_SCROLL", "Quick Scroll"}, parent),
      m_btQuickScroll(Box()) {}

}  // namespace settings
