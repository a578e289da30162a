#include "MappingView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <optional>

#include "LanguageXml.h"
#include "MappingAreaPresets.h"
#include "MappingTabModel.h"
#include "MappingXmlManager.h"
#include "QtCaption.h"
#include "QtCommandBar.h"
#include "ReadOnlyField.h"
#include "ScreenMappingPaintView.h"
#include "SettingsGlobals.h"
#include "TabletMappingPaintView.h"
#include "UIXml.h"

namespace settings {

namespace {

constexpr const char* kEdgeKeys[4][2] = {{"MAPPING_VIEW_REGION_LEFT", "Left"},
                                         {"MAPPING_VIEW_REGION_RIGHT", "Right"},
                                         {"MAPPING_VIEW_REGION_TOP", "Top"},
                                         {"MAPPING_VIEW_REGION_BOTTOM", "Bottom"}};
constexpr const char* kSideKeys[4][2] = {{"MAPPING_MOD_LEFT_SIDE", "Left Side"},
                                         {"MAPPING_MOD_RIGHT_SIDE", "Right Side"},
                                         {"MAPPING_MOD_TOP_SIDE", "Top Side"},
                                         {"MAPPING_MOD_BOTTOM_SIDE", "Bottom Side"}};

std::array<QLineEdit*, 4> MakeFields(QWidget* parent, bool readOnly) {
  std::array<QLineEdit*, 4> fields{};
  for (QLineEdit*& field : fields) {
    field = readOnly ? new ReadOnlyField(parent) : new QLineEdit(parent);
    field->setMaximumWidth(90);
  }
  return fields;
}

// Labels beside four edge fields, two edges a row.
QGridLayout* EdgeGrid(const std::array<QLabel*, 4>& labels, const std::array<QLineEdit*, 4>& fields) {
  auto* grid = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    labels[i]->setBuddy(fields[i]);
    grid->addWidget(labels[i], i / 2, (i % 2) * 2);
    grid->addWidget(fields[i], i / 2, (i % 2) * 2 + 1);
  }
  return grid;
}

std::array<QLabel*, 4> MakeLabels(QWidget* parent) {
  std::array<QLabel*, 4> labels{};
  for (QLabel*& label : labels) label = new QLabel(parent);
  return labels;
}

CGRectF RectFromFields(const std::array<QLineEdit*, 4>& fields) {
  const float left = fields[0]->text().toInt(), right = fields[1]->text().toInt();
  const float top = fields[2]->text().toInt(), bottom = fields[3]->text().toInt();
  return CGRectF{left, top, right - left, bottom - top};
}

}  // namespace

