/*
 * Shows a device's profiles and buttons and turns the user's choices into edits of the model.
 * DeviceChange attaches the profiles and loads pictures, menus and rows; choosing a profile
 * rebuilds the table, and choosing a row runs ChangeButtonSelect, which brings picture, menu,
 * labels and parameter editor into line. While bSelecting_ is set, selection changes made by code
 * do not trigger that step. The editors are shared with other function views: BeActive moves them
 * into this view's containers, BeUnActive and the destructor take them out.
 */
#include "FunctionView.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "ApplicationChooser.h"
#include "ButtonXml.h"
#include "FcBaseView.h"
#include "FunctionEditorSource.h"
#include "FunctionTabModel.h"
#include "LanguageXml.h"
#include "MyFileManager.h"
#include "ProfileArrayXml.h"
#include "ProfileTitle.h"
#include "ProfileXml.h"
#include "QtCaption.h"
#include "QtCommandBar.h"
#include "ReadOnlyField.h"
#include "SettingsGlobals.h"
#include "UITool.h"
#include "UIXml.h"
#include "XmlIndex.h"

namespace settings {

namespace {

// Also the order in which the editors enter the container's layout. An editor missing here is not
// attached by BeActive, and ButtonParamRefresh then ignores it because its parent is not the
// container.
constexpr FunctionEditor kEditorOrder[] = {FunctionEditor::Click,     FunctionEditor::OpenItem,
                                           FunctionEditor::LaunchURL, FunctionEditor::SmartSearch,
                                           FunctionEditor::KeyStroke, FunctionEditor::HardwareKeyStroke,
                                           FunctionEditor::DPI};
constexpr SpecialOption kSpecialOrder[] = {SpecialOption::TurboScroll, SpecialOption::QuickScroll,
                                           SpecialOption::FlyingScroll};
constexpr int kRowImageSize = 16;

// What each row picture stands for, as its accessible name.
struct RowPictureName {
  std::string_view file;
  const char* key;
  const char* english;
};
constexpr RowPictureName kRowPictureNames[] = {
    {"blue.png", "VIEW_BASE_ROW_BUTTON", "Button"},
    {"red.png", "VIEW_BASE_SCROLL", "Scroll"},
    {"yellow.png", "VIEW_BASE_ROW_SOFT_BUTTON", "Soft Button"},
};

// The error_code overload reports a failed lookup as false instead of throwing. A folder gives
// false too.
bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(MyFileManager::ExpandTilde(path), ec);
}

// libwacom's layout pictures draw their controls with hairlines for each viewer to style: drawn
// at the size shown, with lines of about a pixel and darker controls and labels, they can be read.
QPixmap LayoutPicture(const std::string& path, QSize size) {
  QFile file(QString::fromStdString(MyFileManager::ExpandTilde(path)));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray svg = file.readAll();
  // A plain text search, not a parse: the first '>' after "<svg" is taken as the end of the root
  // tag, and the style goes in right behind it.
  const qsizetype root = svg.indexOf("<svg");
  const qsizetype rootEnd = root < 0 ? -1 : svg.indexOf('>', root);
  if (rootEnd < 0) return {};
  QSize natural;
  {
    // The size is read before the text is changed, because the line width below depends on it. The
    // scope ends this buffer's hold on the bytes before the insert.
    QBuffer buffer(&svg);
    buffer.open(QIODevice::ReadOnly);
    natural = QImageReader(&buffer, "svg").size();
  }
  if (natural.isEmpty() || size.isEmpty()) return {};
  const QSize scaled = natural.scaled(size, Qt::KeepAspectRatio);
  // The width is in the drawing's own units, so it is divided by the scale. A 400 by 200 drawing
  // fitted into 220 by 150 becomes 220 by 110; the line is 1.2 * 400 / 220 = 2.18 units, which
  // shows as 1.2 pixels. The lower bound of 1 avoids a division by zero for a very narrow result.
  const double line = 1.2 * natural.width() / std::max(1, scaled.width());
  svg.insert(rootEnd + 1, QByteArray("<style type=\"text/css\">.Button,.Ring,.Strip,.TouchStrip,.Leader{stroke:#404040;"
                                     "stroke-width:") +
                              QByteArray::number(line, 'f', 2) + "}.Label{fill:#202020;stroke:none}</style>");
  QBuffer buffer(&svg);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "svg");
  reader.setScaledSize(scaled);
  return QPixmap::fromImage(reader.read());
}

