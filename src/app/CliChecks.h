#pragma once
// Option checks for the command lines, with messages a person can read (CLI11's own range
// checks print the largest double in full, and an unsigned option takes "-5" as a huge number).
#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/Catalogue.h"
#include "hub/GameType.h"

namespace mh::app {

// A number that is at least `min` (or above it, with `strict`).
inline CLI::Validator AtLeast(double min, bool strict = false) {
  const std::string bound = (strict ? "above " : "at least ") + CLI::detail::to_string(min);
  return CLI::Validator(
      [min, strict, bound](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0') return "wants a number, got '" + text + "'";
        if (strict ? !(v > min) : !(v >= min)) return "must be " + bound + ", got " + text;
        return std::string();
      },
      "NUMBER " + std::string(strict ? ">" : ">=") + " " + CLI::detail::to_string(min));
}

// A whole number of zero or more (seeds, frame counts).
inline CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
          return "wants a whole number of zero or more, got '" + text + "'";
        return std::string();
      },
      "INTEGER >= 0");
}

// The games of the shipped catalogue, by their type names, in catalogue order.
inline std::vector<std::string> PlayableGames() {
  std::vector<std::string> names;
  for (const GameEntry& e : content::ShippedCatalogue()) {
    std::string name = GameTypeName(e.type);
    bool seen = false;
    for (const auto& n : names) seen = seen || n == name;
    if (!seen) names.push_back(name);
  }
  return names;
}

// The type name of a game as `--play` names it: its type name ("KniefHit") or the title on its
// card ("Knife Hit", "knife hit", "KNIFEHIT"), case and spaces ignored; the name as given when
// no game has it.
inline std::string GameNamed(const std::string& name) {
  auto fold = [](std::string_view s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string wanted = fold(name);
  for (const content::CardInfo& card : content::Cards())
    if (wanted == fold(card.title) || wanted == fold(GameTypeName(card.type))) return GameTypeName(card.type);
  return name;
}

inline std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace mh::app