MappingView::MappingView(Displays& displays, Clock& clock, Log& log, Notifications& notifications,
                         std::function<void()> quit, QWidget* parent)
    : QWidget(parent), notifications_(notifications), alive_(std::make_shared<MappingView*>(this)) {
  setObjectName("MappingView");
  m_ScreenPaintView = new ScreenMappingPaintView(displays, this);
  m_TabletPaintView = new TabletMappingPaintView(this);
  m_pbScreenArea = new QComboBox(this);
  m_btScreenSet = new QPushButton(this);
  m_tfScreenAreaStr = new QLabel(this);
  tfScreenRegionStr_ = MakeLabels(this);
  tfTotalScreenStr_ = MakeLabels(this);
  m_bxTotalScreen = new QGroupBox(this);
  m_bxScreenInformantion = new QGroupBox(this);
  m_tfScreen = MakeFields(this, true);
  m_tfScreenRegion = MakeFields(this, false);
  m_pbTabletDirection = new QComboBox(this);
  m_pbTabletArea = new QComboBox(this);
  m_bpTabletAutoRegion = new QPushButton(this);
  m_bpTablet4r3 = new QPushButton(QStringLiteral("4:3"), this);
  m_bpTablet16r9 = new QPushButton(QStringLiteral("16:9"), this);
  m_btTabletSet = new QPushButton(this);
  m_btModulate = new QPushButton(this);
  m_tfTabletRegion = MakeFields(this, false);
  m_tfTabletWidth = new ReadOnlyField(this);
  m_tfTabletHeiight = new ReadOnlyField(this);
  tfTabletRegionStr_ = MakeLabels(this);
  m_tfTabletDirectionStr = new QLabel(this);
  m_tfTabletAreaStr = new QLabel(this);
  m_bxTablet = new QGroupBox(this);
  m_bxTabletInformation = new QGroupBox(this);
  commandBar_ = new QtCommandBar(clock, log, std::move(quit), this);
  m_tfTabletWidth->setMaximumWidth(90);
  m_tfTabletHeiight->setMaximumWidth(90);
  m_bpTablet4r3->setAccessibleName(QStringLiteral("4:3"));
  m_bpTablet16r9->setAccessibleName(QStringLiteral("16:9"));
  m_tfScreenAreaStr->setBuddy(m_pbScreenArea);
  m_tfTabletDirectionStr->setBuddy(m_pbTabletDirection);
  m_tfTabletAreaStr->setBuddy(m_pbTabletArea);

  // Screen side: the editor, the area pop-up, the desktop's edges and the rectangle's.
  auto* screenArea = new QHBoxLayout;
  screenArea->addWidget(m_tfScreenAreaStr);
  screenArea->addWidget(m_pbScreenArea, 1);
  auto* total = new QVBoxLayout(m_bxTotalScreen);
  total->addLayout(EdgeGrid(tfTotalScreenStr_, m_tfScreen));
  auto* screenRegion = new QVBoxLayout;
  screenRegion->addLayout(EdgeGrid(tfScreenRegionStr_, m_tfScreenRegion));
  screenRegion->addWidget(m_btScreenSet, 0, Qt::AlignRight);
  auto* screenInfo = new QVBoxLayout(m_bxScreenInformantion);
  screenInfo->addWidget(m_ScreenPaintView, 1);
  screenInfo->addLayout(screenArea);
  screenInfo->addLayout(screenRegion);
  screenInfo->addWidget(m_bxTotalScreen);

  // Tablet side: the editor, direction and area pop-ups, presets, edges and size.
  auto* tabletTop = new QGridLayout;
  tabletTop->addWidget(m_tfTabletDirectionStr, 0, 0);
  tabletTop->addWidget(m_pbTabletDirection, 0, 1);
  tabletTop->addWidget(m_tfTabletAreaStr, 1, 0);
  tabletTop->addWidget(m_pbTabletArea, 1, 1);
  auto* presets = new QHBoxLayout;
  presets->addWidget(m_bpTabletAutoRegion);
  presets->addWidget(m_bpTablet4r3);
  presets->addWidget(m_bpTablet16r9);
  presets->addStretch(1);
  presets->addWidget(m_btModulate);
  auto* size = new QHBoxLayout;
  size->addWidget(m_tfTabletWidth);
  size->addWidget(new QLabel(QStringLiteral("\u00d7"), this));
  size->addWidget(m_tfTabletHeiight);
  size->addStretch(1);
  auto* tabletRegion = new QVBoxLayout;
  tabletRegion->addLayout(EdgeGrid(tfTabletRegionStr_, m_tfTabletRegion));
  tabletRegion->addWidget(m_btTabletSet, 0, Qt::AlignRight);
  auto* tabletDetails = new QVBoxLayout(m_bxTablet);
  tabletDetails->addLayout(size);
  auto* tabletInfo = new QVBoxLayout(m_bxTabletInformation);
  tabletInfo->addWidget(m_TabletPaintView, 1);
  tabletInfo->addLayout(tabletTop);
  tabletInfo->addLayout(presets);
  tabletInfo->addLayout(tabletRegion);
  tabletInfo->addWidget(m_bxTablet);

  auto* sides = new QHBoxLayout;
  sides->addWidget(m_bxScreenInformantion, 1);
  sides->addWidget(m_bxTabletInformation, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sides, 1);
  layout->addWidget(commandBar_);

  // The edge-strip sheet.
  m_wnBoardModulate = new QDialog(this);
  m_wnBoardModulate->setWindowModality(Qt::WindowModal);
  auto* sheet = new QVBoxLayout(m_wnBoardModulate);
  for (QCheckBox*& side : btBoardModulateSides_) {
    side = new QCheckBox(m_wnBoardModulate);
    sheet->addWidget(side);
  }
  m_btBoardModulateOk = new QPushButton(m_wnBoardModulate);
  m_btBoardModulateCancel = new QPushButton(m_wnBoardModulate);
  m_btBoardModulateOk->setDefault(true);
  auto* sheetButtons = new QHBoxLayout;
  sheetButtons->addStretch(1);
  sheetButtons->addWidget(m_btBoardModulateCancel);
  sheetButtons->addWidget(m_btBoardModulateOk);
  sheet->addLayout(sheetButtons);

  // awakeFromNib: the busy bar and the strip button start hidden; the editors fill the fields.
  m_btModulate->hide();
  m_ScreenPaintView->SetScreenUI(m_tfScreen[0], m_tfScreen[1], m_tfScreen[2], m_tfScreen[3]);
  m_ScreenPaintView->SetScreenRegionUI(m_tfScreenRegion[0], m_tfScreenRegion[1], m_tfScreenRegion[2],
                                       m_tfScreenRegion[3]);
  m_TabletPaintView->SetTabletRegionUI(m_tfTabletRegion[0], m_tfTabletRegion[1], m_tfTabletRegion[2],
                                       m_tfTabletRegion[3]);
  std::weak_ptr<MappingView*> alive = alive_;
  displays.OnChange([alive] {
    if (auto view = alive.lock()) (*view)->ScreenParameterChange();
  });

  // activated: only the user's choices, never what the view selects itself.
  connect(m_pbScreenArea, &QComboBox::activated, this, [this] { OnScreenAreaModeChange(); });
  connect(m_btScreenSet, &QPushButton::clicked, this, [this] { OnScreenRegionSet(); });
  connect(m_pbTabletDirection, &QComboBox::activated, this, [this] { OnTableDirectionChnage(); });
  connect(m_pbTabletArea, &QComboBox::activated, this, [this] { OnTabletAreaModeChnage(); });
  connect(m_btTabletSet, &QPushButton::clicked, this, [this] { OnTabletRegionSet(); });
  connect(m_bpTabletAutoRegion, &QPushButton::clicked, this, [this] { OnTabletAutoRegion(); });
  connect(m_bpTablet4r3, &QPushButton::clicked, this, [this] { OnTablet4r3Region(); });
  connect(m_bpTablet16r9, &QPushButton::clicked, this, [this] { OnTablet16r9Region(); });
  connect(m_btModulate, &QPushButton::clicked, this, [this] { OnTabletModulate(); });
  connect(m_btBoardModulateOk, &QPushButton::clicked, this, [this] { OnBoardModulateOk(); });
  connect(m_btBoardModulateCancel, &QPushButton::clicked, this, [this] { OnBoardModulateCancel(); });
  connect(m_wnBoardModulate, &QDialog::finished, this, [this](int result) { BoardModulateDidEnd(result); });

  commandBar_->Bar().Configure({[this] { return SaveXmlFile(); }, [this] { PostSetDevice(notifications_, m_DeviceID); },
                                [this] {
                                  if (!model_.Editable()) return;
                                  model_.LoadDefaults();
                                  ShowDocument();
                                },
                                [this] {
                                  StoreShown();
                                  return m_MappingXmlManager ? m_MappingXmlManager->UserDictionary() : PlistDict{};
                                },
                                [this] {
                                  return m_MappingXmlManager && !m_MappingXmlManager->UserPath().empty()
                                             ? m_MappingXmlManager->UserFileStatus().Describe()
                                             : std::string();
                                }});
  // English until the controller gives a language.
  ShowCaptions();
  LoadScreenAreaUI();
  LoadTabletAreaUI();
}