// The row image of a type: the installed picture, or a swatch of the colour it is named after.
QPixmap RowImage(const std::string& folder, const char* file) {
  QPixmap image;
  if (Exists(folder + file) && image.load(QString::fromStdString(folder + file)))
    return image.scaled(kRowImageSize, kRowImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // "red.png" becomes "red", so the part of a file name before the dot has to be a colour name
  // that Qt knows. A picture that exists but fails to load ends here too.
  std::string colour(file);
  colour = colour.substr(0, colour.find('.'));
  image = QPixmap(kRowImageSize, kRowImageSize);
  image.fill(QColor::fromString(QString::fromStdString(colour)));
  return image;
}

// Groups become submenus by recursion, and an item that is neither a group nor has a function tag
// is left out. Each action keeps its own copy of the callback, so the caller may pass a temporary.
void AddMenuItems(QMenu* menu, const std::vector<FunctionMenuItem>& items, const std::function<void(int)>& chosen) {
  for (const FunctionMenuItem& item : items) {
    if (item.IsGroup()) {
      QMenu* submenu = menu->addMenu(QString::fromStdString(item.title));
      AddMenuItems(submenu, item.submenu, chosen);
    } else if (item.tag != FunctionMenuItem::kNoFunction) {
      QAction* action = menu->addAction(QString::fromStdString(item.title));
      action->setData(item.tag);
      const int tag = item.tag;
      QObject::connect(action, &QAction::triggered, menu, [chosen, tag] { chosen(tag); });
    }
  }
}

}  // namespace

FunctionView::FunctionView(const FunctionViewConfig& config, const FunctionViewServices& services, QWidget* parent)
    : BaseView(parent),
      config_(config),
      log_(services.log),
      notifications_(services.notifications),
      locations_(services.locations),
      editors_(services.editors),
      applications_(services.applications),
      model_(config.uiIndexBase) {
  setObjectName(QString::fromLatin1(config.objectName));
  m_sbxApplication = new QGroupBox(this);
  m_pbAppList = new QComboBox(m_sbxApplication);
  m_btAddApp = new QPushButton(m_sbxApplication);
  m_btDeleteApp = new QPushButton(m_sbxApplication);
  m_tvButtonList = new QTableView(this);
  // The columns are type picture, running number and function caption. ReloadTable fills them, and
  // RowFunctionCaption reads the third by its index.
  buttonModel_ = new QStandardItemModel(0, 3, this);
  m_ivDeviceBmpView = new QLabel(this);
  m_pbFuncList = new QPushButton(this);
  funcMenu_ = new QMenu(this);
  tfFuncGroupStr_ = new QLabel(this);
  m_tfFuncGroup = new ReadOnlyField(this);
  m_vFuncParamView = new QWidget(this);
  m_vSpecialParamView = new QWidget(this);
  commandBar_ = new QtCommandBar(services.clock, services.log, services.quit, this);

  m_pbAppList->setMinimumContentsLength(18);
  // The width follows the minimum length set above, not the titles, so a long application name
  // does not widen the tab.
  m_pbAppList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_tvButtonList->setModel(buttonModel_);
  m_tvButtonList->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tvButtonList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tvButtonList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tvButtonList->horizontalHeader()->hide();
  m_tvButtonList->verticalHeader()->hide();
  m_tvButtonList->horizontalHeader()->setStretchLastSection(true);
  m_tvButtonList->setShowGrid(false);
  m_tvButtonList->setTabKeyNavigation(false);
  m_tvButtonList->setMinimumWidth(260);
  m_ivDeviceBmpView->setAlignment(Qt::AlignCenter);
  m_ivDeviceBmpView->setFixedSize(220, 150);
  m_pbFuncList->setMenu(funcMenu_);
  tfFuncGroupStr_->setBuddy(m_tfFuncGroup);
  // A layout created with a widget as its parent installs itself there. BeActive depends on this
  // when it adds editors through the container's layout.
  new QVBoxLayout(m_vFuncParamView);
  m_vFuncParamView->layout()->setContentsMargins(0, 0, 0, 0);
  new QVBoxLayout(m_vSpecialParamView);
  m_vSpecialParamView->layout()->setContentsMargins(0, 0, 0, 0);
  if (!config.specialOptions) m_vSpecialParamView->hide();

  auto* profiles = new QHBoxLayout(m_sbxApplication);
  profiles->addWidget(m_pbAppList, 1);
  profiles->addWidget(m_btAddApp);
  profiles->addWidget(m_btDeleteApp);

  auto* function = new QGridLayout;
  function->addWidget(m_pbFuncList, 0, 0, 1, 2);
  function->addWidget(tfFuncGroupStr_, 1, 0);
  function->addWidget(m_tfFuncGroup, 1, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(m_ivDeviceBmpView, 0, Qt::AlignHCenter);
  right->addLayout(function);
  right->addWidget(m_vSpecialParamView);
  right->addWidget(m_vFuncParamView);
  extrasLayout_ = new QVBoxLayout;
  right->addLayout(extrasLayout_);
  right->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(m_tvButtonList, 1);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_sbxApplication);
  layout->addLayout(body, 1);
  layout->addWidget(commandBar_);

  connect(m_pbAppList, &QComboBox::activated, this, [this](int) { OnChangeAppProfile(); });
  connect(m_btAddApp, &QPushButton::clicked, this, [this] { OnAddAppProfile(); });
  connect(m_btDeleteApp, &QPushButton::clicked, this, [this] { OnDeleteAppProfile(); });
  // Connected after setModel, which gives the table a new selection model. Setting another model
  // later would silently lose this connection.
  connect(m_tvButtonList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!bSelecting_) ChangeButtonSelect();
  });

  commandBar_->Bar().Configure({[this] { return bHaveManager_ && WorkingProfiles() && SaveDocument(); },
                                 [this] { PostSetDevice(notifications_, m_DeviceID); },
                                 [this] {
                                   if (!model_.Editable()) return;
                                   // The profile looked at stays in front, now with the shipped functions.
                                   const std::string shown = model_.ProfileIdentifier(SelectedProfile());
                                   model_.LoadDefaults();
                                   // The list must be rebuilt before ShowProfile, which looks the
                                   // identifier up among the list's entries. The identifier was
                                   // copied beforehand, so it does not depend on the profiles that
                                   // LoadDefaults changes.
                                   LoadUIAppProfile();
                                   ShowProfile(shown);
                                   DefaultLoaded();
                                 },
                                 [this] { return PendingDocument(); },
                                 [this] { return WhyNotSaved(); }});
  // Comes last, since it touches the table, the menu and the containers set up above.
  InitAllUI();
}

