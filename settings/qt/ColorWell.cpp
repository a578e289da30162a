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
  if (!dialog_) {
    dialog_ = new QColorDialog(this);
    dialog_->setOption(QColorDialog::ShowAlphaChannel);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QColorDialog::colorSelected, this, [this](const QColor& color) {
      if (!color.isValid()) return;
      SetColor(color);
      if (chosen_) chosen_(color);
    });
  }
  dialog_->setCurrentColor(m_Color);
  dialog_->open();
}

QColorDialog* ColorWell::Chooser() const { return dialog_; }

}  // namespace settings
