#include "content/ui/OverlayLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Catalogue.h"
#include "content/ui/UiBuilder.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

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
  const float left = t->totalTime > 0 ? std::clamp(t->timeRemaining / t->totalTime, 0.0f, 1.0f) : 1;
  bar->color = left > 0.5f ? Color::Lerp(kStars, kPrimary, (left - 0.5f) / 0.5f)
                           : Color::Lerp(kDanger, kStars, std::max(0.0f, left - 0.15f) / 0.35f);
  float pulse = 1;
  if (t->timerIsRunning && t->timeRemaining <= 5 && t->timeRemaining > 0)
    pulse = 1 + 0.08f * (0.5f + 0.5f * std::cos(t->timeRemaining * 2 * kPi * 2));
  transform().SetLocalScale({pulse, pulse, 1});
}

void CountdownLook::LateUpdate() {
  Timer* t = timer.get();
  Text* text = t ? t->timeText.get() : nullptr;
  if (text && t->timerIsRunning && t->timeRemaining >= t->totalTime && t->totalTime > 0)
    text->text = Timer::Format(std::nextafter(t->totalTime, 0.0f));
}

void HintPill::OnEnable() { LateUpdate(); }

void HintPill::OnDisable() {
  if (auto* p = pill.get()) p->gameObject().SetActive(false);
  if (auto* k = keys.get()) k->gameObject().SetActive(false);
}

namespace {
// DejaVu Sans Bold's letters average under 0.62 em; a long line is wrapped and shrunk by the
// renderer inside the label's box, which never outgrows the pill's widest.
float TextWidth(const Text& label) {
  const auto chars = static_cast<float>(std::count_if(label.text.begin(), label.text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // UTF-8 lead bytes: one per letter
  }));
  return chars * label.fontSize * 0.62f;
}
}  // namespace

void HintPill::LateUpdate() {
  Image* p = pill.get();
  auto* label = GetComponent<Text>();
  auto* box = label ? label->GetComponent<RectTransform>() : nullptr;
  auto* pillBox = p ? p->GetComponent<RectTransform>() : nullptr;
  if (!p || !label || !box || !pillBox) return;
  if (labelWidth_ < 0) labelWidth_ = box->size.x;
  p->gameObject().SetActive(!label->text.empty());
  Text* k = keys.get();
  const bool withKeys = k && !k->text.empty() && !label->text.empty() && Input::keyboardPresent();
  if (k) k->gameObject().SetActive(withKeys);
  const float pad = 2 * label->fontSize, centre = p->transform().position().x;
  const Vec3 at = transform().position();
  if (!withKeys) {
    pillBox->size.x = std::min(maxWidth, TextWidth(*label) + pad);
    box->size.x = labelWidth_;
    transform().SetPosition({centre, at.y, at.z});
    return;
  }
  // The hint, a gap, the keys: the hint's box gives up what the keys take.
  const float keysWidth = TextWidth(*k) + 0.2f * k->fontSize, gap = 0.6f * label->fontSize;
  const float inner = std::min(maxWidth - pad, TextWidth(*label) + gap + keysWidth);
  const float hintWidth = std::max(0.0f, inner - gap - keysWidth);
  pillBox->size.x = inner + pad;
  box->size.x = hintWidth;
  transform().SetPosition({centre - inner / 2 + hintWidth / 2, at.y, at.z});
  if (auto* keysBox = k->GetComponent<RectTransform>()) keysBox->size.x = keysWidth;
  const Vec3 keysAt = k->transform().position();
  k->transform().SetPosition({centre + inner / 2 - keysWidth / 2, keysAt.y, keysAt.z});
}

}  // namespace mh::content
