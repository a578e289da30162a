/*
 * Sets the window flags and attributes in one go; call it before show(), because setWindowFlags
 * hides a widget that is already visible.
 */
#include "MakeOnTopWindow.h"

#include <QWidget>

void MakeOnTopWindow(QWidget& window, OnTopInput input) {
  Qt::WindowFlags flags =
      Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
  if (input == OnTopInput::PassThrough) flags |= Qt::WindowTransparentForInput;
  window.setWindowFlags(flags);
  window.setAttribute(Qt::WA_TranslucentBackground);
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  window.setFocusPolicy(Qt::NoFocus);
}
