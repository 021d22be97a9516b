#include "ads/config/JsonLimits.h"

namespace TessaroStudio {
namespace {

using nlohmann::json;

struct TooDeep {};

// nlohmann's texts for a text that does not parse: "[json.exception.parse_error.101] parse error
// at line 1, column 9: syntax error while parsing value - invalid literal; last read: '<token>'"
// (perhaps with "; expected <kind>" after it), and for a number beyond a double "[json.exception.
// out_of_range.406] number overflow parsing '<token>'". The token is input text (a key, or part
// of one, and it may itself look like the rest of such a message), so everything from it on goes.
std::string ParseErrorText(const json::exception& e) {
  const std::string_view what = e.what();
  if (dynamic_cast<const json::parse_error*>(&e)) return std::string(what.substr(0, what.find("; last read: '")));
  constexpr std::string_view kOverflow = "[json.exception.out_of_range.406] number overflow";
  if (what.substr(0, kOverflow.size()) == kOverflow) return std::string(kOverflow);
  // Any other reading error: its kind and number only.
  return std::string(what.substr(0, what.find(']') + 1));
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
    if (error) *error = ParseErrorText(e);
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
