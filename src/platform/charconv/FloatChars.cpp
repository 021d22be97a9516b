#include "platform/charconv/FloatChars.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace mh::portable {
namespace {

// The "C" locale for this thread while it lives: printf and strtod then use '.' whatever the
// process locale is.
class CLocaleScope {
 public:
  CLocaleScope() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    previous_ = uselocale(c);
  }
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

// A decimal number d1.d2d3... x 10^exponent (digits holds d1 d2 d3 ..., no sign).
struct Decimal {
  std::string digits;
  int exponent = 0;
};

template <typename T>
T Parse(const Decimal& d) {
  std::string text(1, d.digits[0]);
  text.append(".").append(d.digits, 1).append("e").append(std::to_string(d.exponent));
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text.c_str(), nullptr);
  } else {
    return std::strtod(text.c_str(), nullptr);
  }
}

// The correctly rounded decimal of |value| with `count` significant digits.
Decimal Rounded(double magnitude, int count) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", count - 1, magnitude);
  Decimal d;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.exponent = std::atoi(p + 1);
  return d;
}

// The decimal one unit up or down in its last digit.
Decimal Step(Decimal d, bool up) {
  std::string& s = d.digits;
  if (up) {
    std::size_t i = s.size();
    while (i > 0 && s[i - 1] == '9') s[--i] = '0';
    if (i == 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.exponent;
    } else {
      ++s[i - 1];
    }
  } else {
    std::size_t i = s.size();
    while (i > 0 && s[i - 1] == '0') s[--i] = '9';
    if (i > 0) --s[i - 1];
    if (s.size() > 1 && s[0] == '0') {
      s.erase(s.begin());
      --d.exponent;
    }
  }
  return d;
}

// The fewest significant digits that read back as `magnitude`; of those, the nearest to it.
template <typename T>
Decimal Shortest(T magnitude) {
  const int most = std::numeric_limits<T>::max_digits10;
  for (int count = 1; count < most; ++count) {
    Decimal d = Rounded(magnitude, count);
    const T back = Parse<T>(d);
    if (back == magnitude) return d;
    // Next to a power of two the values that read back lie unevenly around it: the neighbour
    // on the far side may still do when the nearest does not.
    Decimal other = Step(d, back < magnitude);
    if (Parse<T>(other) == magnitude) return other;
  }
  return Rounded(magnitude, most);
}

std::string Scientific(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out.append(".").append(d.digits, 1);
  const int e = d.exponent < 0 ? -d.exponent : d.exponent;
  out += d.exponent < 0 ? "e-" : "e+";
  if (e < 10) out += '0';
  out += std::to_string(e);
  return out;
}

// A whole number is written exactly, as the standard library does (2^64 is 18446744073709551616,
// not 18446744073709552000); the fewest digits still decide between the two forms.
std::string Fixed(const Decimal& d, double magnitude) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    std::string out = "0.";
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
    return out;
  }
  if (n <= d.exponent + 1) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", magnitude);
    return buf;
  }
  const auto point = static_cast<std::size_t>(d.exponent) + 1;
  std::string out(d.digits, 0, point);
  out.append(".").append(d.digits, point);
  return out;
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

template <typename T>
std::to_chars_result ShortestToChars(char* first, char* last, T value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return Put(first, last, negative ? "-nan" : "nan");
  if (std::isinf(value)) return Put(first, last, negative ? "-inf" : "inf");
  if (value == 0) return Put(first, last, negative ? "-0" : "0");
  CLocaleScope c;
  const T magnitude = std::fabs(value);
  Decimal d = Shortest<T>(magnitude);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  // The shorter of the two forms; a tie goes to the fixed one.
  std::string fixed = Fixed(d, magnitude);
  std::string scientific = Scientific(d);
  std::string text = negative ? "-" : "";
  text.append(fixed.size() <= scientific.size() ? fixed : scientific);
  return Put(first, last, text);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Case-insensitive prefix test of [p, last) against a lower-case word.
bool StartsWith(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last) return false;
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *word) return false;
  }
  return true;
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) { return ShortestToChars(first, last, value); }

std::to_chars_result ToChars(char* first, char* last, float value) { return ShortestToChars(first, last, value); }

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (StartsWith(p, last, "inf")) {
    p += StartsWith(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return {p, std::errc()};
  }
  if (StartsWith(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
    return {p, std::errc()};
  }
  int digits = 0;
  for (; p != last && IsDigit(*p); ++p) ++digits;
  if (p != last && *p == '.')
    for (++p; p != last && IsDigit(*p); ++p) ++digits;
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  const std::string text(first, p);
  double read = 0;
  {
    CLocaleScope c;
    errno = 0;
    read = std::strtod(text.c_str(), nullptr);
  }
  // Too large, or too small to be anything but zero: out of range, the value left as it was.
  if (errno == ERANGE && (read == 0 || std::isinf(read))) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace mh::portable
