#pragma once
// Reading JSON that comes from outside (the configuration server's documents, pushed app data)
// within limits that every real document stays inside, and describing bad values in error texts
// without writing them out whole.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace TessaroStudio {

// Arrays and objects nested deeper than this are refused. Real documents nest four levels; a
// deeper one is an attack or garbage, and writing it back out recurses once per level.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text` as JSON. None when it is not JSON or nests deeper than `maxDepth`, with the reason
// in *error when given. The reason names the position, never the text read there, which may be a
// key of the document.
std::optional<nlohmann::json> ParseJsonWithin(std::string_view text, std::string* error = nullptr,
                                              int maxDepth = kMaxJsonDepth);

// A short description of a value for an error text: its type, with the size of an array, object or
// string and at most a short printable prefix of a string ("the string \"abc\"", "an array of 3
// elements", "the number 1.5").
std::string DescribeJsonValue(const nlohmann::json& value);

// At most `maxBytes` of `text` as a printable line: bytes outside printable ASCII become '?', and a
// cut text ends in "...".
std::string PrintablePrefix(std::string_view text, std::size_t maxBytes);

}  // namespace TessaroStudio
