#include "BoardFuncView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <string_view>

#include "BoardXmlManager.h"
#include "KeepingSlider.h"
#include "QtCaption.h"
#include "UIXml.h"

namespace settings {

namespace {

const char* BoardRowImage(std::string_view type) {
  if (type == "BoardSoftButton") return "yellow.png";
  for (std::string_view scroll : {"BoardZScrollButton", "BoardRScrollButton", "BoardTouchScroll", "BoardTouchScrollUp",
                                  "BoardTouchScrollDown", "BoardSliderScrollUp", "BoardSliderScrollDown"})
    if (type == scroll) return "red.png";
  return "blue.png";
}

const FunctionViewConfig kBoardConfig{.objectName = "BoardFuncView",
                                      .uiIndexBase = 100,
                                      .pictureFolder = "BMP/Board",
                                      .rowImage = &BoardRowImage,
                                      .editors = kSharedFunctionEditors,
                                      .specialOptions = false,
                                      .hideFunctionWithoutOne = false};

// The slider's range belongs to the layout; the stored value is kept as it is.
constexpr int kScrollSpeedMin = 1, kScrollSpeedMax = 10;

}  // namespace

BoardFuncView::BoardFuncView(const FunctionViewServices& services, QWidget* parent)
    : DocumentFunctionView(kBoardConfig, services, parent) {
  m_sbxScrollSpeed = new QGroupBox(this);
  m_ScrollSpeedSlow = new QLabel(m_sbxScrollSpeed);
  m_ScrollSpeedFast = new QLabel(m_sbxScrollSpeed);
  m_slScrollSpeed = new KeepingSlider(kScrollSpeedMin, kScrollSpeedMax, m_sbxScrollSpeed);
  auto* row = new QHBoxLayout(m_sbxScrollSpeed);
  row->addWidget(m_ScrollSpeedSlow);
  row->addWidget(m_slScrollSpeed, 1);
  row->addWidget(m_ScrollSpeedFast);
  ExtrasLayout()->addWidget(m_sbxScrollSpeed);
  PutCommandsAfter(m_slScrollSpeed);
  RecaptionExtras();
}

void BoardFuncView::RecaptionExtras() {
  m_sbxScrollSpeed->setTitle(QString::fromStdString(Caption("VIEW_BASE_SCROLL", "Scroll")));
  m_slScrollSpeed->setAccessibleName(m_sbxScrollSpeed->title());
  SetCaption(m_ScrollSpeedSlow, Caption("VIEW_BASE_SLOW", "Slow"));
  SetCaption(m_ScrollSpeedFast, Caption("VIEW_BASE_FAST", "Fast"));
}

void BoardFuncView::UIEnable(const UIXml* description) {
  if (!description) return;
  m_sbxScrollSpeed->setVisible(description->GetUIBoardViewXml().ScrollSpeedBeShow());
}

bool BoardFuncView::DeviceShown() {
  if (model_.Editable()) m_slScrollSpeed->ShowStored(model_.ScrollSpeed());
  return true;
}

void BoardFuncView::DefaultLoaded() {
  if (model_.Editable()) m_slScrollSpeed->ShowStored(model_.LoadDefaultScrollSpeed());
}

void BoardFuncView::StoreShown() {
  // A slider the description hides still shows the stored value, so it writes it back unchanged.
  if (model_.Editable()) model_.SetScrollSpeed(m_slScrollSpeed->value());
}

bool BoardFuncView::SaveDocument() {
  if (!model_.Editable()) return false;
  StoreShown();
  return model_.Save();
}

}  // namespace settings
