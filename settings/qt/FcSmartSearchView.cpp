/*
 * Shows the stored search language and engine in two labels and edits them, with a panel option,
 * in a sheet built once in the constructor. SetParam splits the parameter and sets both the labels
 * and the sheet's controls. The Set button opens the sheet; OK and Cancel close it with 1 or 0,
 * and SmartSearchDidEnd reports the choice on 1. List positions and radio ids are row numbers in
 * the shared language and engine tables, so the order of those tables ties the controls to the
 * stored keys.
 */
#include "FcSmartSearchView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "Caption.h"
#include "FunctionCatalogue.h"
#include "FunctionParam.h"
#include "QtCaption.h"

namespace settings {

namespace {

// The row of Russian in SmartSearch_Language_Array; it has to change if that table is reordered.
constexpr int kRussian = 5;
// Yandex and Rambler serve only Russian searches.
constexpr int kFirstRussianTool = 6;
// The first rows of the engine table, up to this count, go beside the Local label and the rest
// beside Internet.
constexpr int kLocalToolCount = 1;

// The length is passed along because a string_view need not end in a null character.
QString Shown(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

FcSmartSearchView::FcSmartSearchView(QWidget* parent)
    : FcBaseView(parent),
      m_tfSearchLanguage(new QLabel(this)),
      m_tfLanguage(new QLabel(this)),
      m_tfSearchTool(new QLabel(this)),
      m_tfTool(new QLabel(this)),
      m_btSet(new QPushButton(this)),
      m_wnSmartSearch(new QDialog(this)) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_tfSearchLanguage, 0, 0);
  layout->addWidget(m_tfLanguage, 0, 1);
  layout->addWidget(m_tfSearchTool, 1, 0);
  layout->addWidget(m_tfTool, 1, 1);
  layout->addWidget(m_btSet, 0, 2, 2, 1, Qt::AlignVCenter);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(2, 1);

  QDialog* sheet = m_wnSmartSearch;
  // Blocks the window that holds the editor while the sheet is open, but not the application's
  // other windows.
  sheet->setWindowModality(Qt::WindowModal);
  m_tfWinSearchLanguage = new QLabel(sheet);
  m_tfWinSearchTool = new QLabel(sheet);
  m_tfWinLocal = new QLabel(sheet);
  m_tfWinInternet = new QLabel(sheet);
  m_pbWinLanguage = new QComboBox(sheet);
  // One group spans the local and internet radios, so a single engine is checked across both
  // blocks.
  m_mxWinToolRadios = new QButtonGroup(sheet);
  m_btWinSearchPanel = new QCheckBox(sheet);
  m_btWinOk = new QPushButton(sheet);
  m_btCancel = new QPushButton(sheet);
  m_tvAbout = new QLabel(sheet);
  m_tvAbout->setWordWrap(true);
  m_tfWinSearchLanguage->setBuddy(m_pbWinLanguage);

  // awakeFromNib: the two tables, the first of each selected.
  for (const SmartSearchKey& language : SmartSearch_Language_Array)
    m_pbWinLanguage->addItem(Shown(language.displayName));
  auto* tools = new QGridLayout;
  tools->addWidget(m_tfWinLocal, 0, 0, Qt::AlignTop);
  tools->addWidget(m_tfWinInternet, 1, 0, Qt::AlignTop);
  auto* local = new QVBoxLayout;
  auto* internet = new QGridLayout;
  for (int row = 0; row < static_cast<int>(winToolRows_.size()); ++row) {
    auto* radio = new QRadioButton(Shown(SmartSearch_SearchTool_Array[row].displayName), sheet);
    // A hidden row keeps its place, as a transparent one would.
    QSizePolicy policy = radio->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    radio->setSizePolicy(policy);
    // The row serves as the button id, which lets checkedId() index the engine table directly.
    m_mxWinToolRadios->addButton(radio, row);
    winToolRows_[row] = radio;
    if (row < kLocalToolCount) {
      local->addWidget(radio);
    } else {
      // Internet engines fill two columns row by row: row 1 gives index 0 at (0, 0), row 2 gives
      // index 1 at (0, 1), and row 3 gives index 2 at (1, 0).
      const int index = row - kLocalToolCount;
      internet->addWidget(radio, index / 2, index % 2);
    }
  }
  tools->addLayout(local, 0, 1);
  tools->addLayout(internet, 1, 1);
  tools->setColumnStretch(1, 1);

