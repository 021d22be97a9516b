/*
 * Dresses two overlays with values that other components own. The loading look is filled in once
 * per enable, from the game type found through the InGamesLoading on the same object, so it must
 * be set there before the overlay is enabled. The countdown look is worked out afresh from the
 * Timer on each Update and keeps no state of its own.
 */
#include "content/ui/OverlayLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Catalogue.h"
#include "content/ui/UiBuilder.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"

namespace mh::content {

using namespace palette;

void LoadingLook::OnEnable() {
  auto* loading = GetComponent<InGamesLoading>();
  GameInitializer* game = loading ? loading->entering.get() : nullptr;
  const CardInfo* card = game ? CardFor(game->gameType) : nullptr;
  if (auto* t = title.get()) t->text = card ? card->title : "Home";
  if (auto* b = backdrop.get()) b->color = card ? card->accent : kHubTop;
  if (auto* p = picture.get()) p->sprite = card ? card->picture : "home";
  if (auto* l = level.get()) {
    const bool levelled = game && game->haveMultipleLevels;
    l->text =
        levelled ? "Level " + std::to_string(PlayerPrefController::GetGameLevel(GameTypeName(game->gameType), 1)) : "";
  }
}

void CountdownLook::Update() {
  Timer* t = timer.get();
  Image* bar = t ? t->timerBar.get() : nullptr;
  if (!t || !bar) return;
  // A total of zero counts as a full bar, which avoids the division.
  const float left = t->totalTime > 0 ? std::clamp(t->timeRemaining / t->totalTime, 0.0f, 1.0f) : 1;
  // Both ramps meet at kStars when left is 0.5, so the colour doesn't jump. With 10 s in total,
  // 1.5 s left gives 0.15 and full kDanger; below that the max holds it there.
  bar->color = left > 0.5f ? Color::Lerp(kStars, kPrimary, (left - 0.5f) / 0.5f)
                           : Color::Lerp(kDanger, kStars, std::max(0.0f, left - 0.15f) / 0.35f);
  float pulse = 1;
  // The cosine beats twice a second and keeps the scale between 1 and 1.08. Outside the last five
  // seconds pulse stays 1, which also undoes the last beat.
  if (t->timerIsRunning && t->timeRemaining <= 5 && t->timeRemaining > 0)
    pulse = 1 + 0.08f * (0.5f + 0.5f * std::cos(t->timeRemaining * 2 * kPi * 2));
  transform().localScale = {pulse, pulse, 1};
}

}  // namespace mh::content
