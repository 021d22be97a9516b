#pragma once
// A bot plays one mini-game for the simulator and the tests. It may read the game's state
// (white-box) and acts through taps on the screen or the world, as a player would.
#include <functional>
#include <memory>

#include "platform/core/World.h"

namespace mh {

class GameInitializer;

struct BotContext {
  World& world;
  GameInitializer& driver;
  std::function<void(Vec2)> tapScreen;   // a tap at a screen point (canvas pixels)
  std::function<void(Vec2)> holdScreen;  // the finger pressed (or kept) down at a screen point
  std::function<void()> releaseScreen;   // the finger lifted
  void TapWorld(Vec3 worldPoint) const;  // through the main camera
};

class GameBot {
 public:
  virtual ~GameBot() = default;
  // Called once per frame while the bot's game is being played.
  virtual void Update(BotContext& context) = 0;
};

using BotFactory = std::function<std::unique_ptr<GameBot>()>;

}  // namespace mh