  auto* languageRow = new QHBoxLayout;
  languageRow->addWidget(m_tfWinSearchLanguage);
  languageRow->addWidget(m_pbWinLanguage, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_btCancel);
  buttons->addWidget(m_btWinOk);
  // Enter in the sheet then acts as OK.
  m_btWinOk->setDefault(true);
  auto* sheetLayout = new QVBoxLayout(sheet);
  sheetLayout->addLayout(languageRow);
  sheetLayout->addWidget(m_tfWinSearchTool);
  sheetLayout->addLayout(tools);
  sheetLayout->addWidget(m_btWinSearchPanel);
  sheetLayout->addWidget(m_tvAbout);
  sheetLayout->addLayout(buttons);
  // Stays hidden until SetLanguage finds a text for it.
  m_tvAbout->hide();

  // Tab goes down the sheet as it reads: language, engines, panel, Cancel, OK.
  std::vector<QWidget*> order{m_pbWinLanguage};
  order.insert(order.end(), winToolRows_.begin(), winToolRows_.end());
  order.insert(order.end(), {m_btWinSearchPanel, m_btCancel, m_btWinOk});
  // Links each control to the one before it, so the order of the vector is the order of Tab.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  m_pbWinLanguage->setCurrentIndex(0);
  winToolRows_[0]->setChecked(true);
  // Called by hand to hide the Russian engines at the start, as no signal is connected yet.
  OnWinSelectLanguage();

