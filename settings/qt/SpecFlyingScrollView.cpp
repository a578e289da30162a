#include "SpecFlyingScrollView.h"

namespace settings {

SpecFlyingScrollView::SpecFlyingScrollView(QWidget* parent)
    : SpecOptionView({"MouseFlyingScrollButton", "FUNP_V_SPEC_FLYING_SCROLL", "Flying Scroll"}, parent),
      m_btFlyingScroll(Box()) {}

}  // namespace settings
