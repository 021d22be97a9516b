/*
 * Turns a captured exception into one line of log text, rethrowing it so that the handlers can
 * read its dynamic type and message.
 */
#include "ads/adapters/NotImplementedException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace TessaroStudio {

namespace {
std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence the free deleter; a non-zero status
  // falls back to the mangled name.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string text = status == 0 && name ? name.get() : type.name();
  // Qualified names as the log lines write them: a point between namespace and class.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "::") == 0) {
      out += '.';
      // Skips the second colon, so "A::B" becomes "A.B".
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
}  // namespace

std::string DescribeException(std::exception_ptr error) {
  if (!error) return "(no error)";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return TypeName(typeid(e)) + ": " + e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace TessaroStudio
