#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace settings {

// The live preview of the on-screen function text: a sample word in the chosen colour and
// size, drawn exactly as the function manager draws the real text.
class FunctionStrColorView : public QWidget {
 public:
  explicit FunctionStrColorView(QWidget* parent = nullptr);

  void setStrColor(const QColor& color);
  void setStrSize(int points);

  const QColor& StrColor() const { return m_strColor; }
  int StrSize() const { return m_strSize; }
  const QString& ShowStr() const { return m_ShowStr; }

  QSize sizeHint() const override { return {360, 130}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_strSize = 30;
  QColor m_strColor = Qt::blue;
  const QString m_ShowStr = QStringLiteral("Color");
};

}  // namespace settings
