#include "FormatLogLine.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A bounded writer into the caller's buffer; `full` once anything did not fit.
struct Out {
  char* p;
  char* end;  // one before the last byte, which is kept for the terminator
  bool full = false;
  void Put(char c) {
    if (p < end)
      *p++ = c;
    else
      full = true;
  }
  void Put(const char* s, size_t n) {
    if (static_cast<size_t>(end - p) < n) {
      full = true;
      return;
    }
    std::memcpy(p, s, n);
    p += n;
  }
};

// Digits of v, most significant first, into the end of `digits`; the base is a constant
// so that the divisions become multiplications.
template <unsigned Base, class U>
size_t Digits(U v, bool upper, char* digits, size_t room) {
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  size_t n = 0;
  do {
    digits[room - ++n] = set[static_cast<unsigned>(v % Base)];
    v /= Base;
  } while (v != 0);
  return n;
}

inline void Integer(Out& out, bool negative, unsigned long long magnitude, unsigned base, bool upper, bool zeroPad,
             int width) {
  char digits[32];
  const size_t n = base == 10 ? Digits<10>(magnitude, upper, digits, sizeof digits)
                              : Digits<16>(magnitude, upper, digits, sizeof digits);
  const int length = static_cast<int>(n) + (negative ? 1 : 0);
  const int pad = width > length ? width - length : 0;
  if (!zeroPad)
    for (int i = 0; i < pad; ++i) out.Put(' ');
  if (negative) out.Put('-');
  if (zeroPad)
    for (int i = 0; i < pad; ++i) out.Put('0');
  out.Put(digits + sizeof digits - n, n);
}

// "%f" of a finite value below 2^63 in magnitude: six decimals of the exact binary value,
// rounded to nearest with ties to even, as the C library does. False for anything else.
bool Fixed6(Out& out, double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int exponentField = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (exponentField == 0x7FF) return false;  // infinity or NaN
  const uint64_t mantissa = exponentField == 0 ? fraction : fraction | (uint64_t{1} << 52);
  const int exponent = (exponentField == 0 ? 1 : exponentField) - 1075;  // value = mantissa * 2^exponent
  if (exponent >= 11) return false;  // 2^63 and above

  using U128 = unsigned __int128;
  U128 scaled;  // value * 10^6, rounded
  if (exponent >= 0) {
    scaled = (U128{mantissa} << exponent) * 1000000u;
  } else {
    const int shift = -exponent;
    const U128 exact = U128{mantissa} * 1000000u;  // below 2^73
    if (shift >= 100) {
      scaled = 0;  // far below half a millionth
    } else {
      scaled = exact >> shift;
      const U128 rest = exact & ((U128{1} << shift) - 1);
      const U128 half = U128{1} << (shift - 1);
      if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
    }
  }
  if (negative) out.Put('-');
  char digits[48];
  size_t n;
  unsigned decimals;
  if (scaled >> 64 == 0) {  // the usual case, without 128-bit division
    const uint64_t narrow = static_cast<uint64_t>(scaled);
    decimals = static_cast<unsigned>(narrow % 1000000u);
    n = Digits<10>(narrow / 1000000u, false, digits, sizeof digits);
  } else {
    decimals = static_cast<unsigned>(scaled % 1000000u);
    n = Digits<10>(scaled / 1000000u, false, digits, sizeof digits);
  }
  out.Put(digits + sizeof digits - n, n);
  out.Put('.');
  char six[6];
  unsigned d = decimals;
  for (int i = 5; i >= 0; --i) {
    six[i] = static_cast<char>('0' + d % 10);
    d /= 10;
  }
  out.Put(six, 6);
  return true;
}

// False when the format holds something not handled here, or a value cannot be placed.
bool Format(Out& out, const char* format, va_list args) {
  for (const char* f = format; *f; ++f) {
    if (*f != '%') {
      // The text up to the next conversion, at once.
      const char* next = std::strchr(f, '%');
      const size_t n = next ? static_cast<size_t>(next - f) : std::strlen(f);
      out.Put(f, n);
      if (!next) break;
      f = next;
    }
    ++f;
    bool zeroPad = false;
    while (*f == '0') {
      zeroPad = true;
      ++f;
    }
    int width = 0;
    while (*f >= '0' && *f <= '9') width = width * 10 + (*f++ - '0');
    if (width > 64) return false;
    bool isLong = false;
    if (*f == 'l') {
      isLong = true;
      ++f;
    }
    switch (*f) {
      case '%':
        if (zeroPad || width || isLong) return false;
        out.Put('%');
        break;
      case 'd':
      case 'i': {
        const long long v = isLong ? va_arg(args, long) : va_arg(args, int);
        const unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : v;
        Integer(out, v < 0, magnitude, 10, false, zeroPad, width);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        const unsigned long long v = isLong ? va_arg(args, unsigned long) : va_arg(args, unsigned);
        Integer(out, false, v, *f == 'u' ? 10 : 16, *f == 'X', zeroPad, width);
        break;
      }
      case 's': {
        if (zeroPad || width || isLong) return false;
        const char* s = va_arg(args, const char*);
        if (!s) return false;
        out.Put(s, std::strlen(s));
        break;
      }
      case 'f':
        if (zeroPad || width || isLong) return false;
        if (!Fixed6(out, va_arg(args, double))) return false;
        break;
      default:
        return false;
    }
  }
  return !out.full;
}

}  // namespace

int FormatLogLine(char* out, size_t size, const char* format, va_list args) {
  if (size > 0 && format) {
    va_list mine;
    va_copy(mine, args);
    Out writer{out, out + size - 1};
    const bool done = Format(writer, format, mine);
    va_end(mine);
    if (done) {
      *writer.p = '\0';
      return static_cast<int>(writer.p - out);
    }
  }
  return std::vsnprintf(out, size, format, args);
}