  // The activated signal comes from the user's choice and not from setCurrentIndex, which is why
  // SetParam calls OnWinSelectLanguage itself.
  connect(m_pbWinLanguage, &QComboBox::activated, this, [this] { OnWinSelectLanguage(); });
  connect(m_btSet, &QPushButton::clicked, this, [this] { OnSetButton(); });
  connect(m_btWinOk, &QPushButton::clicked, this, [this] { OnWinOkButton(); });
  connect(m_btCancel, &QPushButton::clicked, this, [this] { OnWinCancelButton(); });
  // Closing the sheet with Escape also arrives here, with result 0, and so counts as a cancel.
  connect(sheet, &QDialog::finished, this, [this](int result) { SmartSearchDidEnd(result); });
  SetLanguage(nullptr);
}

void FcSmartSearchView::SetParent(BaseView* parent) {
  // Closes the sheet while the old parent is still set; the result of 0 keeps its half-made choice
  // from being reported.
  if (parent != m_Parent) CancelSheet();
  m_Parent = parent;
}

void FcSmartSearchView::SetLanguage(const LanguageXml* language) {
  m_Language = language;
  const std::string searchLanguage = CaptionOf(language, "FUNP_V_SMARTSEARCH_SEARCHLANG", "Search Language:");
  const std::string searchTool = CaptionOf(language, "FUNP_V_SMARTSEARCH_SEARCHTOOL", "Search Tool:");
  SetCaption(m_tfSearchLanguage, searchLanguage);
  SetCaption(m_tfSearchTool, searchTool);
  SetCaption(m_btSet, CaptionOf(language, "VIEW_BASE_SET", "Set"));
  SetCaption(m_tfWinSearchLanguage, searchLanguage);
  SetCaption(m_tfWinSearchTool, searchTool);
  SetCaption(m_tfWinLocal, CaptionOf(language, "FUNP_V_SMARTSEARCH_LOCAL", "Local:"));
  SetCaption(m_tfWinInternet, CaptionOf(language, "FUNP_V_SMARTSEARCH_INTERNET", "Internet:"));
  SetCaption(m_btWinSearchPanel,
             CaptionOf(language, "FUNP_V_SMARTSEARCH_SHOWPANEL", "Show Search Engine panel"));
  SetCaption(m_btWinOk, CaptionOf(language, "VIEW_BASE_OK", "Ok"));
  SetCaption(m_btCancel, CaptionOf(language, "VIEW_BASE_CANCEL", "Cancel"));
  m_wnSmartSearch->setWindowTitle(
      QString::fromStdString(CaptionOf(language, "FUNC_NM_SMART_SEARCH", "SmartSearch")));
  // "Null" is a marker for a missing text and is not meant to be shown.
  const std::string about = CaptionOf(language, "FUNP_V_SMARTSEARCH_ABOUT_TEXT", "Null");
  if (about != "Null") {
    m_tvAbout->setText(QString::fromStdString(about));
    m_tvAbout->show();
  }
}

void FcSmartSearchView::OnWinSelectLanguage() {
  // Compares the shown text with the table's own name for Russian, which is where the list entry
  // came from.
  const bool russian =
      m_pbWinLanguage->currentText() == Shown(SmartSearch_Language_Array[kRussian].displayName);
  for (int row = kFirstRussianTool; row < static_cast<int>(winToolRows_.size()); ++row) {
    winToolRows_[row]->setVisible(russian);
    winToolRows_[row]->setEnabled(russian);
  }
}

void FcSmartSearchView::SetParam(const std::string& param1, const std::string&, bool enable) {
  m_btSet->setEnabled(enable);
  // An empty part takes its fallback, so an empty parameter stands for English, Finder and no
  // panel.
  auto part = [&](int index, std::string_view fallback) {
    const std::string_view text = FunctionParam::PartAt(param1, index);
    return text.empty() ? fallback : text;
  };
  const std::string_view language = part(0, "English");
  const std::string_view tool = part(1, "Finder");
  const std::string_view panel = part(2, FunctionParam::kFalse);
  // A negative index must not reach the table or the list, so it is filtered out here; the engine
  // below is treated the same way.
  if (const int index = FunctionCatalogue::SmartSearchLanguageIndex(language); index >= 0) {
    m_pbWinLanguage->setCurrentIndex(index);
    // Needed after setCurrentIndex so that the Russian engines appear or vanish to match the
    // loaded language.
    OnWinSelectLanguage();
    m_tfLanguage->setText(Shown(SmartSearch_Language_Array[index].displayName));
  }
  if (const int index = FunctionCatalogue::SmartSearchEngineIndex(tool); index >= 0) {
    // Checking one radio unchecks the previous one through the group.
    winToolRows_[index]->setChecked(true);
    m_tfTool->setText(Shown(SmartSearch_SearchTool_Array[index].displayName));
  }
  // Ticked for the exact text kTrue; other text leaves the box clear.
  m_btWinSearchPanel->setChecked(panel == FunctionParam::kTrue);
}

void FcSmartSearchView::OnSetButton() {
  if (!m_Parent) return;
  // Returns without waiting for an answer. The focus is set afterwards so that each opening starts
  // at the language list.
  m_wnSmartSearch->open();
  m_pbWinLanguage->setFocus();
}

// The 1 here and the 0 for Cancel are the codes that SmartSearchDidEnd tells apart.
void FcSmartSearchView::OnWinOkButton() { m_wnSmartSearch->done(1); }

void FcSmartSearchView::OnWinCancelButton() { m_wnSmartSearch->done(0); }

void FcSmartSearchView::SmartSearchDidEnd(int returnCode) {
  // The parent may have been deleted while the sheet was open, so it is tested again before
  // anything is changed.
  if (returnCode != 1 || !m_Parent) return;
  const int language = m_pbWinLanguage->currentIndex();
  const int tool = m_mxWinToolRadios->checkedId();
  // Both calls give -1 when nothing is selected. The upper bounds keep the indexes inside the
  // tables read below.
  if (language < 0 || language >= static_cast<int>(std::size(SmartSearch_Language_Array)) || tool < 0 ||
      tool >= static_cast<int>(std::size(SmartSearch_SearchTool_Array)))
    return;
  m_tfLanguage->setText(Shown(SmartSearch_Language_Array[language].displayName));
  m_tfTool->setText(Shown(SmartSearch_SearchTool_Array[tool].displayName));
  // The tables' keys are stored and not the display names, which serve the labels alone. SetParam
  // looks these keys up again when the parameter is loaded.
  m_Parent->FunctionParamChange("Browser", "SmartSearch",
                                FunctionParam::SmartSearchParam(SmartSearch_Language_Array[language].key,
                                                                SmartSearch_SearchTool_Array[tool].key,
                                                                m_btWinSearchPanel->isChecked()),
                                "");
}

void FcSmartSearchView::CancelSheet() {
  // Ends an open sheet as Cancel does, so nothing is reported; a sheet that is not showing emits
  // no finished signal.
  if (m_wnSmartSearch->isVisible()) m_wnSmartSearch->done(0);
}

}  // namespace settings
