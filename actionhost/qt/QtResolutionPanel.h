#pragma once

#include <QWidget>

#include "ResolutionView.h"

class QLabel;

// The resolution panel: a small dark box in the middle of the main screen showing one
// number, above every window, never taking the focus.
class QtResolutionPanel : public QWidget, public ResolutionView {
 public:
  QtResolutionPanel();

  void Show(const std::string& text) override;
  void Hide() override;

  QString Text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* m_ShowDPIText;  // owned by the panel
};
