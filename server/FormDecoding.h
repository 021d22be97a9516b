#pragma once
// application/x-www-form-urlencoded text, as found in a query string or a form body.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mh::config_server {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// "%41" -> "A", "+" -> " ". std::nullopt when a "%" is not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

// "a=1&b=2" -> {{"a","1"},{"b","2"}}, in order; a field without "=" has an empty value.
// std::nullopt when any part is badly encoded.
std::optional<FormFields> DecodeForm(std::string_view text);

// The value of the first field named `name`.
const std::string* FindField(const FormFields& fields, std::string_view name);

}  // namespace mh::config_server
