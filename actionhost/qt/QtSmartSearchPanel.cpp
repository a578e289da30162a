/*
 * Builds the engine list and search button, and reports the choice as a row number. A click on the
 * button runs the stored handler, which can read the row back through SelectedRow. The widget
 * itself neither searches nor hides on a click; both are left to the handler.
 */
#include "QtSmartSearchPanel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <iterator>

#include "FunctionCatalogue.h"
#include "MakeOnTopWindow.h"

QtSmartSearchPanel::QtSmartSearchPanel() {
  MakeOnTopWindow(*this, OnTopInput::Accept);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addWidget(new QLabel(QStringLiteral("Smart Search"), this));
  m_SearchMatrix = new QButtonGroup(this);
  // Rows are the internet engines; the Finder, first in the engine list, has none.
  for (size_t i = 1; i < std::size(SmartSearch_SearchTool_Array); ++i) {
    const std::string_view name = SmartSearch_SearchTool_Array[i].displayName;
    auto* row = new QRadioButton(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), this);
    row->setFocusPolicy(Qt::NoFocus);
    // The button id is the row number, so array entry 1 becomes row 0. SelectedRow and SelectRow
    // depend on this numbering.
    m_SearchMatrix->addButton(row, static_cast<int>(i) - 1);
    layout->addWidget(row);
  }
  searchButton_ = new QPushButton(QStringLiteral("Search"), this);
  searchButton_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(searchButton_);
  QObject::connect(searchButton_, &QPushButton::clicked, this, [this] {
    // The handler may be empty, before it is set or after it is cleared, and calling an empty
    // std::function would throw.
    if (onSearch_) onSearch_();
  });
  // Sized only once all the rows are in, since centring the panel uses its width and height.
  adjustSize();
  hide();
}

void QtSmartSearchPanel::OrderFrontRegardless() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  show();
  raise();
}

// checkedId() gives -1 when no row is selected.
int QtSmartSearchPanel::SelectedRow() const { return m_SearchMatrix->checkedId(); }

void QtSmartSearchPanel::SelectRow(int row) {
  if (QAbstractButton* button = m_SearchMatrix->button(row)) {
    button->setChecked(true);
    return;
  }
  // No such row: nothing selected.
  m_SearchMatrix->setExclusive(false);
  // An exclusive group does not let its checked button be unchecked, so exclusivity is off during
  // this loop and restored afterwards.
  for (QAbstractButton* button : m_SearchMatrix->buttons()) button->setChecked(false);
  m_SearchMatrix->setExclusive(true);
}

int QtSmartSearchPanel::RowCount() const { return static_cast<int>(m_SearchMatrix->buttons().size()); }

void QtSmartSearchPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0, 0, 0, 90));
  painter.setBrush(palette().window());
  // The rectangle is one pixel smaller each way, so that the outline's right and bottom edges stay
  // inside the widget.
  painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 10, 10);
}
