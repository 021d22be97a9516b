#include "games/puzzle/cup_shuffle/CupShuffleEntry.h"

namespace mh {

GameEntry CupShuffleEntry() {
  GameEntry entry;
  entry.type = GameType::SwapCup;
  return entry;
}

}  // namespace mh
