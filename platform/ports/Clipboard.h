#pragma once

#include <string>

// The text of the clipboard, as UTF-16 code units.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void Clear() = 0;
  virtual bool GetText(std::u16string& text) = 0;
};
