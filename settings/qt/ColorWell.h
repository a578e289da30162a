#pragma once

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <functional>

class QColorDialog;

namespace settings {

// A colour well: a swatch button that opens a colour chooser. The chooser is window-modal and
// opened without blocking, so notifications and timers go on while it is up.
class ColorWell : public QPushButton {
 public:
  explicit ColorWell(QWidget* parent = nullptr);

  // Shows the colour; tells no one.
  void SetColor(const QColor& color);
  const QColor& Color() const { return m_Color; }
  // Called with the colour the user chose in the chooser.
  void OnColorChosen(std::function<void(const QColor&)> handler) { chosen_ = std::move(handler); }

  void OpenChooser();
  // The chooser while it is open; nullptr otherwise.
  QColorDialog* Chooser() const;

 private:
  void ShowSwatch();

  QColor m_Color = Qt::black;
  std::function<void(const QColor&)> chosen_;
  QPointer<QColorDialog> dialog_;
};

}  // namespace settings
