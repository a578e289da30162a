#include "ParseWindowProperty.h"

#include <cstring>
#include <string_view>

uint32_t ParseWindowProperty(uint8_t format, const void* data, size_t length) {
  if (format != 32 || data == nullptr || length < sizeof(uint32_t)) return 0;
  uint32_t window = 0;
  std::memcpy(&window, data, sizeof window);
  return window;
}

namespace {
// The string that starts at data[from], up to its NUL or the end; from moves past it.
std::string TakeString(const char* data, size_t length, size_t& from) {
  if (from >= length) return {};
  const std::string_view rest(data + from, length - from);
  const size_t end = rest.find('\0');
  const std::string_view text = rest.substr(0, end);
  from += text.size() + 1;
  return std::string(text);
}
}  // namespace

WmClass ParseWmClass(uint8_t format, const char* data, size_t length) {
  WmClass result;
  if (format != 8 || data == nullptr) return result;
  size_t from = 0;
  result.instance = TakeString(data, length, from);
  result.className = TakeString(data, length, from);
  return result;
}

std::string ParseTextProperty(uint8_t format, const char* data, size_t length) {
  if (format != 8 || data == nullptr) return {};
  size_t from = 0;
  return TakeString(data, length, from);
}
