#include "SpecFlyingScrollView.h"

namespace settings {

SpecFlyingScrollView::SpecFlyingScrollView(QWidget* parent)
    : SpecOptionView({"MouseFlyingScrollButton", "SPEC_NM_FLYING_SCROLL", "Flying Scroll"}, parent),
      m_btFlyingScroll(Box()) {}

}  // namespace settings
