/*
 * Compares FormatLogLine with std::vsnprintf instead of with texts written by hand. Format sends
 * one set of arguments through both functions into separate buffers, and EXPECT_SAME requires
 * equal text and an equal return value. The cases go from fixed log lines to edge values of %f,
 * 20000 seeded random rounds, buffers too short for the line and a null string.
 */
#include "FormatLogLine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The line as FormatLogLine writes it and as the C library writes it.
struct Both {
  std::string mine;
  std::string library;
  int mineLength = 0;
  int libraryLength = 0;
};

// The size must lie between 1 and 1024: with 0 vsnprintf writes no terminator, and copying the
// buffer into a string would run past its end.
Both Format(size_t size, const char* format, ...) {
  char a[1024];
  char b[1024];
  // Filled with a visible character, so that a byte left unwritten shows up in the comparison
  // instead of passing for a terminator.
  std::memset(a, 'x', sizeof a);
  std::memset(b, 'x', sizeof b);
  Both out;
  va_list args;
  va_start(args, format);
  out.mineLength = FormatLogLine(a, size, format, args);
  va_end(args);
  // The first call has used up the argument list, so it is started afresh for the second.
  va_start(args, format);
  out.libraryLength = std::vsnprintf(b, size, format, args);
  va_end(args);
  out.mine = a;
  out.library = b;
  return out;
}

#define EXPECT_SAME(...)                              \
  do {                                                \
    const Both both = Format(__VA_ARGS__);            \
    EXPECT_EQ(both.mine, both.library);               \
    EXPECT_EQ(both.mineLength, both.libraryLength);   \
  } while (0)

TEST(FormatLogLineTest, TheAgentsLinesAsTheLibraryWritesThem) {
  EXPECT_SAME(1024, "bXMoveLong=%d bYMoveLong=%d bXMove=%d bYMove=%d", 1, 0, 1, 1);
  EXPECT_SAME(1024, "releative movex=%f y=%f respot=%f respory=%f ", 12.0f * 1.0, -3.5f * 1.0, 2.4f * 1.0,
              -0.7f * 1.0);
  EXPECT_SAME(1024, "%s byte l=%ld  0x:%02x :%02x :%02x", "pen", 336592896L, 0x81, 0x0, 0xff);
  EXPECT_SAME(1024, "%s (0x%08x)\n", "queueInterface->start()", 0u);
  EXPECT_SAME(1024, "Reload Device Xml vid=0x%x pid=0x%x ", 0x1234, 0x10);
  // The smallest int, written as a subtraction because 2147483648 does not fit an int; its
  // magnitude does not fit one either.
  EXPECT_SAME(1024, "%d to delay set proximity", -2147483647 - 1);
  EXPECT_SAME(1024, "%5d|%05d|%-5d|%+d|% d|%5s|%.2f|%e|%c|%%|%lu|%X|%i|%u", -42, -42, 7, 7, 7, "ab", 1.5, 1.5,
              'q', 4294967295UL, 0xBEEFu, -9, 3000000000u);
}

TEST(FormatLogLineTest, SixDecimalsRoundedAsTheLibraryRoundsThem) {
  const double cases[] = {0.0,
                          -0.0,
                          0.0078125,  // a tie, to even: 0.007812
                          0.0234375,  // a tie, to even: 0.023438
                          -0.0000004,
                          0.0000005,
                          1e-300,
                          -1e-320,
                          0.1,
                          2.5,
                          65535.99999949,
                          9.2233720368547748e18,  // just below 2^63
                          9.2233720368547758e18,  // 2^63: left to the library
                          1e300,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::nan(""),
                          static_cast<double>(std::numeric_limits<float>::max()),
                          static_cast<double>(std::numeric_limits<float>::denorm_min())};
  for (double v : cases) {
    SCOPED_TRACE(v);
    EXPECT_SAME(1024, "%f", v);
  }

  // Floats promoted to double (the agent's values) and arbitrary doubles of every scale.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    const double any = std::bit_cast<double>(bits);
    const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
    // A 53-bit integer, which a double holds exactly, times 2^-100 to 2^19: the results reach
    // almost 2^72, so they fall on both sides of 2^63.
    const double scaled = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(random() % 120) - 100);
    SCOPED_TRACE(bits);
    EXPECT_SAME(1024, "%f %f %f", any, static_cast<double>(f), scaled);
  }
}

TEST(FormatLogLineTest, ShortBuffersCutTheLineAsTheLibraryDoes) {
  // "abcxyzdef" has 9 characters: size 9 loses the last one to the terminator, 10 just fits. The
  // returned length stays 9 at every size, since vsnprintf counts the whole line.
  for (size_t size : {1u, 2u, 5u, 9u, 10u, 11u}) {
    SCOPED_TRACE(size);
    EXPECT_SAME(size, "%d=%f", 12345, 1.25);
    EXPECT_SAME(size, "abc%sdef", "xyz");
  }
}

// The C standard leaves a null %s undefined, so the test names no text and asks only for
// agreement.
TEST(FormatLogLineTest, AMissingTextIsLeftToTheLibrary) { EXPECT_SAME(1024, "[%s]", static_cast<const char*>(nullptr)); }

}  // namespace
