#pragma once

#include "Clipboard.h"

// The desktop clipboard through the Qt GUI application. Without a QGuiApplication there is
// no clipboard: nothing to clear and no text.
class QtClipboard : public Clipboard {
 public:
  void Clear() override;
  bool GetText(std::u16string& text) override;
};