// Runs while the containers still exist; the base class destructor deletes the child widgets
// afterwards.
FunctionView::~FunctionView() { DetachEditors(); }

std::string FunctionView::Caption(const char* key, const char* fallback) const {
  return CaptionOf(m_LanguageXml, key, fallback);
}

void FunctionView::SetLanguage(const LanguageXml& language) {
  m_LanguageXml = &language;
  commandBar_->SetLanguage(language);
  // The shared editors follow the language too; every function view passes it on, harmlessly.
  editors_.SetLanguage(language);
  m_sbxApplication->setTitle(QString::fromStdString(Caption("VIEW_BASE_APPLICATION", "Application")));
  m_pbAppList->setAccessibleName(m_sbxApplication->title());
  SetCaption(m_btAddApp, Caption("VIEW_BASE_ADD", "Add"));
  SetCaption(m_btDeleteApp, Caption("VIEW_BASE_DELETE", "Delete"));
  SetCaption(tfFuncGroupStr_, Caption("VIEW_BASE_GROUP", "Group"));
  m_pbFuncList->setAccessibleName(QString::fromStdString(Caption("VIEW_BASE_FUNCTION", "Function")));
  m_tvButtonList->setAccessibleName(QString::fromStdString(Caption("VIEW_BASE_BUTTONS", "Buttons")));
  RecaptionExtras();
}

// Row captions are made when the rows are built, so the current profile is chosen again to rebuild
// them. This also clears the row selection.
void FunctionView::LanguageChange(const LanguageXml& language) {
  SetLanguage(language);
  OnChangeAppProfile();
}

void FunctionView::InitAllUI() {
  {
    const QSignalBlocker block(m_pbAppList);
    m_pbAppList->clear();
    // The placeholder carries -1, so SelectedProfile gives the same answer as for an empty list.
    m_pbAppList->addItem(QStringLiteral("None"), -1);
  }
  m_tfFuncGroup->setText(QStringLiteral(" "));
  m_ivDeviceBmpView->clear();
  // Removing a selected row emits selectionChanged. The flag keeps ChangeButtonSelect from running
  // on a half-cleared view.
  bSelecting_ = true;
  buttonModel_->removeRows(0, buttonModel_->rowCount());
  bSelecting_ = false;
  m_NumButtonToShow = 0;
  m_ImageArray.clear();
  m_MenuArray.clear();
  SetFuncMenu(FunctionMenu{});
  m_pbFuncList->setText(QString());
  m_pbFuncList->setEnabled(false);
  m_btDeleteApp->setEnabled(false);
  HideEditors();
  if (config_.hideFunctionWithoutOne) ShowFunctionControls(false);
}

