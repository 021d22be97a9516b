/*
 * Converts game types to names and back, and builds event names, from a single table indexed by
 * the enum's value.
 */
#include "hub/GameType.h"

#include <array>
#include <cctype>

namespace mh {

namespace {
// Order matters: KniefHit has the value 15, so its name must be the sixteenth entry.
constexpr std::array<const char*, kGameTypeCount> kNames = {
    "RandomChallenge", "ChickenJump", "BallRun",   "CutsInPieces",   "FillBalls",       "Decrypt",   "OneLine",
    "PictureMatch",    "DuckRescue",  "Catching",  "FoxJump",        "LengthChallenge", "SwapCup",   "BalloonPuzzle",
    "CarRace",         "KniefHit",    "FindColor", "MatchChallenge", "DumbbellPres",    "NailHammer"};
}  // namespace

const char* GameTypeName(GameType type) {
  // A negative value turns into a huge index here and also gets the fallback name.
  auto i = static_cast<std::size_t>(type);
  return i < kNames.size() ? kNames[i] : "RandomChallenge";
}

std::optional<GameType> GameTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<GameType>(i);
  return std::nullopt;
}

std::string GameEventName(GameType type, std::string_view suffix) {
  std::string out = "game_";
  // std::tolower needs a non-negative value, hence the cast to unsigned char.
  for (const char* p = GameTypeName(type); *p; ++p)
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  out += suffix;
  return out;
}

}  // namespace mh
