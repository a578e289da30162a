#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// Draws the function text centred in its bounds: the user's colour over a black outline, on
// a fill colour. Nothing at all is drawn while there is no text.
class ColorView : public QWidget {
 public:
  explicit ColorView(QWidget* parent = nullptr);  // initWithFrame

  void setColor(const QColor& fill);
  void setStrColor(const QColor& color);
  void setStrSize(int points);
  void setStr(const QString& text);

  const QColor& StrColor() const { return m_strColor; }
  int StrSize() const { return m_strSize; }
  const QString& Str() const { return m_ShowStr; }

 protected:
  void paintEvent(QPaintEvent* event) override;  // drawRect

 private:
  QColor m_fillColor = Qt::transparent;
  QColor m_strColor = Qt::blue;
  int m_strSize = 30;
  QString m_ShowStr = QStringLiteral("tesr ddd d");
};
