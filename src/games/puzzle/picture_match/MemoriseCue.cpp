#include "games/puzzle/picture_match/MemoriseCue.h"

#include <algorithm>

#include "games/puzzle/picture_match/_Card.h"
#include "games/puzzle/picture_match/_CardGameManager.h"

namespace mh {

void MemoriseCue::LateUpdate() {
  GameObject* c = cue.get();
  auto* board = GetComponent<_CardGameManager>();
  if (!c || !board) return;
  // Between turns at most two cards show their faces: all of them face up, with none matched
  // yet, is the preview after the deal.
  const bool preview = board->gameStart && !board->cards.empty() &&
                       board->cardLeft == static_cast<int>(board->cards.size()) &&
                       std::all_of(board->cards.begin(), board->cards.end(),
                                   [](const Ref<_Card>& card) { return card && card->flipped; });
  if (c->activeSelf() != preview) c->SetActive(preview);
}

}  // namespace mh