MappingView::~MappingView() { alive_.reset(); }

void MappingView::ShowDocument() {
  ScreenUIInit();
  BoardTypdUIInit();
  TabletUIInit();
}

void MappingView::SetLanguage(const LanguageXml& language) {
  m_LanguageXml = &language;
  commandBar_->SetLanguage(language);
  ShowCaptions();
}

void MappingView::ShowCaptions() {
  SetCaption(m_btScreenSet, CaptionOf(m_LanguageXml, "VIEW_BASE_SET", "Set"));
  SetCaption(m_btTabletSet, CaptionOf(m_LanguageXml, "VIEW_BASE_SET", "Set"));
  SetCaption(m_btModulate, CaptionOf(m_LanguageXml, "MAPPING_VIEW_MODULATE", "Area Modulate"));
  SetCaption(m_tfScreenAreaStr, CaptionOf(m_LanguageXml, "MAPPING_VIEW_AREA", "Area"));
  SetCaption(m_tfTabletAreaStr, CaptionOf(m_LanguageXml, "MAPPING_VIEW_AREA", "Area"));
  for (int i = 0; i < 4; ++i) {
    const std::string edge = CaptionOf(m_LanguageXml, kEdgeKeys[i][0], kEdgeKeys[i][1]);
    SetCaption(tfScreenRegionStr_[i], edge);
    SetCaption(tfTotalScreenStr_[i], edge);
    SetCaption(tfTabletRegionStr_[i], edge);
    SetCaption(btBoardModulateSides_[i], CaptionOf(m_LanguageXml, kSideKeys[i][0], kSideKeys[i][1]));
  }
  m_bxTotalScreen->setTitle(QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_VIEW_SCREEN", "Screen")));
  m_bxScreenInformantion->setTitle(
      QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_VIEW_SCREEN_INFO", "Screen Information")));
  SetCaption(m_bpTabletAutoRegion, CaptionOf(m_LanguageXml, "MAPPING_VIEW_REGION_AUTO", "Auto"));
  SetCaption(m_tfTabletDirectionStr, CaptionOf(m_LanguageXml, "MAPPING_VIEW_DIRECTION", "Direction"));
  m_bxTablet->setTitle(QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_VIEW_TABLET", "Tablet")));
  m_bxTabletInformation->setTitle(
      QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_VIEW_TABLET_INFO", "Tablet Information")));
  m_wnBoardModulate->setWindowTitle(
      QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_MODULATE_WIN", "MODULATE")));
  SetCaption(m_btBoardModulateOk, CaptionOf(m_LanguageXml, "VIEW_BASE_OK", "Ok"));
  SetCaption(m_btBoardModulateCancel, CaptionOf(m_LanguageXml, "VIEW_BASE_CANCEL", "Cancel"));
  NameSharedCaptions();
}

void MappingView::NameSharedCaptions() {
  // Controls whose visible caption another control shares are told apart by their side.
  auto name = [](QWidget* widget, std::initializer_list<std::string> words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    widget->setAccessibleName(QString::fromStdString(text));
  };
  const std::string screen = CaptionOf(m_LanguageXml, "MAPPING_VIEW_SCREEN", "Screen");
  const std::string tablet = CaptionOf(m_LanguageXml, "MAPPING_VIEW_TABLET", "Tablet");
  const std::string area = CaptionOf(m_LanguageXml, "MAPPING_VIEW_AREA", "Area");
  name(m_pbScreenArea, {screen, area});
  name(m_pbTabletArea, {tablet, area});
  name(m_btScreenSet, {screen, area, CaptionOf(m_LanguageXml, "VIEW_BASE_SET", "Set")});
  name(m_btTabletSet, {tablet, area, CaptionOf(m_LanguageXml, "VIEW_BASE_SET", "Set")});
  for (int i = 0; i < 4; ++i) {
    const std::string edge = CaptionOf(m_LanguageXml, kEdgeKeys[i][0], kEdgeKeys[i][1]);
    name(m_tfScreen[i], {screen, edge});
    name(m_tfScreenRegion[i], {screen, area, edge});
    name(m_tfTabletRegion[i], {tablet, area, edge});
  }
  name(m_tfTabletWidth, {tablet, CaptionOf(m_LanguageXml, "MAPPING_VIEW_WIDTH", "Width")});
  name(m_tfTabletHeiight, {tablet, CaptionOf(m_LanguageXml, "MAPPING_VIEW_HEIGHT", "Height")});
}

void MappingView::LanguageChange(const LanguageXml& language) {
  SetLanguage(language);
  // The pop-ups' titles follow the language; their selections stay.
  const int screen = m_pbScreenArea->currentIndex();
  const int tablet = m_pbTabletArea->currentIndex();
  LoadScreenAreaUI();
  LoadTabletAreaUI();
  const QSignalBlocker blockScreen(m_pbScreenArea), blockTablet(m_pbTabletArea);
  m_pbScreenArea->setCurrentIndex(screen < m_pbScreenArea->count() ? screen : 0);
  m_pbTabletArea->setCurrentIndex(tablet);
}

void MappingView::DeviceChange(int32_t deviceID, const UIXml* description, TabDocument document) {
  MappingXmlManager* const* manager = std::get_if<MappingXmlManager*>(&document);
  m_DeviceID = deviceID;
  m_UIXml = description;
  m_MappingXmlManager = manager ? *manager : nullptr;
  model_.Attach(m_MappingXmlManager, description);
  UIEnable(description);
  LoadScreenAreaUI();
  LoadTabletAreaUI();
  LoadTabletDirectionUI();
  if (model_.Editable()) ShowDocument();
  commandBar_->Bar().MarkSaved();
}

settings::CommandBar* MappingView::Commands() { return &commandBar_->Bar(); }

void MappingView::UIEnable(const UIXml* description) {
  if (!description) return;
  const UIMappingViewXml& ui = description->GetUIMappingViewXml();
  const bool screen = ui.ScreenViewBeShow();
  for (QWidget* widget : std::initializer_list<QWidget*>{m_ScreenPaintView, m_bxTotalScreen, m_bxScreenInformantion,
                                                         m_tfScreenAreaStr, m_btScreenSet, m_pbScreenArea}) {
    widget->setVisible(screen);
  }
  for (QWidget* widget : tfScreenRegionStr_) widget->setVisible(screen);
  for (QWidget* widget : m_tfScreenRegion) widget->setVisible(screen);
  if (screen) {
    m_pbScreenArea->setEnabled(ui.ScreenAreaModeBeEnable());
    m_btScreenSet->setEnabled(ui.ScreenAreaSetBeEnable());
  }
  m_tfTabletDirectionStr->setVisible(ui.TabletDirectionBeShow());
  m_pbTabletDirection->setVisible(ui.TabletDirectionBeShow());
  m_pbTabletDirection->setEnabled(ui.TabletDirectionBeEnable());
  m_tfTabletAreaStr->setVisible(ui.TabletAreaModeBeShow());
  m_pbTabletArea->setVisible(ui.TabletAreaModeBeShow());
  m_pbTabletArea->setEnabled(ui.TabletAreaModeBeEnable());
  m_bpTablet16r9->setVisible(ui.Tablet16To9BeShow());
  m_bpTablet16r9->setEnabled(ui.Tablet16To9BeEnable());
  m_bpTablet4r3->setVisible(ui.Tablet4To3BeShow());
  m_bpTablet4r3->setEnabled(ui.Tablet4To3BeEnable());
  m_bpTabletAutoRegion->setVisible(ui.TabletAutoAdjustBeShow());
  m_bpTabletAutoRegion->setEnabled(ui.TabletAutoAdjustBeEnable());
  m_btTabletSet->setVisible(ui.TabletAreaSetBeShow());
  m_btTabletSet->setEnabled(ui.TabletAreaSetBeEnable());
}

void MappingView::LoadScreenAreaUI() {
  const QSignalBlocker blocker(m_pbScreenArea);
  m_pbScreenArea->clear();
  m_pbScreenArea->addItem(QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_VIEW_AREA_ALL", "All")), 0);
  m_pbScreenArea->addItem(QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_VIEW_AREA_PART", "Part")), 1);
  const size_t monitors = m_ScreenPaintView->GetNumberMonitor();
  if (monitors < 2) return;
  const QString monitor = QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_VIEW_AREA_MONITOR", "Monitor"));
  for (size_t i = 0; i < monitors; ++i) {
    m_pbScreenArea->addItem(QStringLiteral("%1 %2").arg(monitor).arg(i + 1), static_cast<int>(i + 2));
  }
}

void MappingView::LoadTabletAreaUI() {
  const QSignalBlocker blocker(m_pbTabletArea);
  m_pbTabletArea->clear();
  m_pbTabletArea->addItem(QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_VIEW_AREA_ALL", "All")), 0);
  m_pbTabletArea->addItem(QString::fromStdString(CaptionOf(m_LanguageXml, "MAPPING_VIEW_AREA_PART", "Part")), 1);
}

void MappingView::LoadTabletDirectionUI() {
  const QSignalBlocker blocker(m_pbTabletDirection);
  m_pbTabletDirection->clear();
  for (size_t direction : model_.DirectionChoices()) {
    const std::string_view title = g_MappingDirectionInfo[direction].title;
    m_pbTabletDirection->addItem(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  }
}

int MappingView::SelectedDirection() const { return m_pbTabletDirection->currentIndex(); }

void MappingView::ScreenUIInit() {
  const int index = model_.ScreenItem(m_ScreenPaintView->GetNumberMonitor());
  {
    const QSignalBlocker blocker(m_pbScreenArea);
    m_pbScreenArea->setCurrentIndex(index >= m_pbScreenArea->count() ? 0 : index);
  }
  m_ScreenPaintView->SetRegion(model_.StoredScreenRegion());
  OnScreenAreaModeChange();
}

void MappingView::OnScreenAreaModeChange() {
  const int item = m_pbScreenArea->currentIndex();
  if (item < 0) return;
  const bool custom = item == kPartAreaItem;
  const bool setAllowed = !m_UIXml || m_UIXml->GetUIMappingViewXml().ScreenAreaSetBeEnable();
  m_btScreenSet->setEnabled(custom && setAllowed);
  for (QLineEdit* field : m_tfScreenRegion) field->setEnabled(custom);
  m_ScreenPaintView->SetEnable(custom);
  if (item == kWholeAreaItem) {
    m_ScreenPaintView->SetRegion(m_ScreenPaintView->GetTotalFlippedRect());
  } else if (custom) {
    if (model_.Editable())
      m_ScreenPaintView->SetRegion(model_.ScreenPartStart(m_ScreenPaintView->GetTotalFlippedRect()));
  } else {
    m_ScreenPaintView->SetRegion(
        m_ScreenPaintView->GetMonitorFlippedRect(static_cast<size_t>(item - kFirstMonitorItem)));
  }
}

void MappingView::OnScreenRegionSet() { m_ScreenPaintView->SetRegion(RectFromFields(m_tfScreenRegion)); }

void MappingView::ScreenParameterChange() {
  const int before = m_pbScreenArea->currentIndex();
  m_ScreenPaintView->ComputeParamter();
  LoadScreenAreaUI();
  // The user's choice stays: a monitor while it is still attached, else what a stored monitor
  // choice would show.
  const int item = MappingTabModel::ScreenItemAfterMonitorChange(before, m_ScreenPaintView->GetNumberMonitor());
  {
    const QSignalBlocker blocker(m_pbScreenArea);
    m_pbScreenArea->setCurrentIndex(item < m_pbScreenArea->count() ? item : 0);
  }
  // A custom rectangle keeps what the user made of it, clamped to the new desktop.
  if (m_pbScreenArea->currentIndex() != kPartAreaItem) OnScreenAreaModeChange();
}

void MappingView::TabletUIInit() {
  m_TabletPaintView->SetRegion(model_.StoredTabletRegion());
  m_TabletPaintView->SetTabletDirection(std::string(model_.StoredDirection()));
  m_TabletPaintView->SetTabletSize(model_.TabletSize());
  {
    const QSignalBlocker blocker(m_pbTabletArea);
    m_pbTabletArea->setCurrentIndex(model_.TabletItem());
  }
  {
    const QSignalBlocker blocker(m_pbTabletDirection);
    m_pbTabletDirection->setCurrentIndex(model_.DirectionItem());
  }
  OnTableDirectionChnage();
  OnTabletAreaModeChnage();
}

void MappingView::ShowTabletSize() {
  const CGRectF use = m_TabletPaintView->GetDirectionUseRegion();
  m_tfTabletWidth->setText(QString::number(MappingArea::EdgesOf(CGRectF{0, 0, use.width, 0}).right));
  m_tfTabletHeiight->setText(QString::number(MappingArea::EdgesOf(CGRectF{0, 0, 0, use.height}).bottom));
}

void MappingView::OnTableDirectionChnage() {
  const int direction = SelectedDirection();
  if (direction < 0 || !model_.Editable()) return;
  m_TabletPaintView->SetTabletDirection(std::string(model_.DirectionOfItem(direction)));
  ShowTabletSize();
  if (m_pbTabletArea->currentIndex() == kWholeAreaItem) {
    const CGRectF use = m_TabletPaintView->GetDirectionUseRegion();
    m_TabletPaintView->SetRegion(CGRectF{0, 0, use.width, use.height});
  }
}

void MappingView::OnTabletAreaModeChnage() {
  if (!model_.Editable() || SelectedDirection() < 0 || !m_UIXml) return;
  const UIMappingViewXml& ui = m_UIXml->GetUIMappingViewXml();
  const bool custom = m_pbTabletArea->currentIndex() == kPartAreaItem;
  m_btTabletSet->setEnabled(custom && ui.TabletAreaSetBeEnable());
  for (QLineEdit* field : m_tfTabletRegion) field->setEnabled(custom);
  m_bpTabletAutoRegion->setEnabled(custom && ui.TabletAutoAdjustBeEnable());
  m_bpTablet4r3->setEnabled(custom && ui.Tablet4To3BeEnable());
  m_bpTablet16r9->setEnabled(custom && ui.Tablet16To9BeEnable());
  m_TabletPaintView->SetEnable(custom);
  if (custom) {
    const CGRectF use = m_TabletPaintView->GetDirectionUseRegion();
    m_TabletPaintView->SetRegion(model_.TabletPartStart(CGRectF{0, 0, use.width, use.height}));
  } else {
    ShowTabletSize();
    const CGRectF use = m_TabletPaintView->GetDirectionUseRegion();
    m_TabletPaintView->SetRegion(CGRectF{0, 0, use.width, use.height});
  }
}

void MappingView::OnTabletRegionSet() { m_TabletPaintView->SetRegion(RectFromFields(m_tfTabletRegion)); }

void MappingView::SetTabletPreset(CGRectF region) {
  if (!model_.Editable() || SelectedDirection() < 0) return;
  m_TabletPaintView->SetRegion(region);
}

void MappingView::OnTabletAutoRegion() {
  const CGRectF use = m_TabletPaintView->GetDirectionUseRegion();
  const CGRectF desktop = m_ScreenPaintView->GetTotalFlippedRect();
  SetTabletPreset(TabletAutoRegion(CGSizeF{use.width, use.height}, CGSizeF{desktop.width, desktop.height}));
}

void MappingView::OnTablet4r3Region() {
  const CGRectF use = m_TabletPaintView->GetDirectionUseRegion();
  SetTabletPreset(Tablet4r3Region(CGSizeF{use.width, use.height}));
}

void MappingView::OnTablet16r9Region() {
  const CGRectF use = m_TabletPaintView->GetDirectionUseRegion();
  SetTabletPreset(Tablet16r9Region(CGSizeF{use.width, use.height}));
}

void MappingView::BoardTypdUIInit() {
  if (!model_.HasEdgeStrips()) {
    m_btModulate->hide();
    m_TabletPaintView->SetModulate(std::string("BoardNormal"), 0, {}, {}, {}, {});
    return;
  }
  m_btModulate->show();
  ShowEdgeStrips();
  SyncModulateSides();
}

void MappingView::ShowEdgeStrips() {
  const MappingTabModel::EdgeStrips strips = model_.Strips();
  m_TabletPaintView->SetModulate(std::string("BoardModulate"), model_.EdgeStripMask(), strips.left, strips.right,
                                 strips.top, strips.bottom);
}

void MappingView::SyncModulateSides() {
  if (!model_.Editable()) return;
  for (int i = 0; i < 4; ++i) {
    const int bit = 1 << i;
    btBoardModulateSides_[i]->setEnabled(model_.EdgeStripRegionMask() & bit);
    btBoardModulateSides_[i]->setChecked(model_.EdgeStripMask() & bit);
  }
}

void MappingView::OnTabletModulate() {
  // The sheet opens on the stored strips, not on what a cancelled sheet last showed.
  SyncModulateSides();
  m_wnBoardModulate->open();
}

void MappingView::OnBoardModulateOk() { m_wnBoardModulate->done(1); }

void MappingView::OnBoardModulateCancel() { m_wnBoardModulate->done(0); }

void MappingView::BoardModulateDidEnd(int result) {
  if (result != 1 || !model_.HasEdgeStrips()) return;
  int32_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    if (btBoardModulateSides_[i]->isChecked()) mask |= 1 << i;
  }
  model_.SetEdgeStripMask(mask);
  ShowEdgeStrips();
  OnTabletAreaModeChnage();
}

bool MappingView::SaveXmlFile() {
  if (!model_.Editable()) return false;
  StoreShown();
  return model_.Save();
}

void MappingView::StoreShown() {
  model_.Store({m_pbScreenArea->currentIndex(), m_ScreenPaintView->GetRegion(), SelectedDirection(),
                m_pbTabletArea->currentIndex(), m_TabletPaintView->GetRegion()});
}

}  // namespace settings
