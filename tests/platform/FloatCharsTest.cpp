// The portable floating-point text forms (the browser build's) against the standard library's
// on a table of hard values: the same text, and the same reading, character for character.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/charconv/FloatChars.h"

using namespace mh;

namespace {

// Without a format or precision, to_chars writes the shortest text that reads back to the same
// value. It adds no terminating zero, so the string is cut at r.ptr; 64 bytes are ample for any
// such text.
template <typename T>
std::string StdText(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The same call on the portable writer. Its error code is checked here, so a writer that runs out
// of room is reported as such and not just as a text mismatch.
template <typename T>
std::string PortableText(T v) {
  char buf[64];
  auto r = portable::ToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

// kMin is the smallest normal double, not the most negative one; kDenorm is the smallest positive
// subnormal.
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kDenorm = std::numeric_limits<double>::denorm_min();

// Some entries need all 17 digits, as 0.1 + 0.2 gives 0.30000000000000004. Others are not
// representable: 9007199254740993 is 2^53 + 1 and is stored as 9007199254740992. The small and
// large round numbers exercise the choice between plain and exponent form, where the shorter text
// wins: 100 stays "100", while 1e15 becomes "1e+15".
const double kHardDoubles[] = {
    0.0, -0.0, 1.0, -1.0, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 0.1 + 0.2, 1e-4, 1e-5, 123456.0, 1e15, 1e16, 1e17, 1e21,
    1e22, 1e23, 5e-324, 9007199254740992.0, 9007199254740993.0, 4.35, 0.015, 1.005, 2.5, 100.0, 1234567890123456789.0,
    123456789012345680000.0, 2.2250738585072009e-308, 4.9406564584124654e-324, 1.7976931348623157e308, 5.0e-310,
    0.000123, 1e300, 3.14159265358979, 299792458.0, 6.02214076e23,
    // Powers of two, where the values that read back lie unevenly around the number.
    0x1p-1022, 0x1p-1000, 0x1p-100, 0x1p-10, 0x1p10, 0x1p54, 0x1p100, 0x1p1000, 0x1p1023, 9.5367431640625e-07, kMax,
    kMin, kDenorm, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), std::nextafter(kMin, 0.0),
    std::nextafter(0x1p54, 0.0), std::nextafter(0x1p-100, 0.0)};

// Floats need a table of their own because the shortest text depends on the type: 0.1f is "0.1" as
// a float, but widened to double it would need many more digits.
const float kHardFloats[] = {0.0f,
                             -0.0f,
                             0.1f,
                             0.2f,
                             0.3f,
                             1.0f / 3.0f,
                             16777216.0f,
                             16777217.0f,
                             1e-45f,
                             1.17549435e-38f,
                             3.40282347e38f,
                             0.5f,
                             2.5f,
                             100.0f,
                             1e7f,
                             1e8f,
                             123.456f,
                             7.038531e-26f,
                             0x1p-126f,
                             0x1p-100f,
                             0x1p100f,
                             0x1p127f,
                             std::nextafter(1.0f, 2.0f),
                             std::nextafter(1.0f, 0.0f),
                             std::nextafter(0x1p100f, 0.0f),
                             3.4028235e38f,
                             8.589973e9f,
                             0.001f};

}  // namespace

TEST(FloatChars, ShortestTextMatchesTheStandardLibrary) {
  for (double v : kHardDoubles) {
    SCOPED_TRACE(StdText(v));
    EXPECT_EQ(PortableText(v), StdText(v));
    // Negating covers the other sign of each entry, including both zeros, whose sign must show in
    // the text.
    EXPECT_EQ(PortableText(-v), StdText(-v));
  }
  for (float v : kHardFloats) {
    SCOPED_TRACE(StdText(v));
    EXPECT_EQ(PortableText(v), StdText(v));
  }
  // Infinities and NaNs are compared as text, which works even though a NaN never equals itself.
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(PortableText(v), StdText(v));
}

TEST(FloatChars, EveryDoubleOfARandomWalkRoundTrips) {
  // A fixed seed makes the sequence the same in every run, so a failure can be repeated. It must
  // not be zero, because the shifts and xors below would then yield zero forever.
  std::uint64_t bits = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < 20000; ++i) {
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    // Reading the raw 64 bits as a double spreads the samples over signs and the whole exponent
    // range, which drawing evenly from an interval would not.
    const double v = std::bit_cast<double>(bits);
    // An exponent field of all ones means infinity or NaN, about one pattern in 2048, so roughly
    // ten of the 20000 are skipped.
    if (!std::isfinite(v)) continue;
    const std::string text = PortableText(v);
    ASSERT_EQ(text, StdText(v));
    double back = 0;
    auto r = portable::FromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc()) << text;
    // Comparing bits is stricter than ==, which treats 0 and -0 as equal.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), bits) << text;
  }
}

TEST(FloatChars, ReadingMatchesTheStandardLibrary) {
  // Mixes full numbers, numbers with a tail, and texts that are no number. from_chars accepts
  // neither a leading space nor a plus sign, so " 1" and "+1" fail, while "1e+" reads as 1 and
  // stops before the e, and "0x10" reads as 0 and stops before the x.
  const char* texts[] = {"0",
                         "-0",
                         "1.5",
                         "-2.25e3",
                         ".5",
                         "5.",
                         "1e",
                         "1e+",
                         "1e-5x",
                         "+1",
                         " 1",
                         "-",
                         ".",
                         "",
                         "e5",
                         "inf",
                         "-INF",
                         "Infinity",
                         "infinit",
                         "nan",
                         "NaN(123)",
                         "nan(",
                         "0x10",
                         "1e400",
                         "-1e400",
                         "1e-400",
                         "4.9e-324",
                         "2e-324",
                         "1.7976931348623157e308",
                         "1.7976931348623159e308",
                         "0.1000000000000000055511151231257827",
                         "123abc",
                         "00012",
                         "1,5",
                         "9007199254740993",
                         "2.2250738585072011e-308"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::string s = text;
    // Both start from the same marker, since from_chars leaves the value untouched when it finds
    // no number; the portable reader must then leave -7 in place too.
    double expected = -7, actual = -7;
    auto e = std::from_chars(s.data(), s.data() + s.size(), expected);
    auto a = portable::FromChars(s.data(), s.data() + s.size(), actual);
    EXPECT_EQ(a.ec, e.ec);
    // The offset shows how much text was consumed: 3 for "123abc", 0 where nothing could be read.
    EXPECT_EQ(a.ptr - s.data(), e.ptr - s.data());
    // For a NaN only the kind is compared, not its sign or payload bits.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(actual));
    } else {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected));
    }
  }
}
