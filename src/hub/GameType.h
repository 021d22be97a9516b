#pragma once
// The mini-game types. A value's name is the key of the game's stored level or high
// score, the stem of its analytics events (lower-cased) and the scene name used for a
// type that has no driver in the hub.
#include <optional>
#include <string>
#include <string_view>

namespace mh {

enum class GameType {
  RandomChallenge = 0,
  ChickenJump = 1,
  BallRun = 2,
  CutsInPieces = 3,
  FillBalls = 4,
  Decrypt = 5,
  OneLine = 6,
  PictureMatch = 7,
  DuckRescue = 8,
  Catching = 9,
  FoxJump = 10,
  LengthChallenge = 11,
  SwapCup = 12,
  BalloonPuzzle = 13,
  CarRace = 14,
  KniefHit = 15,
  FindColor = 16,
  MatchChallenge = 17,
  DumbbellPres = 18,
  NailHammer = 19,
};

inline constexpr int kGameTypeCount = 20;

// The value's name, letter for letter ("KniefHit", "DumbbellPres").
const char* GameTypeName(GameType type);
// The type of a name (exact letters), or none.
std::optional<GameType> GameTypeFromName(std::string_view name);
// "game_" + lower-cased name + suffix ("_start", "_complete", "_failed").
std::string GameEventName(GameType type, std::string_view suffix);

}  // namespace mh
