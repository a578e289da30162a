#pragma once

class QWidget;

enum class OnTopInput { Accept, PassThrough };

// Makes a top-level widget a borderless, translucent window above all others that never
// takes the focus from the front application, so that its selection survives. With
// PassThrough the mouse goes to whatever lies below.
void MakeOnTopWindow(QWidget& window, OnTopInput input);
