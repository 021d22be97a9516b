#pragma once
// The headless app: runs the real game from the splash with a fixed frame step, scripted
// input or bots, and writes the trace. Given the same seed, data folder, configuration and
// script it produces the same trace, byte for byte.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/App.h"
#include "hub/GameBot.h"
#include "hub/GameType.h"

namespace mh {
class ScriptedPointer;
class SimBackend;
}  // namespace mh

namespace mh::content {

enum class SimGoal { Never, Win, Lose, Panel, Hub };

struct SimOptions {
  std::uint64_t seed = 1;
  double fps = 60;
  long long frames = -1;    // -1: until the goal or max-seconds
  double maxSeconds = 600;  // game seconds
  std::optional<GameType> play;
  bool random = false;
  bool bot = false;
  // With bot: the human player model (or a player who does not look) instead of the perfect bot.
  enum class Player { Perfect, Human, BlindCentre, BlindLargest } player = Player::Perfect;
  double humanSkill = 0.5;    // 0 slow and sloppy, 0.5 the model's defaults, 1 quick and precise
  int level = 0;              // > 0: the played game starts at this level
  bool voice = false;         // the microphone is a generated tone; voice games' bots play by voice
  bool autoContinue = false;  // press Next on a win panel, Try again on a lose panel
  std::string scriptPath;
  bool replay = false;  // a recorded session: the run ends at the script's last line
  SimGoal until = SimGoal::Never;
  std::string tracePath;
  std::string audioOut;  // write the mix to this WAV file ("" = discard it)
  AppOptions app;
};

struct SimResult {
  int exitCode = 0;  // 0 done, 2 bad options, 3 goal not reached in time
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  long long frames = 0;
  std::string message;
};

SimResult RunSimulator(const SimOptions& options);

// Lets the bot of the game being played act, once per frame before the frame runs: a new
// bot for every level object, none while loading or outside a game.
class BotDriver {
 public:
  struct Human {
    SimOptions::Player player = SimOptions::Player::Human;
    double skill = 0.5;
    std::uint64_t seed = 1;
  };
  BotDriver();
  // From the next level on, levels are played by the human player model.
  void PlayAsHuman(Human human) { human_ = human; }
  ~BotDriver();
  void Update(World& world, SimBackend& sim);
  void Update(World& world, ScriptedPointer& pointer);

 private:
  Ref<GameObject> level_;
  std::unique_ptr<GameBot> bot_;
  std::optional<Human> human_;
  std::uint64_t levelsSeen_ = 0;
};

// The simulator's --play, --random and --bot, for the windowed and browser game too: presses
// the game's card (or the random challenge) once the hub is ready, and lets each level's bot
// play through the pointer. Call once per frame before the frame runs.
class AutoPlay {
 public:
  AutoPlay(std::optional<GameType> play, bool random, bool bot)
      : play_(play), random_(random), bot_(bot), started_(!(play || random)) {}
  void Update(World& world, ScriptedPointer& pointer);
  BotDriver& bots() { return bots_; }

 private:
  std::optional<GameType> play_;
  bool random_;
  bool bot_;
  bool started_;
  // The hub's cards listen from their first frame on, so the card is pressed once the hub has
  // been ready for two checks in a row (one frame after it loaded).
  int hubReadyChecks_ = 0;
  BotDriver bots_;
};
std::optional<SimGoal> ParseGoal(const std::string& text);

}  // namespace mh::content
