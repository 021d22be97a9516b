#include "games/arcade/knife_hit/KnifeHitEntry.h"

namespace mh {

GameEntry KnifeHitEntry() {
  GameEntry entry;
  entry.type = GameType::KniefHit;
  return entry;
}

}  // namespace mh
