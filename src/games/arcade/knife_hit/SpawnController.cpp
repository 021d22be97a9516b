#include "games/arcade/knife_hit/SpawnController.h"

#include <string>

#include "games/arcade/knife_hit/KHGameController.h"
#include "games/arcade/knife_hit/TrunkHealth.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mh {

void SpawnController::Start() { CreateKnife(); }

void SpawnController::CreateKnife() {
  KHGameController* game = KHGameController::Instance();
  TrunkHealth* trunk = game ? game->trunkHealth.get() : nullptr;
  if (!trunk) return;
  Log::Debug(std::to_string(trunk->health));
  // Below 2 the knife in flight is the last one the trunk needs.
  if (trunk->health < 2) return;
  Log::Debug("Start");
  world().Instantiate(knife, transform().parent(), transform().position(), Quat::Identity());
}

}  // namespace mh
