#pragma once
// Plays the memory game perfectly: it reads the dealt faces and turns the cards pair by
// pair, tapping each card on the screen like a player and making sure the tap was taken.
#include "hub/GameBot.h"
#include "platform/core/Object.h"

namespace mh {

class _Card;
class _CardGameManager;

class PictureMatchBot : public GameBot {
 public:
  void Update(BotContext& context) override;

 private:
  _Card* NextTarget(const _CardGameManager& board);
  void Tap(BotContext& context, _Card& card);

  Ref<_Card> pending_;  // tapped, not yet seen turning
  Ref<_Card> open_;     // first card of the pair in hand
  int waitFrames_ = 0;  // frames until a tap has had its press and release
};

}  // namespace mh