// The order matters. The open sheet and the chooser are cancelled before the old profiles are let
// go, and the model is attached before its rows are counted. The count in turn bounds the loops in
// LoadImage and ReloadTable and is handed to LoadFuncMenu. A profile is selected only when
// pictures, menus and rows are in place, because that step shows them.
void FunctionView::DeviceChange(int32_t deviceID, const UIXml* description, TabDocument document) {
  CancelShownSheet();
  // An application still being chosen was asked for the device shown before.
  ++chooserGeneration_;
  applications_.Cancel();
  m_DeviceID = deviceID;
  m_UIXml = description;
  UIEnable(description);
  InitAllUI();
  bHaveManager_ = TakeManager(document);
  // Without a manager the model is given nulls, so it is not left attached to the former device's
  // profiles.
  model_.Attach(bHaveManager_ ? WorkingProfiles() : nullptr, bHaveManager_ ? DefaultProfiles() : nullptr,
                 description);
  // The view then stays in the empty state that InitAllUI has just set up.
  if (!m_DeviceID || !m_UIXml || !bHaveManager_) {
    commandBar_->Bar().MarkSaved();
    return;
  }
  m_NumButtonToShow = model_.RowCount();
  LoadUIAppProfile();
  LoadImage();
  LoadFuncMenu();
  ReloadTable();
  if (DeviceShown()) SelectSecondProfile();
  commandBar_->Bar().MarkSaved();
}

settings::CommandBar* FunctionView::Commands() { return &commandBar_->Bar(); }

// Each entry's data is the profile's index in the model, which is how SelectedProfile finds it.
// Refilling makes the first entry current without running OnChangeAppProfile, so callers select a
// profile afterwards to bring the table and the editors into line.
void FunctionView::LoadUIAppProfile() {
  if (g_bDebug) log_.Write(Log::Sink::System, "LoadUIAppProfile");
  const QSignalBlocker block(m_pbAppList);
  m_pbAppList->clear();
  for (int i = 0; i < model_.ProfileCount(); ++i) {
    const std::string& identifier = model_.ProfileIdentifier(i);
    const ChosenApplication* installed = applications_.Find(identifier);
    const std::string title =
        ProfileTitle(m_LanguageXml, identifier, model_.ProfileName(i), installed ? installed->name : "");
    QIcon icon;
    if (identifier == kGlobalAppIdentifier)
      icon = QIcon::fromTheme(QStringLiteral("applications-other"));
    else if (identifier == kTCompanyAppIdentifier)
      icon = QIcon::fromTheme(QStringLiteral("input-tablet"));
    else if (installed)
      icon = ApplicationIcon(installed->icon);
    m_pbAppList->addItem(icon, QString::fromStdString(title), i);
  }
}

// Looks the profile up by identifier, since indices can shift when profiles are reloaded. An empty
// or vanished identifier falls back to the second entry.
void FunctionView::ShowProfile(const std::string& identifier) {
  for (int i = 0; i < m_pbAppList->count(); ++i)
    if (!identifier.empty() && model_.ProfileIdentifier(m_pbAppList->itemData(i).toInt()) == identifier) {
      // The combo box's activated signal comes only from the user, so OnChangeAppProfile has to be
      // called by hand after an index is set in code.
      m_pbAppList->setCurrentIndex(i);
      OnChangeAppProfile();
      return;
    }
  SelectSecondProfile();
}

// With fewer than two entries this does nothing at all: the current entry stays, and
// OnChangeAppProfile does not run.
void FunctionView::SelectSecondProfile() {
  if (m_pbAppList->count() < 2) return;
  m_pbAppList->setCurrentIndex(1);
  OnChangeAppProfile();
}

