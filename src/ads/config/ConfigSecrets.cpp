#include "ads/config/ConfigSecrets.h"

#include <array>
#include <nlohmann/json.hpp>

#include "ads/config/JsonLimits.h"

namespace TessaroStudio {
namespace {

constexpr std::array<std::string_view, 2> kSecretKeys = {"sdk_key", "app_signature"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view s, std::size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// End (one past the closing quote) of the string token that opens at s[i] == '"'.
std::size_t StringEnd(std::string_view s, std::size_t i) {
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\') {
      ++i;
    } else if (s[i] == '"') {
      return i + 1;
    }
  }
  return s.size();
}

// End of the value that starts at s[i]: a string, a bracketed object or array (brackets inside
// strings skipped), or a bare scalar up to the next delimiter.
std::size_t ValueEnd(std::string_view s, std::size_t i) {
  if (i >= s.size()) return i;
  if (s[i] == '"') return StringEnd(s, i);
  if (s[i] == '{' || s[i] == '[') {
    int depth = 0;
    while (i < s.size()) {
      const char c = s[i];
      if (c == '"') {
        i = StringEnd(s, i);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++i;
      if (depth == 0) return i;
    }
    return i;
  }
  while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']' && !IsSpace(s[i])) ++i;
  return i;
}

// The decoded text of a string token, so that escaped spellings of a key are recognised too.
bool IsSecretKey(std::string_view token) {
  std::string key;
  if (token.find('\\') == std::string_view::npos) {
    key.assign(token.substr(1, token.size() >= 2 ? token.size() - 2 : 0));
  } else {
    const auto decoded = nlohmann::json::parse(token, nullptr, false);
    if (!decoded.is_string()) return false;
    key = decoded.get<std::string>();
  }
  for (std::string_view secret : kSecretKeys) {
    if (key == secret) return true;
  }
  return false;
}

}  // namespace

std::string MaskConfigSecrets(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '"') {
      out += s[i++];
      continue;
    }
    const std::size_t end = StringEnd(s, i);
    const std::string_view token = s.substr(i, end - i);
    out.append(token);
    i = end;
    const std::size_t colon = SkipSpace(s, i);
    if (colon >= s.size() || s[colon] != ':' || !IsSecretKey(token)) continue;
    const std::size_t value = SkipSpace(s, colon + 1);
    out.append(s.substr(i, value - i));
    if (value < s.size() && s[value] != ',' && s[value] != '}' && s[value] != ']') {
      out += "\"***\"";
      i = ValueEnd(s, value);
    } else {
      i = value;
    }
  }
  return out;
}

std::string LoggedBodyHead(std::string_view body, std::size_t limit) {
  std::string head = PrintablePrefix(MaskConfigSecrets(body.substr(0, limit)), std::string::npos);
  if (limit < body.size()) head += "...";
  return head;
}

}  // namespace TessaroStudio
