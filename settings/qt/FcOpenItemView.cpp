/*
 * Lets the user pick a file or folder and shows its short name, while the full URL is kept in
 * m_File. SetParam loads a stored item; OnSetButton starts the chooser, which answers later
 * through ChooserDidEnd, where the local path becomes a URL and is reported. A pending choice is
 * cancelled when the parent changes or the editor is destroyed.
 */
#include "FcOpenItemView.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "Caption.h"
#include "ItemChooser.h"
#include "QtCaption.h"

namespace settings {

namespace {

// The last path component of a stored item, decoded when it is a URL; a folder's trailing
// "/" is not a component of its own.
QString ItemName(const std::string& item) {
  QString path = QString::fromStdString(item);
  const QUrl url(path);
  if (url.isValid() && !url.scheme().isEmpty()) path = url.path(QUrl::FullyDecoded);
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text. For "/" alone the name
  // is empty.
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

FcOpenItemView::FcOpenItemView(ItemChooser& chooser, QWidget* parent)
    : FcBaseView(parent),
      m_tfOpenItem(new QLabel(this)),
      m_tfItemName(new QLabel(this)),
      m_btSet(new QPushButton(this)),
      chooser_(chooser) {
  m_tfItemName->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_tfItemName->setFrameShape(QFrame::StyledPanel);
  m_tfItemName->setMinimumWidth(120);
  m_tfItemName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_tfOpenItem->setBuddy(m_btSet);
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_tfOpenItem, 0, 0);
  layout->addWidget(m_tfItemName, 0, 1);
  layout->addWidget(m_btSet, 0, 2);
  layout->setRowStretch(1, 1);
  connect(m_btSet, &QPushButton::clicked, this, [this] { OnSetButton(); });
  SetLanguage(nullptr);
}

// An open chooser must not answer into a deleted editor.
FcOpenItemView::~FcOpenItemView() { chooser_.Cancel(); }

void FcOpenItemView::SetParent(BaseView* parent) {
  // Cancelled before the parent is replaced, so a choice begun for one view is not reported to the
  // next.
  if (parent != m_Parent) CancelSheet();
  m_Parent = parent;
}

void FcOpenItemView::SetLanguage(const LanguageXml* language) {
  SetCaption(m_tfOpenItem, CaptionOf(language, "FUNP_V_OPENITEM_OPENITEM", "Open item:"));
  SetCaption(m_btSet, CaptionOf(language, "VIEW_BASE_SET", "Set"));
}

void FcOpenItemView::SetParam(const std::string& param1, const std::string&, bool enable) {
  m_btSet->setEnabled(enable);
  SetAppFile(param1);
  m_tfItemName->setText(ItemName(param1));
  m_tfItemName->setToolTip(m_tfItemName->text());
}

void FcOpenItemView::OnSetButton() {
  if (!m_Parent) return;
  // Documents live below the home folder; the applications folders hold only launchers.
  chooser_.Choose(window(), QDir::homePath(), [this](const QString& path) { ChooserDidEnd(path); });
}

void FcOpenItemView::ChooserDidEnd(const QString& path) {
  // An empty path means that nothing was chosen, and the stored item stays as it was.
  if (path.isEmpty() || !m_Parent) return;
  m_File = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toStdString();
  m_tfItemName->setText(QFileInfo(path).fileName());
  m_tfItemName->setToolTip(m_tfItemName->text());
  m_Parent->FunctionParamChange("System", "OpenItem", m_File, "");
}

void FcOpenItemView::CancelSheet() { chooser_.Cancel(); }

}  // namespace settings
