/*
 * Works in steps over many frames: a tap is kept as pending, and after a two-frame wait the card's
 * state shows whether it was taken. A taken tap either opens a pair or closes it, and then the
 * next target is chosen and tapped.
 */
#include "games/puzzle/picture_match/PictureMatchBot.h"

#include "games/puzzle/picture_match/_Card.h"
#include "games/puzzle/picture_match/_CardGameManager.h"
#include "hub/GameInitializer.h"
#include "platform/ui/RectTransform.h"

namespace mh {

namespace {
// Matched cards stay flipped, so this test leaves them out as well.
bool Untouched(const _Card& card) { return !card.flipped && !card.turning; }
}  // namespace

void PictureMatchBot::Update(BotContext& context) {
  GameObject* level = context.driver.prevLevel.get();
  _CardGameManager* board = level ? level->GetComponentInChildren<_CardGameManager>() : nullptr;
  if (!board || !board->canClick()) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (_Card* last = pending_.get()) {
    if (Untouched(*last)) {  // the tap was not taken: again
      Tap(context, *last);
      return;
    }
    // A first card becomes the open one; a second card clears it, so the next search starts a new
    // pair.
    open_ = open_ ? Ref<_Card>() : pending_;
    pending_.Reset();
  }
  if (_Card* next = NextTarget(*board)) Tap(context, *next);
}

_Card* PictureMatchBot::NextTarget(const _CardGameManager& board) {
  if (_Card* first = open_.get()) {
    for (auto& ref : board.cards)
      if (_Card* c = ref.get(); c && c != first && Untouched(*c) && c->SpriteID() == first->SpriteID()) return c;
    open_.Reset();  // no partner left: start a new pair
  }
  // Only a card with an untouched partner is worth opening.
  for (auto& a : board.cards) {
    _Card* c = a.get();
    if (!c || !Untouched(*c)) continue;
    for (auto& b : board.cards)
      if (_Card* d = b.get(); d && d != c && Untouched(*d) && d->SpriteID() == c->SpriteID()) return c;
  }
  return nullptr;
}

void PictureMatchBot::Tap(BotContext& context, _Card& card) {
  auto* rect = card.GetComponent<RectTransform>();
  if (!rect) return;
  context.tapScreen(rect->WorldRect().center());
  pending_ = &card;
  waitFrames_ = 2;
}

}  // namespace mh
