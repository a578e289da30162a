#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Readers of the raw window properties the front-application lookup asks the X server for.
// Each takes the reply's format (bits per item) and its value with the length in bytes, and
// answers a neutral value for anything malformed.

// A 32-bit window property (for example the root's _NET_ACTIVE_WINDOW): the first window,
// 0 when the property is missing, of another format or shorter than one item.
uint32_t ParseWindowProperty(uint8_t format, const void* data, size_t length);

// WM_CLASS: two NUL-terminated Latin-1 strings, the instance name then the class name. A
// missing terminator ends the string at the end of the data; a missing class is empty.
struct WmClass {
  std::string instance;
  std::string className;
};
WmClass ParseWmClass(uint8_t format, const char* data, size_t length);

// An 8-bit text property (_GTK_APPLICATION_ID): the text up to the first NUL.
std::string ParseTextProperty(uint8_t format, const char* data, size_t length);