// Position 0 is the device, and position n is table row n - 1. The description's own path is tried
// first, then the device's folder, then the shared one, each with .bmp before .png. With a
// uiIndexBase of 10, position 3 looks for Button13.bmp, then Button13.png. Without a description
// only the folders are tried.
QPixmap FunctionView::GetBmpFile(int position) const {
  std::vector<std::string> candidates;
  if (position == 0) {
    if (m_UIXml) candidates.push_back(m_UIXml->GetBitmapPath());
  } else if (m_UIXml) {
    if (const UIButtonXml* button = m_UIXml->GetUIButtonWithUIIndex(config_.uiIndexBase + position))
      candidates.push_back(button->BitmapPath());
  }
  const std::string database = locations_.ShippedDatabaseFolder();
  for (const std::string& folder : {database + "/" + std::to_string(m_DeviceID) + "/" + config_.pictureFolder,
                                    database + "/Borvale/" + config_.pictureFolder}) {
    for (const char* extension : {".bmp", ".png"}) {
      candidates.push_back(position == 0 ? folder + "/Device" + extension
                                         : folder + "/Button" + std::to_string(config_.uiIndexBase + position) +
                                               extension);
    }
  }
  for (const std::string& path : candidates) {
    if (!Exists(path)) continue;
    QPixmap picture = path.ends_with(".svg")
                          ? LayoutPicture(path, m_ivDeviceBmpView->size() * m_ivDeviceBmpView->devicePixelRatioF())
                          : QPixmap(QString::fromStdString(MyFileManager::ExpandTilde(path)));
    // A file that exists but cannot be decoded does not end the search; the next candidate gets
    // its turn.
    if (!picture.isNull()) return picture;
  }
  return {};
}

// Leaves the array either empty or with m_NumButtonToShow + 1 pictures, the device's own at index
// 0. A button without a picture gets the device's, so the indices still match the positions. If
// the device has no picture, the buttons' pictures are not looked for.
void FunctionView::LoadImage() {
  m_ImageArray.clear();
  QPixmap device = GetBmpFile(0);
  if (device.isNull()) return;
  m_ImageArray.push_back(device);
  for (int position = 1; position <= m_NumButtonToShow; ++position) {
    QPixmap button = GetBmpFile(position);
    m_ImageArray.push_back(button.isNull() ? device : button);
  }
}

// ChangeButtonSelect reads the menus by position, as it does the pictures: entry 0 when no row is
// selected, otherwise row + 1.
void FunctionView::LoadFuncMenu() {
  m_MenuArray = UITool::GetRowMenus(m_UIXml, config_.uiIndexBase, m_NumButtonToShow, m_LanguageXml);
}

void FunctionView::SetFuncMenu(const FunctionMenu& menu) {
  funcMenu_->clear();
  AddMenuItems(funcMenu_, menu.Items(), [this](int tag) { OnFuncChange(tag); });
}

