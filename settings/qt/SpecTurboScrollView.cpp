#include "SpecTurboScrollView.h"

namespace settings {

SpecTurboScrollView::SpecTurboScrollView(QWidget* parent)
    : SpecOptionView({"MouseTurboScrollButton", "SPEC_NM_TURBO_SCROLL", "Turbo Scroll"}, parent),
      m_btTurboScroll(Box()) {}

}  // namespace settings
