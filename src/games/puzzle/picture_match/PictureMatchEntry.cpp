#include "games/puzzle/picture_match/PictureMatchEntry.h"

namespace mh {

GameEntry PictureMatchEntry() {
  GameEntry entry;
  entry.type = GameType::PictureMatch;
  return entry;
}

}  // namespace mh
