/*
 * Fills in a card's subtitle from saved progress, answers taps on cards without a game, and
 * derives card colours from an accent. The subtitle is worked out again on each enable, while the
 * tap handler is attached once in Start.
 */
#include "content/ui/CardLook.h"

#include <string>

#include "content/ui/PressFeedback.h"
#include "content/ui/UiBuilder.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/PlayerPrefController.h"
#include "platform/render/Contrast.h"

namespace mh::content {

void CardSubtitle::OnEnable() {
  auto* t = label.get();
  auto* gm = GameManager::Instance();
  if (!t || !gm) return;
  t->text = "Coming soon";
  // If no initializer has this type, the text set above stays.
  for (auto& d : gm->gamesInitializers)
    if (auto* driver = d.get(); driver && driver->gameType == type) {
      const char* key = GameTypeName(type);
      if (driver->haveMultipleLevels)
        t->text = "Level " + std::to_string(PlayerPrefController::GetGameLevel(key, 1));
      else
        t->text = "Best " + std::to_string(PlayerPrefController::GetGameHighScore(key, 0));
      break;
    }
}

void ComingSoonCard::Start() {
  if (auto* b = GetComponent<Button>()) {
    Ref<ComingSoonCard> self(this);
    b->onClick.AddListener([self] {
      if (auto* card = self.get()) card->Tapped();
    });
  }
}

void ComingSoonCard::Tapped() {
  Shake(transform());
  if (GameObject* t = toast.get()) {
    t->SetActive(true);
    // Restarts the countdown: taps at 0 s and 1 s hide the toast at 2.4 s, not at 1.4 s.
    CancelInvoke("HideToast");
    Ref<GameObject> shown = toast;
    Invoke("HideToast", 1.4f, [shown] {
      if (GameObject* g = shown.get()) g->SetActive(false);
    });
  }
}

float Contrast(Color a, Color b) { return ContrastRatio(a, b); }

// An accent that already passes comes back unchanged, alpha included; otherwise each step keeps
// 92% of every channel.
Color TitleBand(Color accent) {
  Color c = accent;
  while (Contrast(c, palette::kTextLight) < 4.6f) c = {c.r * 0.92f, c.g * 0.92f, c.b * 0.92f, 1};
  return c;
}

Color Desaturated(Color c) {
  float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return Color::Lerp(c, {grey, grey, grey, 1}, 0.8f);
}

}  // namespace mh::content
