/*
 * Runs a card's changes as coroutines. A tap starts the flip and, beside it, a wait after which
 * the card reports its picture and id to the board; the board answers by turning cards back or
 * fading them out. A card takes a tap only when it is face down and at rest, which flipped and
 * turning record.
 */
#include "games/puzzle/picture_match/_Card.h"

#include "games/puzzle/picture_match/_CardGameManager.h"
#include "shell/PlaySound.h"

namespace mh {

void _Card::SetSpriteID(int value) {
  spriteID = value;
  flipped = true;
  ChangeSprite();
}

void _Card::CardBtn() {
  if (flipped || turning) return;
  _CardGameManager* board = _CardGameManager::Instance();
  if (!board || !board->canClick()) return;
  Flip();
  StartCoroutine(Selected());
}

Routine _Card::Selected() {
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->cardClick, true);
  co_await Wait(kVerdictDelay);
  if (_CardGameManager* board = _CardGameManager::Instance()) board->cardClicked(spriteID, id);
}

void _Card::Flip() {
  turning = true;
  StartCoroutine(Flip90(&transform(), kTurnTime, true));
}

Routine _Card::Flip90(Transform* target, float duration, bool changeSprite) {
  Quat start = target->rotation();
  Quat end = start * Quat::AngleAxis(90, Vec3::Up());
  float rate = 1.0f / duration;
  float t = 0;
  while (t < 1) {
    t += Time::deltaTime() * rate;
    // The clamp ends the turn at exactly 90 degrees even when the last frame carries t past 1;
    // otherwise small errors would add up over many flips.
    target->SetRotation(Quat::Slerp(start, end, mathf::Clamp01(t)));
    co_await NextFrame();
  }
  // The first quarter swaps the picture while the card is edge-on, then runs the second quarter
  // through this same method. turning is cleared only after the second.
  if (changeSprite) {
    flipped = !flipped;
    ChangeSprite();
    Routine secondHalf = Flip90(target, duration, false);
    co_await secondHalf;
  } else {
    turning = false;
  }
}

void _Card::ChangeSprite() {
  Image* image = img.get();
  _CardGameManager* board = _CardGameManager::Instance();
  // An id of -1 means that no picture has been dealt yet.
  if (spriteID == -1 || !image || !board) return;
  image->sprite = flipped ? board->GetSprite(spriteID) : board->CardBack();
}

void _Card::Inactive() {
  StartCoroutine(Fade());
  Sparkle();
}

void _Card::Sparkle() {
  if (!sparkle.valid()) return;
  // Under the board rather than the card: the card is scaled to its grid cell and turned.
  Transform* list = transform().parent();
  Transform* board = list ? list->parent() : nullptr;
  if (!board) return;
  GameObject* effect = world().Instantiate(sparkle, board, transform().position(), Quat::Identity());
  world().Destroy(effect, kSparkleLife);
}

Routine _Card::Fade() {
  float t = 0;
  while (t < 1) {
    t += Time::deltaTime() * kFadeRate;
    // Each step starts from the colour already faded, so the fade runs ahead of t: steps at t =
    // 0.1 and 0.2 leave an alpha of 0.9 * 0.8 = 0.72.
    if (Image* image = img.get()) image->color = Color::Lerp(image->color, Color::Clear(), mathf::Clamp01(t));
    co_await NextFrame();
  }
}

void _Card::Active() {
  if (Image* image = img.get()) image->color = Color::White();
}

void _Card::ResetRotation() {
  transform().SetRotation(Quat::AngleAxis(180, Vec3::Up()));
  flipped = true;
}

}  // namespace mh
