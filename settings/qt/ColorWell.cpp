#include "ColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace settings {

namespace {
constexpr QSize kSwatch(44, 16);
}  // namespace

ColorWell::ColorWell(QWidget* parent) : QPushButton(parent) {
  setObjectName("ColorWell");
  setIconSize(kSwatch);
  ShowSwatch();
  connect(this, &QPushButton::clicked, this, [this] { OpenChooser(); });
}

void ColorWell::SetColor(const QColor& color) {
  m_Color = color;
  ShowSwatch();
}

void ColorWell::ShowSwatch() {
  QPixmap swatch(kSwatch);
  // A translucent colour shows over a checkerboard, as colour choosers do.
  QPainter painter(&swatch);
  painter.fillRect(swatch.rect(), QBrush(Qt::white));
  for (int x = 0; x < kSwatch.width(); x += 4)
    for (int y = (x / 4) % 2 * 4; y < kSwatch.height(); y += 8) painter.fillRect(x, y, 4, 4, Qt::lightGray);
  painter.fillRect(swatch.rect(), m_Color);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  painter.end();
  setIcon(QIcon(swatch));
  setToolTip(m_Color.name(QColor::HexArgb));
}

void ColorWell::OpenChooser() {
  if (!m_Dialog) {
    m_Dialog = new QColorDialog(this);
    m_Dialog->setOption(QColorDialog::ShowAlphaChannel);
    m_Dialog->setWindowModality(Qt::WindowModal);
    m_Dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_Dialog, &QColorDialog::colorSelected, this, [this](const QColor& color) {
      if (!color.isValid()) return;
      SetColor(color);
      if (m_Chosen) m_Chosen(color);
    });
  }
  m_Dialog->setCurrentColor(m_Color);
  m_Dialog->open();
}

QColorDialog* ColorWell::Chooser() const { return m_Dialog; }

}  // namespace settings
