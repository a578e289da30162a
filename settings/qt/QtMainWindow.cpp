#include "QtMainWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "QtCaption.h"

namespace settings {

QtMainWindow::QtMainWindow(QWidget* parent)
    : QWidget(parent),
      m_stfDevice(new QLabel(this)),
      m_stfLanguage(new QLabel(this)),
      m_pbDeviceList(new QComboBox(this)),
      m_pbLanguageList(new QComboBox(this)),
      m_tvMenuTab(new QTabWidget(this)),
      status_(new QLabel(this)),
      damage_(new QFrame(this)),
      damageText_(new QLabel(damage_)),
      btRestore_(new QPushButton(damage_)) {
  setObjectName("MainWindow");
  m_pbDeviceList->setObjectName("devices");
  m_pbLanguageList->setObjectName("languages");
  m_tvMenuTab->setObjectName("tabs");
  status_->setObjectName("status");
  status_->setAccessibleName(QStringLiteral("Status"));
  status_->setWordWrap(true);
  m_stfDevice->setBuddy(m_pbDeviceList);
  m_stfLanguage->setBuddy(m_pbLanguageList);
  m_pbDeviceList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_pbDeviceList->setMinimumContentsLength(16);
  m_pbLanguageList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  damage_->setObjectName("damaged");
  damage_->setFrameShape(QFrame::StyledPanel);
  damage_->setAccessibleName(QStringLiteral("Damaged settings file"));
  damageText_->setWordWrap(true);
  damageText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  btRestore_->setObjectName("restoreShipped");
  auto* notice = new QHBoxLayout(damage_);
  notice->addWidget(damageText_, 1);
  notice->addWidget(btRestore_, 0, Qt::AlignVCenter);
  damage_->hide();
  m_tvMenuTab->setDocumentMode(false);
  m_tvMenuTab->tabBar()->setUsesScrollButtons(true);

  auto* top = new QHBoxLayout;
  top->addWidget(m_stfDevice);
  top->addWidget(m_pbDeviceList);
  top->addSpacing(24);
  top->addStretch(1);
  top->addWidget(m_stfLanguage);
  top->addWidget(m_pbLanguageList);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(damage_);
  layout->addWidget(m_tvMenuTab, 1);
  layout->addWidget(status_);
  setTabOrder(m_pbDeviceList, m_pbLanguageList);
  setTabOrder(m_pbLanguageList, btRestore_);
  setTabOrder(btRestore_, m_tvMenuTab);
  connect(btRestore_, &QPushButton::clicked, this, [this] {
    if (handlers_.restoreShipped) handlers_.restoreShipped();
  });

  // activated: only what the user chooses, never what the controller shows.
  connect(m_pbDeviceList, &QComboBox::activated, this, [this](int index) {
    if (handlers_.deviceChosen && index >= 0) handlers_.deviceChosen(m_pbDeviceList->itemData(index).toLongLong());
  });
  connect(m_pbLanguageList, &QComboBox::activated, this, [this](int index) {
    if (handlers_.languageChosen && index >= 0)
      handlers_.languageChosen(m_pbLanguageList->itemData(index).toLongLong());
  });
  connect(m_tvMenuTab, &QTabWidget::currentChanged, this, [this](int index) {
    if (handlers_.tabChosen && index >= 0)
      handlers_.tabChosen(m_tvMenuTab->tabBar()->tabData(index).toString().toStdString());
  });
}

void QtMainWindow::AddPage(const std::string& identifier, QWidget* page) {
  page->setParent(this);
  page->hide();
  pages_[identifier] = page;
}

void QtMainWindow::Fill(QComboBox* box, const std::vector<PopUpItem>& items, int selected) {
  const QSignalBlocker blocker(box);
  box->clear();
  for (const PopUpItem& item : items) box->addItem(QString::fromStdString(item.title), QVariant::fromValue(item.tag));
  box->setCurrentIndex(selected);
}

void QtMainWindow::ShowDeviceList(const std::vector<PopUpItem>& items, int selected) {
  Fill(m_pbDeviceList, items, selected);
}

void QtMainWindow::ShowLanguageList(const std::vector<PopUpItem>& items, int selected) {
  Fill(m_pbLanguageList, items, selected);
}

void QtMainWindow::ShowCaptions(const std::string& deviceCaption, const std::string& languageCaption) {
  SetCaption(m_stfDevice, deviceCaption);
  SetCaption(m_stfLanguage, languageCaption);
}

void QtMainWindow::ShowTabs(const std::vector<TabItem>& tabs) {
  const QSignalBlocker blocker(m_tvMenuTab);
  while (m_tvMenuTab->count() > 0) {
    QWidget* page = m_tvMenuTab->widget(0);
    m_tvMenuTab->removeTab(0);
    // Taken back, so that the tab widget never owns a page it no longer shows.
    page->setParent(this);
    page->hide();
  }
  for (const TabItem& tab : tabs) {
    auto page = pages_.find(tab.identifier);
    if (page == pages_.end()) continue;
    const QString caption = QString::fromStdString(tab.caption);
    const int index = m_tvMenuTab->addTab(page->second, caption);
    m_tvMenuTab->tabBar()->setTabData(index, QString::fromStdString(tab.identifier));
    page->second->setAccessibleName(caption);
  }
  m_tvMenuTab->setCurrentIndex(-1);
  // A device's pages need more room than the about page the window opened with: grow to fit
  // them, within the screen, and never shrink what the user chose.
  if (isVisible()) {
    QSize wanted = size().expandedTo(sizeHint());
    if (const QScreen* shown = screen()) wanted = wanted.boundedTo(shown->availableGeometry().size());
    resize(wanted);
  }
}

void QtMainWindow::ShowSelectedTab(int index) {
  const QSignalBlocker blocker(m_tvMenuTab);
  m_tvMenuTab->setCurrentIndex(index);
}

void QtMainWindow::ShowDamagedDocument(const std::string& text, const std::string& restoreCaption) {
  damageText_->setText(QString::fromStdString(text));
  damageText_->setAccessibleName(damageText_->text());
  SetCaption(btRestore_, restoreCaption);
  damage_->setAccessibleDescription(damageText_->text());
  damage_->setVisible(!text.empty());
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (closeAnswered_ || !handlers_.unsavedChanges || !handlers_.unsavedChanges()) {
    // Shown again later, the window asks again.
    closeAnswered_ = false;
    event->accept();
    return;
  }
  event->ignore();
  if (closeQuestion_) return;
  const QString question =
      QString::fromStdString(handlers_.closeQuestion ? handlers_.closeQuestion() : std::string());
  auto* box = new QMessageBox(QMessageBox::Question, windowTitle(), question,
                              QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel, this);
  box->setObjectName("closeQuestion");
  box->setDefaultButton(QMessageBox::Apply);
  box->setEscapeButton(QMessageBox::Cancel);
  box->setWindowModality(Qt::WindowModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QMessageBox::buttonClicked, this, [this, box](QAbstractButton* button) {
    const QMessageBox::StandardButton answer = box->standardButton(button);
    if (answer == QMessageBox::Apply && !(handlers_.saveAll && handlers_.saveAll())) return;
    if (answer != QMessageBox::Apply && answer != QMessageBox::Discard) return;
    closeAnswered_ = true;
    // After the question has gone, so that the window closes with no child dialog open.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  });
  closeQuestion_ = box;
  box->open();
}

void QtMainWindow::ShowStatus(const std::string& text, bool failure) {
  ShowStatusLine(status_, text, failure);
}

}  // namespace settings
