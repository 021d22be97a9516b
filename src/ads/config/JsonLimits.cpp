#include "ads/config/JsonLimits.h"

namespace TessaroStudio {
namespace {

using nlohmann::json;

struct TooDeep {};

// nlohmann's parse errors end in "; last read: '<token>'" and perhaps "; expected <token kind>",
// and a number too large for a double reads "number overflow parsing '<token>'": the token is
// input text (a key, or part of one), so it is dropped.
std::string WithoutEchoedToken(std::string message) {
  if (const std::size_t overflow = message.find("number overflow parsing '"); overflow != std::string::npos) {
    message.resize(overflow + std::string_view("number overflow").size());
    return message;
  }
  constexpr std::string_view kLastRead = "; last read: '";
  const std::size_t from = message.find(kLastRead);
  if (from == std::string::npos) return message;
  constexpr std::string_view kExpected = "'; expected ";
  const std::size_t expected = message.rfind(kExpected);
  std::string rest = expected != std::string::npos && expected > from ? message.substr(expected + 1) : "";
  message.resize(from);
  return message + rest;
}

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::optional<json> ParseJsonWithin(std::string_view text, std::string* error, int maxDepth) {
  // The callback sees the depth of the container being opened (0 for the outermost one).
  const json::parser_callback_t limit = [maxDepth](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= maxDepth) {
      throw TooDeep{};
    }
    return true;
  };
  try {
    return json::parse(text, limit);
  } catch (const TooDeep&) {
    if (error) *error = "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
  } catch (const json::exception& e) {
    if (error) *error = WithoutEchoedToken(e.what());
  }
  return std::nullopt;
}

std::string DescribeJsonValue(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "the number " + value.dump();
    case json::value_t::string: {
      const auto& s = value.get_ref<const std::string&>();
      std::string out = "the string \"" + PrintablePrefix(s, 24) + "\"";
      if (s.size() > 24) out += " (" + Plural(s.size(), "byte", "bytes") + ")";
      return out;
    }
    case json::value_t::array:
      return "an array of " + Plural(value.size(), "element", "elements");
    case json::value_t::object:
      return "an object of " + Plural(value.size(), "member", "members");
    default:
      return "a binary value";
  }
}

std::string PrintablePrefix(std::string_view text, std::size_t maxBytes) {
  std::string out;
  const std::size_t n = std::min(text.size(), maxBytes);
  out.reserve(n + 3);
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  if (text.size() > maxBytes) out += "...";
  return out;
}

}  // namespace TessaroStudio
