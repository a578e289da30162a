#include "SpecTurboScrollView.h"

namespace settings {

SpecTurboScrollView::SpecTurboScrollView(QWidget* parent)
    : SpecOptionView({"MouseTurboScrollButton", "FUNP_V_SPEC_TURBO_SCROLL", "Turbo Scroll"}, parent),
      m_btTurboScroll(Box()) {}

}  // namespace settings