void FunctionView::ShowPicture(int position) {
  // A device without pictures leaves no empty frame.
  m_ivDeviceBmpView->setVisible(!m_ImageArray.empty());
  // A position outside the array leaves the previous picture in place.
  if (position < 0 || static_cast<size_t>(position) >= m_ImageArray.size()) return;
  m_ivDeviceBmpView->setPixmap(m_ImageArray[static_cast<size_t>(position)].scaled(
      m_ivDeviceBmpView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Gives the model's index from the entry's data, not the place in the combo box, and -1 for no
// profile.
int FunctionView::SelectedProfile() const {
  return m_pbAppList->currentIndex() < 0 ? -1 : m_pbAppList->currentData().toInt();
}

int FunctionView::SelectedRow() const {
  const QModelIndexList rows = m_tvButtonList->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

// Leaves bSelecting_ alone, so a changed selection runs ChangeButtonSelect through the signal.
// Selecting the row that is already selected emits nothing.
void FunctionView::SelectRow(int row) {
  if (row < 0 || row >= buttonModel_->rowCount()) return;
  m_tvButtonList->selectRow(row);
  m_tvButtonList->scrollTo(buttonModel_->index(row, 0));
}

// The description is written only when a button is found, so callers set their pointer to null
// first and test both results.
ButtonXml* FunctionView::SelectedButton(const UIButtonXml** description) const {
  const int row = SelectedRow();
  ButtonXml* button = model_.Button(SelectedProfile(), row);
  if (button && description) *description = model_.RowButton(row);
  return button;
}

std::string FunctionView::ButtonCaption(const ButtonXml& button) const {
  return UITool::FuncNameCaption(m_LanguageXml, button.GetFunctionXml().GetFuncName());
}

std::string FunctionView::RowFunctionCaption(int row) const {
  const QStandardItem* item = buttonModel_->item(row, 2);
  return item ? item->text().toStdString() : std::string();
}

std::string FunctionView::RowPictureNameOf(std::string_view buttonType) const {
  const std::string_view file = config_.rowImage(buttonType);
  for (const RowPictureName& name : kRowPictureNames)
    if (name.file == file) return Caption(name.key, name.english);
  return Caption("VIEW_BASE_ROW_BUTTON", "Button");
}

void FunctionView::PutCommandsAfter(QWidget* last) {
  // Created before the tab's own controls, the commands would otherwise come first.
  QWidget* previous = last;
  for (QWidget* button : std::initializer_list<QWidget*>{commandBar_->DefaultButton(), commandBar_->CancelButton(),
                                                         commandBar_->ApplyButton(), commandBar_->OkButton()}) {
    setTabOrder(previous, button);
    previous = button;
  }
}

// Pictures are cached by file rather than by button type, so types that share a file load it once.
const QPixmap& FunctionView::RowImageOf(std::string_view buttonType) {
  const char* file = config_.rowImage(buttonType);
  auto image = rowImages_.find(file);
  if (image == rowImages_.end())
    image = rowImages_
                .emplace(file, RowImage(locations_.ShippedDatabaseFolder() + "/Borvale/BMP/ButtonType/", file))
                .first;
  return image->second;
}

// Rebuilds the rows for the selected profile and puts the same row back in selection. All of it
// runs under bSelecting_, so the menu, labels and editor are not refreshed; callers do that
// themselves when they need it.
void FunctionView::ReloadTable() {
  const int selected = SelectedRow();
  bSelecting_ = true;
  buttonModel_->setRowCount(m_NumButtonToShow);
  const int profile = SelectedProfile();
  for (int row = 0; row < m_NumButtonToShow; ++row) {
    const UIButtonXml* uiButton = model_.RowButton(row);
    auto* type = new QStandardItem;
    // A row without a description gets an empty type, so the configured rowImage function has to
    // return a file name for that as well.
    const std::string_view buttonType = uiButton ? std::string_view(uiButton->GetButtonType()) : std::string_view();
    type->setData(RowImageOf(buttonType), Qt::DecorationRole);
    type->setData(QString::fromStdString(RowPictureNameOf(buttonType)), Qt::AccessibleTextRole);
    buttonModel_->setItem(row, 0, type);
    buttonModel_->setItem(row, 1, new QStandardItem(QString::number(row + 1)));
    std::string caption;
    if (const ButtonXml* button = model_.Button(profile, row)) caption = ButtonCaption(*button);
    buttonModel_->setItem(row, 2, new QStandardItem(QString::fromStdString(caption)));
  }
  m_tvButtonList->resizeColumnToContents(0);
  m_tvButtonList->resizeColumnToContents(1);
  if (selected >= 0 && selected < m_NumButtonToShow) m_tvButtonList->selectRow(selected);
  bSelecting_ = false;
}

void FunctionView::OnChangeAppProfile() {
  CancelShownSheet();
  const int tag = SelectedProfile();
  if (g_bDebug) log_.Write(Log::Sink::System, "Tag =" + std::to_string(tag));
  m_btDeleteApp->setEnabled(model_.ProfileDeletable(tag));
  bSelecting_ = true;
  // Cleared before ReloadTable, which would otherwise select the same row again in the new
  // profile. ChangeButtonSelect then takes its branch for no selected row.
  m_tvButtonList->clearSelection();
  bSelecting_ = false;
  ReloadTable();
  ChangeButtonSelect();
}

void FunctionView::OnAddAppProfile() {
  if (!model_.Editable()) return;
  // Ties the answer to this request. If this request gets number 5 and a second one or a device
  // change raises the counter to 6, a late answer carrying 5 is dropped.
  const uint64_t generation = ++chooserGeneration_;
  const int32_t device = m_DeviceID;
  applications_.Choose(window(), [this, generation, device](const ChosenApplication& chosen) {
    // Only for the document it was asked for.
    if (generation != chooserGeneration_ || device != m_DeviceID) return;
    AddChosenApplication(chosen.name, chosen.identifier, chosen.fileType);
  });
}

void FunctionView::AddChosenApplication(const std::string& name, const std::string& identifier, int32_t fileType) {
  if (g_bDebug) log_.Write(Log::Sink::System, "apptype =" + std::to_string(fileType));
  // A negative result means that no profile was added, and the list and selection stay as they
  // are.
  if (model_.AddApplication(name, identifier, fileType) < 0) return;
  LoadUIAppProfile();
  // The added profile is expected at the end of the rebuilt list.
  m_pbAppList->setCurrentIndex(m_pbAppList->count() - 1);
  OnChangeAppProfile();
}

// The list is rebuilt after a deletion because the entries' stored indices no longer match the
// model. If the model refuses, nothing changes.
void FunctionView::OnDeleteAppProfile() {
  if (!model_.DeleteProfile(SelectedProfile())) return;
  LoadUIAppProfile();
  SelectSecondProfile();
}

// Brings the right-hand side into line with the selected row. It does nothing while the model is
// not editable, so the cleared state from InitAllUI remains.
void FunctionView::ChangeButtonSelect() {
  if (!model_.Editable()) return;
  if (g_bDebug) log_.Write(Log::Sink::System, "ChangeButtonSelect");
  // A sheet still open was asked for the button shown before.
  CancelShownSheet();
  const int row = SelectedRow();
  if (row < 0) {
    ShowPicture(0);
    SetFuncMenu(m_MenuArray.empty() ? FunctionMenu{} : m_MenuArray[0]);
    m_pbFuncList->setText(QString());
    m_pbFuncList->setEnabled(false);
    m_tfFuncGroup->setText(QStringLiteral(" "));
    ButtonParamRefresh(nullptr, false);
    return;
  }
  // Index 0 of the pictures and menus belongs to the device, so row 0 uses entry 1 and row 4 uses
  // entry 5.
  const int position = row + 1;
  ShowPicture(position);
  const UIButtonXml* uiButton = nullptr;
  ButtonXml* button = SelectedButton(&uiButton);
  if (!button || !uiButton) return;
  if (static_cast<size_t>(position) < m_MenuArray.size()) {
    SetFuncMenu(m_MenuArray[static_cast<size_t>(position)]);
    const FunctionXml& function = button->GetFunctionXml();
    ButtonUIRefresh(function.GetFuncGroup(), function.GetFuncName());
    ButtonParamRefresh(button, uiButton->EnableSetFunction());
  }
  m_pbFuncList->setEnabled(uiButton->EnableSetFunction());
}

void FunctionView::ButtonUIRefresh(const std::string& group, const std::string& name) {
  if (g_bDebug) log_.Write(Log::Sink::System, "ButtonUIRefresh");
  m_pbFuncList->setText(QString::fromStdString(UITool::FuncNameCaption(m_LanguageXml, name)));
  m_tfFuncGroup->setText(QString::fromStdString(UITool::FuncGroupCaption(m_LanguageXml, group)));
}

// Starts by hiding the editors, so an early return leaves none visible: no button, an empty group
// or name, or a function without an editor.
void FunctionView::ButtonParamRefresh(ButtonXml* button, bool enable) {
  HideEditors();
  if (config_.hideFunctionWithoutOne) ShowFunctionControls(false);
  if (!button) return;
  const FunctionXml& function = button->GetFunctionXml();
  if (function.GetFuncGroup().empty() || function.GetFuncName().empty()) return;
  if (config_.hideFunctionWithoutOne) ShowFunctionControls(true);
  const FunctionEditor which = UITool::GetParamEditor(function.GetFuncGroup(), function.GetFuncName(), config_.editors);
  if (g_bDebug) log_.Write(Log::Sink::System, "fgroup=" + function.GetFuncGroup());
  FcBaseView* editor = editors_.Editor(which);
  // The editor may be lent to another function view at the moment. Only one that sits in this
  // view's container is filled and shown.
  if (!editor || editor->parentWidget() != m_vFuncParamView) return;
  // Filled before it is shown, so it does not appear with the values of another button.
  editor->SetParam(function.GetFuncParam1(), function.GetFuncParam2(), enable);
  ShowEditor(editor);
}

void FunctionView::ShowFunctionControls(bool visible) {
  m_pbFuncList->setVisible(visible);
  m_tfFuncGroup->setVisible(visible);
  tfFuncGroupStr_->setVisible(visible);
}

// Touches only editors inside this view's containers, since another view may be showing the rest.
// It forgets the shown editor without closing its sheet, so CancelShownSheet has to run first when
// a sheet may be open.
void FunctionView::HideEditors() {
  for (FcBaseView* editor : HeldEditors())
    if (editor->parentWidget() == m_vFuncParamView) editor->hide();
  for (FcBaseView* editor : HeldSpecials())
    if (editor->parentWidget() == m_vSpecialParamView) editor->hide();
  shownEditor_ = nullptr;
}

void FunctionView::ShowEditor(FcBaseView* editor) {
  editor->show();
  shownEditor_ = editor;
}

// Clears the record of the shown editor as well, so a second call does nothing until ShowEditor
// runs again. The editor itself is not hidden here.
void FunctionView::CancelShownSheet() {
  if (shownEditor_) shownEditor_->CancelSheet();
  shownEditor_ = nullptr;
}

// Turns the menu tag into a group and a name, and stops if either is empty or the button does not
// allow a change. The button pointer is used again after SetFunction, so that call has to change
// the button in place. The method leaves the menu alone, as it runs from the signal of one of the
// menu's own actions.
void FunctionView::OnFuncChange(int tag) {
  const std::string group(XmlIndex::IndexToFunctionGroup(tag));
  const std::string name(XmlIndex::IndexToFunctionName(tag));
  const UIButtonXml* uiButton = nullptr;
  ButtonXml* button = SelectedButton(&uiButton);
  if (!button || !uiButton || !uiButton->EnableSetFunction() || group.empty() || name.empty()) return;
  CancelShownSheet();
  model_.SetFunction(SelectedProfile(), SelectedRow(), group, name);
  ReloadTable();
  ButtonUIRefresh(group, name);
  ButtonParamRefresh(button, uiButton->EnableSetFunction());
}

void FunctionView::FunctionParamChange(const std::string& group, const std::string&, const std::string& param1,
                                       const std::string& param2) {
  const UIButtonXml* uiButton = nullptr;
  ButtonXml* button = SelectedButton(&uiButton);
  if (!button || !uiButton || !uiButton->EnableSetFunction()) return;
  // An answer meant for another button's function (the selection moved meanwhile).
  if (group != button->GetFunctionXml().GetFuncGroup()) return;
  // Runs before the model is changed, so it still sees the old parameters. The table needs no
  // reload afterwards, because its captions come from the function's name alone.
  ParamChanging(*button);
  model_.SetParameters(SelectedProfile(), SelectedRow(), group, param1, param2);
}

void FunctionView::ButtonPush(int32_t buttonIndex, const std::string& buttonType) {
  const int row = model_.RowOf(buttonIndex, buttonType);
  if (row < 0) return;
  // The signal is held back and ChangeButtonSelect called directly below. It therefore runs
  // exactly once, even if the row was already selected and no signal would come.
  bSelecting_ = true;
  m_tvButtonList->selectRow(row);
  bSelecting_ = false;
  m_tvButtonList->scrollTo(buttonModel_->index(row, 0));
  m_tvButtonList->setFocus();
  ChangeButtonSelect();
}

// Gives the editors configured for this view, wherever they are at the moment; callers compare
// parentWidget to learn whether this view has them. Editors that no longer exist are left out.
std::vector<FcBaseView*> FunctionView::HeldEditors() const {
  std::vector<FcBaseView*> editors;
  for (FunctionEditor which : kEditorOrder)
    if (config_.editors.Has(which))
      if (FcBaseView* editor = editors_.Editor(which)) editors.push_back(editor);
  return editors;
}

std::vector<FcBaseView*> FunctionView::HeldSpecials() const {
  std::vector<FcBaseView*> editors;
  if (!config_.specialOptions) return editors;
  for (SpecialOption which : kSpecialOrder)
    if (FcBaseView* editor = editors_.Special(which)) editors.push_back(editor);
  return editors;
}

// Takes back all the shared editors, not just those configured for this view. The old view's
// BeUnActive must therefore run before the new view's BeActive, or it would empty the new view's
// containers.
void FunctionView::BeUnActive() {
  CancelShownSheet();
  shownEditor_ = nullptr;
  // From whichever view shows them.
  for (FunctionEditor which : kEditorOrder)
    if (FcBaseView* editor = editors_.Editor(which)) {
      editor->hide();
      editor->setParent(nullptr);
    }
  for (SpecialOption which : kSpecialOrder)
    if (FcBaseView* editor = editors_.Special(which)) {
      editor->hide();
      editor->setParent(nullptr);
    }
}

void FunctionView::BeActive() {
  auto attach = [this](FcBaseView* editor, QWidget* container) {
    // Two different calls: SetParent gives the editor this view as its BaseView, while setParent
    // below is Qt's and moves the widget into the container.
    editor->SetParent(this);
    editor->hide();
    editor->setParent(container);
    container->layout()->addWidget(editor);
  };
  for (FcBaseView* editor : HeldEditors()) attach(editor, m_vFuncParamView);
  for (FcBaseView* editor : HeldSpecials()) attach(editor, m_vSpecialParamView);
  // Has to follow the attaching, because ButtonParamRefresh ignores an editor outside the
  // container. Without a selected row the editors stay hidden.
  if (SelectedRow() >= 0) {
    m_tvButtonList->setFocus();
    ChangeButtonSelect();
  }
}

// Unlike BeUnActive, this releases only what sits in this view's own containers, so destroying an
// inactive view does not take the editors from the active one.
void FunctionView::DetachEditors() {
  // The source owns the editors: they must not go with this view.
  for (FcBaseView* editor : HeldEditors())
    if (editor->parentWidget() == m_vFuncParamView) editor->setParent(nullptr);
  for (FcBaseView* editor : HeldSpecials())
    if (editor->parentWidget() == m_vSpecialParamView) editor->setParent(nullptr);
}

}  // namespace settings
