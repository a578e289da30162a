#include "FunctionSetView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <variant>

#include "ColorWell.h"
#include "FunctionSetXmlManager.h"
#include "FunctionStrColorView.h"
#include "LanguageXml.h"
#include "QtCaption.h"
#include "QtCommandBar.h"
#include "SettingsGlobals.h"

namespace settings {

namespace {

QColor ColorOf(const FunctionSetTabModel::Color& color) {
  return QColor::fromRgbF(color.red, color.green, color.blue, color.alpha);
}

}  // namespace

FunctionSetView::FunctionSetView(Clock& clock, Log& log, Notifications& notifications, std::function<void()> quit,
                                 QWidget* parent)
    : QWidget(parent),
      notifications_(notifications),
      m_btShowFunction(new QCheckBox(this)),
      m_cwColor(new ColorWell(this)),
      m_tfTextColor(new QLabel(this)),
      m_cbTextSize(new QComboBox(this)),
      m_tfTextSize(new QLabel(this)),
      m_ColorView(new FunctionStrColorView(this)),
      commandBar_(new QtCommandBar(clock, log, std::move(quit), this)) {
  setObjectName("FunctionSetView");
  m_tfTextColor->setBuddy(m_cwColor);
  m_tfTextSize->setBuddy(m_cbTextSize);
  for (int size = kMinTextSize; size <= kMaxTextSize; ++size) m_cbTextSize->addItem(QString::number(size), size);
  m_cbTextSize->setCurrentIndex(-1);
  m_cbTextSize->setMaxVisibleItems(12);

  auto* preview = new QFrame(this);
  preview->setFrameShape(QFrame::StyledPanel);
  auto* previewLayout = new QVBoxLayout(preview);
  previewLayout->setContentsMargins(1, 1, 1, 1);
  previewLayout->addWidget(m_ColorView);

  auto* controls = new QGridLayout;
  controls->addWidget(m_btShowFunction, 0, 0, 1, 2);
  controls->addWidget(m_tfTextColor, 1, 0);
  controls->addWidget(m_cwColor, 1, 1, Qt::AlignLeft);
  controls->addWidget(m_tfTextSize, 2, 0);
  controls->addWidget(m_cbTextSize, 2, 1, Qt::AlignLeft);
  controls->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(preview, 1);
  layout->addWidget(commandBar_);
  setTabOrder(m_btShowFunction, m_cwColor);
  setTabOrder(m_cwColor, m_cbTextSize);

  m_cwColor->OnColorChosen([this](const QColor& color) { OnColorChange(color); });
  // activated: only the user's choices, never what UIInit selects.
  connect(m_cbTextSize, &QComboBox::activated, this, [this] { OnTextSizeChange(); });

  commandBar_->Bar().Configure(
      {[this] { return SaveXmlFile(); }, [this] { notifications_.Post(NotificationName("Func_Set_Change"), {}); },
       [this] {
         if (model_.Editable()) UIInit(model_.LoadDefaults());
       },
       [this] {
         StoreShown();
         return model_.Editable() ? m_FunctionSetXmlManager->UserDictionary() : PlistDict{};
       },
       [this] { return model_.Editable() ? m_FunctionSetXmlManager->UserFileStatus().Describe() : std::string(); }});
  // English until the controller gives a language.
  ShowCaptions();
}

std::string FunctionSetView::Caption(const char* key, const char* fallback) const {
  return CaptionOf(m_LanguageXml, key, fallback);
}

void FunctionSetView::SetLanguage(const LanguageXml& language) {
  m_LanguageXml = &language;
  commandBar_->SetLanguage(language);
  ShowCaptions();
}

void FunctionSetView::ShowCaptions() {
  SetCaption(m_btShowFunction, Caption("FUNC_SET_VIEW_SHOW_TEXT", "Show Function Text"));
  SetCaption(m_tfTextColor, Caption("FUNC_SET_VIEW_TEXT_COLOR", "Text Color"));
  SetCaption(m_tfTextSize, Caption("FUNC_SET_VIEW_TEXT_SIZE", "Function Text Size"));
}

void FunctionSetView::DeviceChange(int32_t deviceID, const UIXml* description, TabDocument document) {
  FunctionSetXmlManager* const* manager = std::get_if<FunctionSetXmlManager*>(&document);
  m_DeviceID = deviceID;
  m_UIXml = description;
  m_FunctionSetXmlManager = manager ? *manager : nullptr;
  model_.Attach(m_FunctionSetXmlManager);
  if (model_.Editable()) UIInit(model_.Shown());
  commandBar_->Bar().MarkSaved();
}

settings::CommandBar* FunctionSetView::Commands() { return &commandBar_->Bar(); }

void FunctionSetView::UIInit(const FunctionSetTabModel::Values& values) {
  // A stored size outside the list selects nothing; a save then keeps the stored size.
  m_cbTextSize->setCurrentIndex(m_cbTextSize->findData(static_cast<int>(values.textSize)));
  const QColor color = ColorOf(values.color);
  m_cwColor->SetColor(color);
  m_btShowFunction->setChecked(values.showText);
  m_ColorView->setStrColor(color);
  m_ColorView->setStrSize(values.textSize);
}

void FunctionSetView::OnColorChange(const QColor& color) {
  if (!color.isValid()) return;
  m_ColorView->setStrColor(color);
}

void FunctionSetView::OnTextSizeChange() {
  if (m_cbTextSize->currentIndex() < 0) return;
  m_ColorView->setStrSize(m_cbTextSize->currentData().toInt());
}

bool FunctionSetView::SaveXmlFile() {
  if (!model_.Editable()) return false;
  StoreShown();
  return model_.Save();
}

void FunctionSetView::StoreShown() {
  const QColor color = m_cwColor->Color();
  model_.Store(
      m_btShowFunction->isChecked(),
      {static_cast<float>(color.redF()), static_cast<float>(color.greenF()), static_cast<float>(color.blueF()),
       static_cast<float>(color.alphaF())},
      m_cbTextSize->currentIndex() >= 0 ? std::optional<int32_t>(m_cbTextSize->currentData().toInt()) : std::nullopt);
}

}  // namespace settings
