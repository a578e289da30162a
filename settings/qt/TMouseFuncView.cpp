#include "TMouseFuncView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "KeepingSlider.h"
#include "QtCaption.h"
#include "TMouseXmlManager.h"
#include "UIXml.h"

namespace settings {

namespace {

const char* TMouseRowImage(std::string_view type) {
  return type == "TMouseVerticalScroll" || type == "TMouseHorizontalScroll" ? "red.png" : "blue.png";
}

const FunctionViewConfig kTMouseConfig{.objectName = "TMouseFuncView",
                                       .uiIndexBase = 200,
                                       .pictureFolder = "BMP/TMouse",
                                       .rowImage = &TMouseRowImage,
                                       .editors = kSharedFunctionEditors,
                                       .specialOptions = false,
                                       .hideFunctionWithoutOne = false};

constexpr int kSpeedMin = 1, kSpeedMax = 10;

QComboBox* ScrollLevels(QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (int level = 0; level <= TMouseTabModel::kTopScrollLevel; ++level) box->addItem(QString::number(level), level);
  return box;
}

}  // namespace

TMouseFuncView::TMouseFuncView(const FunctionViewServices& services, QWidget* parent)
    : DocumentFunctionView(kTMouseConfig, services, parent) {
  m_bxReleativeSpeedStr = new QGroupBox(this);
  m_tfSlowStr = new QLabel(m_bxReleativeSpeedStr);
  m_tfFastStr = new QLabel(m_bxReleativeSpeedStr);
  m_slRelativeSpeed = new KeepingSlider(kSpeedMin, kSpeedMax, m_bxReleativeSpeedStr);
  auto* speed = new QHBoxLayout(m_bxReleativeSpeedStr);
  speed->addWidget(m_tfSlowStr);
  speed->addWidget(m_slRelativeSpeed, 1);
  speed->addWidget(m_tfFastStr);

  m_bxVerticalScrollStr = new QGroupBox(this);
  m_pbVerticalScroll = ScrollLevels(m_bxVerticalScrollStr);
  (new QHBoxLayout(m_bxVerticalScrollStr))->addWidget(m_pbVerticalScroll);
  m_bxHorizontalScrollStr = new QGroupBox(this);
  m_pbHorizontalScroll = ScrollLevels(m_bxHorizontalScrollStr);
  (new QHBoxLayout(m_bxHorizontalScrollStr))->addWidget(m_pbHorizontalScroll);

  m_bxWorkModeStr = new QGroupBox(this);
  workModeGroup_ = new QButtonGroup(this);
  auto* modes = new QVBoxLayout(m_bxWorkModeStr);
  for (int row = 0; row < 2; ++row) {
    m_mxWorkMode[row] = new QRadioButton(m_bxWorkModeStr);
    workModeGroup_->addButton(m_mxWorkMode[row], row);
    modes->addWidget(m_mxWorkMode[row]);
  }

  auto* scrolls = new QHBoxLayout;
  scrolls->addWidget(m_bxVerticalScrollStr);
  scrolls->addWidget(m_bxHorizontalScrollStr);
  auto* top = new QHBoxLayout;
  top->addWidget(m_bxWorkModeStr);
  top->addWidget(m_bxReleativeSpeedStr, 1);
  ExtrasLayout()->addLayout(top);
  ExtrasLayout()->addLayout(scrolls);
  // Reading order: the work mode, the speed, the scroll levels, then the commands.
  setTabOrder(m_mxWorkMode[1], m_slRelativeSpeed);
  setTabOrder(m_slRelativeSpeed, m_pbVerticalScroll);
  setTabOrder(m_pbVerticalScroll, m_pbHorizontalScroll);
  PutCommandsAfter(m_pbHorizontalScroll);

  connect(workModeGroup_, &QButtonGroup::idClicked, this, [this](int row) { OnWorkModeChange(row); });
  connect(m_slRelativeSpeed, &QSlider::valueChanged, this, [this] { OnRelativeSpeedChange(); });
  connect(m_pbVerticalScroll, &QComboBox::activated, this, [this] { OnVerticalScrollChange(); });
  connect(m_pbHorizontalScroll, &QComboBox::activated, this, [this] { OnHorizontalScrollChange(); });

  // awakeFromNib: relative selected, the slider off, the scroll boxes hidden.
  SelectWorkMode(1);
  m_slRelativeSpeed->setEnabled(false);
  m_bxVerticalScrollStr->hide();
  m_bxHorizontalScrollStr->hide();
  RecaptionExtras();
}

void TMouseFuncView::RecaptionExtras() {
  SetCaption(m_tfSlowStr, Caption("VIEW_BASE_SLOW", "Slow"));
  SetCaption(m_tfFastStr, Caption("VIEW_BASE_FAST", "Fast"));
  m_bxReleativeSpeedStr->setTitle(QString::fromStdString(Caption("TMOUSE_FUNC_VIEW_CURSOR_SPEED", "Cursor Speed")));
  m_slRelativeSpeed->setAccessibleName(m_bxReleativeSpeedStr->title());
  m_bxVerticalScrollStr->setTitle(
      QString::fromStdString(Caption("TMOUSE_FUNC_VIEW_VERTICAL_SCROLL", "Vertical Scroll")));
  m_pbVerticalScroll->setAccessibleName(m_bxVerticalScrollStr->title());
  m_bxHorizontalScrollStr->setTitle(
      QString::fromStdString(Caption("TMOUSE_FUNC_VIEW_HORIZONTAL_SCROLL", "Horizontal Scroll")));
  m_pbHorizontalScroll->setAccessibleName(m_bxHorizontalScrollStr->title());
  m_bxWorkModeStr->setTitle(QString::fromStdString(Caption("TMOUSE_FUNC_VIEW_WORK_MODE", "Work Mode")));
  SetCaption(m_mxWorkMode[0], Caption("TMOUSE_FUNC_VIEW_MODE_ABSOLUTE", "Pen"));
  SetCaption(m_mxWorkMode[1], Caption("TMOUSE_FUNC_VIEW_MODE_RELATIVE", "Mouse"));
}

void TMouseFuncView::SelectWorkMode(int row) {
  const QSignalBlocker block(workModeGroup_);
  m_mxWorkMode[row]->setChecked(true);
}

void TMouseFuncView::UIEnable(const UIXml* description) {
  if (!description) return;
  const UITMouseViewXml& ui = description->GetUITMouseViewXml();
  m_bxReleativeSpeedStr->setVisible(ui.CursorSpeedBeShow());
  m_slRelativeSpeed->setEnabled(ui.CursorSpeedBeEnable());
  m_bxVerticalScrollStr->setVisible(ui.VerticalScrollBeShow());
  m_pbVerticalScroll->setEnabled(ui.VerticallScrollBeEnable());
  m_bxHorizontalScrollStr->setVisible(ui.HorizontalScrollBeShow());
  m_pbHorizontalScroll->setEnabled(ui.HorizontalScrollBeEnable());
  m_bxWorkModeStr->setVisible(ui.WorkModeBeShow());
  m_bxWorkModeStr->setEnabled(ui.WorkModeBeEnable());
}

bool TMouseFuncView::DeviceShown() {
  if (!model_.Editable() || !Description()) return false;
  ShowValues(model_.Shown());
  return true;
}

void TMouseFuncView::ShowValues(const TMouseTabModel::Values& values) {
  const UITMouseViewXml& ui = Description()->GetUITMouseViewXml();
  const bool relative = values.mode == WorkMode::Relative;
  SelectWorkMode(static_cast<int>(values.mode));
  if (ui.WorkModeBeEnable()) m_slRelativeSpeed->setEnabled(relative);
  if (ui.VerticalScrollBeShow()) m_bxVerticalScrollStr->setVisible(model_.HasVerticalScroll());
  if (ui.HorizontalScrollBeShow()) m_bxHorizontalScrollStr->setVisible(model_.HasHorizontalScroll());
  m_slRelativeSpeed->ShowStored(values.relativeSpeed);
  // Shown clamped; the stored level stays until the user picks one.
  m_pbVerticalScroll->setCurrentIndex(TMouseTabModel::ScrollItemOf(values.verticalScroll));
  m_pbHorizontalScroll->setCurrentIndex(TMouseTabModel::ScrollItemOf(values.horizontalScroll));
}

void TMouseFuncView::DefaultLoaded() {
  // The defaults go into the document whether or not there is a description to show them by.
  if (!model_.Editable()) return;
  const auto values = model_.LoadDefaults();
  if (Description()) ShowValues(values);
}

void TMouseFuncView::OnWorkModeChange(int row) {
  if (!model_.Editable() || (row != 0 && row != 1)) return;
  model_.SetMode(row == 0 ? WorkMode::Absolute : WorkMode::Relative);
  if (Description() && Description()->GetUITMouseViewXml().CursorSpeedBeEnable())
    m_slRelativeSpeed->setEnabled(row == 1);
}

void TMouseFuncView::OnRelativeSpeedChange() { model_.SetRelativeSpeed(m_slRelativeSpeed->value()); }

void TMouseFuncView::OnVerticalScrollChange() { model_.SetVerticalScroll(m_pbVerticalScroll->currentIndex()); }

void TMouseFuncView::OnHorizontalScrollChange() { model_.SetHorizontalScroll(m_pbHorizontalScroll->currentIndex()); }

}  // namespace settings
