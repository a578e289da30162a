#pragma once

#include <QSize>
#include <memory>

#include "FunctionTextView.h"

class ColorView;
class QWidget;

// The on-screen function text: a borderless, translucent box near the bottom of the main
// screen, above every window, that never takes the focus and lets the mouse through. The
// box (the tracking window) holds one ColorView.
class QtOverlayWindow : public FunctionTextView {
 public:
  explicit QtOverlayWindow(QSize size = QSize(600, 100));
  ~QtOverlayWindow() override;
  QtOverlayWindow(const QtOverlayWindow&) = delete;
  QtOverlayWindow& operator=(const QtOverlayWindow&) = delete;

  void SetStrColor(const RGBAColor& color) override;
  void SetStrSize(int points) override;
  void SetStr(const std::string& text) override;
  void SetAlpha(float alpha) override;
  void OrderFront() override;
  void Hide() override;

  QWidget& TrackingWindow() { return *m_trackingWin; }
  ColorView& View() { return *m_ColorView; }

 private:
  void PlaceOnMainScreen();

  QSize size_;
  std::unique_ptr<QWidget> m_trackingWin;
  ColorView* m_ColorView;  // owned by the tracking window
};
