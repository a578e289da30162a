#include "MouseFuncView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <algorithm>
#include <optional>

#include "ButtonXml.h"
#include "FcBaseView.h"
#include "FunctionEditorSource.h"
#include "MouseTabModel.h"
#include "MouseXmlManager.h"
#include "QtCaption.h"
#include "UIXml.h"

namespace settings {

namespace {

// A type that matches none of the tests, including an empty one, gets the blue picture.
const char* MouseRowImage(std::string_view type) {
  if (type == "MouseLEDButton" || type == "MouseExtentT1Button") return "green.png";
  if (type == "MouseConsumerButton" || type == "MouseDPIButton") return "red.png";
  if (type == "MouseVScrollUp" || type == "MouseVScrollDown") return "yellow.png";
  return "blue.png";
}

const FunctionViewConfig kMouseConfig{.objectName = "MouseFuncView",
                                      .uiIndexBase = 300,
                                      .pictureFolder = "BMP/Mouse",
                                      .rowImage = &MouseRowImage,
                                      .editors = kMouseFunctionEditors,
                                      .specialOptions = true,
                                      .hideFunctionWithoutOne = true};

// Both sliders are built with these bounds, so cursor speed and double-click time share one scale
// of 1 to 10.
constexpr int kSliderMin = 1, kSliderMax = 10;

KeepingSlider* MakeSlider(QWidget* parent) { return new KeepingSlider(kSliderMin, kSliderMax, parent); }

}  // namespace

MouseFuncView::MouseFuncView(const FunctionViewServices& services, QWidget* parent)
    : DocumentFunctionView(kMouseConfig, services, parent) {
  m_sbxCursorSpeed = new QGroupBox(this);
  m_tfCSSlow = new QLabel(m_sbxCursorSpeed);
  m_tfCSFast = new QLabel(m_sbxCursorSpeed);
  m_slCursorSpeed = MakeSlider(m_sbxCursorSpeed);
  auto* speed = new QHBoxLayout(m_sbxCursorSpeed);
  speed->addWidget(m_tfCSSlow);
  speed->addWidget(m_slCursorSpeed, 1);
  speed->addWidget(m_tfCSFast);
  m_sbxDoubleClickTime = new QGroupBox(this);
  m_tfDCShort = new QLabel(m_sbxDoubleClickTime);
  m_tfDCLong = new QLabel(m_sbxDoubleClickTime);
  m_slDoubleClickTime = MakeSlider(m_sbxDoubleClickTime);
  auto* doubleClick = new QHBoxLayout(m_sbxDoubleClickTime);
  doubleClick->addWidget(m_tfDCShort);
  doubleClick->addWidget(m_slDoubleClickTime, 1);
  doubleClick->addWidget(m_tfDCLong);
  m_bxDPI = new QGroupBox(this);
  m_tfDPI = new QLabel(m_bxDPI);
  m_tfDPIValue = new QLabel(m_bxDPI);
  auto* dpi = new QHBoxLayout(m_bxDPI);
  dpi->addWidget(m_tfDPI);
  dpi->addWidget(m_tfDPIValue, 1);
  ExtrasLayout()->addWidget(m_sbxCursorSpeed);
  ExtrasLayout()->addWidget(m_sbxDoubleClickTime);
  ExtrasLayout()->addWidget(m_bxDPI);
  m_bxDPI->hide();
  // Must come after all the labels and sliders are created, because it writes to each of them.
  RecaptionExtras();
}

// The sliders carry no text of their own, so each takes its box's title as accessible name; the
// title therefore has to be set first.
void MouseFuncView::RecaptionExtras() {
  m_sbxCursorSpeed->setTitle(QString::fromStdString(Caption("MOUSE_VIEW_CURSOR_SPEED", "Cursor Speed")));
  m_slCursorSpeed->setAccessibleName(m_sbxCursorSpeed->title());
  m_sbxDoubleClickTime->setTitle(QString::fromStdString(Caption("MOUSE_VIEW_DOUBLE_CLICK_TIME", "Double Click Time")));
  m_slDoubleClickTime->setAccessibleName(m_sbxDoubleClickTime->title());
  SetCaption(m_tfCSSlow, Caption("VIEW_BASE_SLOW", "Slow"));
  SetCaption(m_tfCSFast, Caption("VIEW_BASE_FAST", "Fast"));
  SetCaption(m_tfDCShort, Caption("VIEW_BASE_SHORT", "Short"));
  SetCaption(m_tfDCLong, Caption("VIEW_BASE_LONG", "Long"));
  SetCaption(m_tfDPI, Caption("MOUSE_VIEW_DPI", "Resolution"));
}

void MouseFuncView::UIEnable(const UIXml* description) {
  // Runs before the null check, so a resolution reported earlier disappears even when there is no
  // description. The sliders then keep their previous state.
  m_bxDPI->hide();
  if (!description) return;
  const UIMouseViewXml& ui = description->GetUIMouseViewXml();
  m_sbxCursorSpeed->setVisible(ui.CursorSpeedBeShow());
  m_slCursorSpeed->setEnabled(ui.CursorSpeedBeEnable());
  m_sbxDoubleClickTime->setVisible(ui.DoubleClickBeShow());
  m_slDoubleClickTime->setEnabled(ui.DoubleClickBeEnable());
}

bool MouseFuncView::DeviceShown() {
  if (!GetManager() || !Description()) return false;
  Editors().SetDPIMenu(&Description()->GetUIMouseViewXml().GetDPIMenu());
  m_slCursorSpeed->ShowStored(model_.CursorSpeed());
  m_slDoubleClickTime->ShowStored(model_.DoubleClickTime());
  return true;
}

std::string MouseFuncView::ButtonCaption(const ButtonXml& button) const {
  if (const MouseTabModel::SpecialScroll* special = MouseTabModel::CaptionedSpecialScroll(button))
    return CaptionOf(Language(), special->captionKey, special->englishCaption);
  return FunctionView::ButtonCaption(button);
}

void MouseFuncView::ButtonParamRefresh(ButtonXml* button, bool enable) {
  const MouseTabModel::SpecialScroll* special =
      button ? MouseTabModel::FindSpecialScroll(button->GetButtonSubType()) : nullptr;
  FcBaseView* option = special ? Editors().Special(special->option) : nullptr;
  if (option && option->parentWidget() != SpecialParamView()) option = nullptr;
  if (button && MouseTabModel::SpecialScrollOn(*button)) {
    // The option replaces the function.
    HideEditors();
    ShowFunctionControls(false);
  } else {
    FunctionView::ButtonParamRefresh(button, enable);
  }
  if (option) {
    option->SetSpecParam(button->GetButtonValue(), enable);
    option->show();
  }
}

void MouseFuncView::SpecialParamChange(const std::string& key, int number) {
  const UIButtonXml* uiButton = nullptr;
  ButtonXml* button = SelectedButton(&uiButton);
  if (!button || !uiButton || !MouseTabModel::SetSpecialScroll(*button, key, number)) return;
  ReloadTable();
  const FunctionXml& function = button->GetFunctionXml();
  ButtonUIRefresh(function.GetFuncGroup(), function.GetFuncName());
  ButtonParamRefresh(button, uiButton->EnableSetFunction());
}

void MouseFuncView::ParamChanging(ButtonXml& button) { MouseTabModel::FollowFunction(button); }

void MouseFuncView::DPIPush(int32_t, const std::string&, int32_t value) {
  m_bxDPI->show();
  m_tfDPIValue->setText(QString::number(value));
  // Joins caption and number, for example "Resolution 1600", so the value label makes sense when
  // read alone; its text must already be set.
  m_tfDPIValue->setAccessibleName(m_tfDPI->text() + QStringLiteral(" ") + m_tfDPIValue->text());
}

}  // namespace settings
