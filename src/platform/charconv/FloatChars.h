#pragma once
// Locale-independent text forms of floating-point numbers, as std::to_chars and std::from_chars
// give them: the shortest text that reads back to the same value, and a reader of that form
// (decimal point only, no leading '+' or blanks, "inf" and "nan" accepted).
//
// Where the standard library has the floating-point forms these call it; where it has not (the
// libc++ of the browser toolchain) the portable versions below stand in. The portable versions
// are always built, so that the desktop tests hold them to the standard library's results.
#include <charconv>
#include <version>

namespace mh {

namespace portable {
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace portable

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
inline std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
inline std::to_chars_result ToChars(char* first, char* last, double value) {
  return portable::ToChars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, float value) {
  return portable::ToChars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return portable::FromChars(first, last, value);
}
#endif

}  // namespace mh
