/*
 * Small components that bring the result panels to life, plus the confetti. Most begin in
 * OnEnable, so switching a panel on restarts its effects. WinCelebration runs the win as
 * coroutines: toast first, then the counting rewards and the stars landing one by one.
 * CountingNumber watches the text of another label and animates towards it, so the panel only has
 * to write plain totals.
 */
#include "content/PanelEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/Timer.h"
#include "platform/render/UiParticles.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "shell/PlaySound.h"

namespace mh::content {

namespace {
constexpr const char* kLitStar = "emoji:⭐";
constexpr const char* kUnlitStar = "star_empty";

// Takes a pointer to a member, so the clip is read from the live PlaySound instance; without an
// instance it stays silent.
void PlayClip(AudioClipPtr PlaySound::*clip) {
  if (auto* s = PlaySound::Instance()) s->PlaySfx(s->clickSource, s->*clip, false);
}
}  // namespace

void PopIn::OnEnable() {
  GameObject* c = card.get();
  if (!c) return;
  // The small scale is set at once, before the delay, so the card does not stand at full size and
  // then jump. OutBack overshoots 1 slightly and settles back.
  c->transform.SetLocalScale({0.7f, 0.7f, 1});
  tween::Scale(c->transform, {1, 1, 1}, 0.45f).SetEase(Ease::OutBack).SetDelay(delay);
}

void WinCelebration::OnEnable() {
  landed_ = 0;
  shownLit_ = 0;
  for (auto& s : stars)
    if (auto* img = s.get()) img->sprite = kUnlitStar;
  StartCoroutine(Show());
  StartCoroutine(ShowToast());
}

void WinCelebration::OnDisable() {
  if (auto* t = toast.get()) t->SetActive(false);
}

void WinCelebration::Update() {
  // A star needs to be both earned and landed. Since rewardStar is read every frame, a reward
  // raised from 1 to 2 after the show lights the second star too.
  const int lit = std::min(panel ? panel->rewardStar : 0, landed_);
  if (lit == shownLit_) return;
  shownLit_ = lit;
  for (int i = 0; i < 3; ++i)
    if (auto* img = stars[static_cast<std::size_t>(i)].get()) img->sprite = i < lit ? kLitStar : kUnlitStar;
}

Routine WinCelebration::ShowToast() {
  GameObject* t = toast.get();
  if (!t) co_return;
  t->SetActive(true);
  t->transform.SetLocalScale({0.4f, 0.4f, 1});
  tween::Scale(t->transform, {1, 1, 1}, 0.35f).SetEase(Ease::OutBack);
  co_await Wait(panelDelay - 0.2f);
  // Fetched again after the wait, as the toast may have gone in the meantime.
  if (auto* obj = toast.get()) obj->SetActive(false);
}

Routine WinCelebration::Show() {
  co_await Wait(panelDelay + 0.35f);  // the card has popped in
  StartCoroutine(CountUp(panel ? panel->rewardGemText : Ref<Text>(), &WinPanel::rewardGem));
  StartCoroutine(CountUp(panel ? panel->rewardStarText : Ref<Text>(), &WinPanel::rewardStar));
  const int lit = panel ? std::min(panel->rewardStar, 3) : 0;
  for (int i = 0; i < lit; ++i) {
    // Raised one star at a time; Update then swaps the sprite.
    landed_ = i + 1;
    if (auto* img = stars[static_cast<std::size_t>(i)].get()) {
      Transform& t = img->transform();
      t.SetLocalScale({1.7f, 1.7f, 1});
      tween::Scale(t, {1, 1, 1}, 0.25f).SetEase(Ease::OutBack);
    }
    PlayClip(&PlaySound::selectColor);
    co_await Wait(0.25f);
  }
  // Lifts the limit once the show is over, so from here on only rewardStar decides how many are
  // lit.
  landed_ = 3;
}

Routine WinCelebration::CountUp(Ref<Text> label, int WinPanel::*reward) {
  const float duration = 0.4f;
  for (float t = 0; t < duration; t += world().deltaTime()) {
    Text* text = label.get();
    if (!text || !panel) co_return;
    // Read anew each frame, so a reward that changes during the count is followed. A target of 4
    // shows 1 after 0.1 s and 2 after 0.2 s.
    const int target = panel.get()->*reward;
    text->text = std::to_string(static_cast<int>(std::lround(static_cast<float>(target) * t / duration)));
    co_await NextFrame();
  }
  // The loop ends without a frame at exactly full time, so the final number is written here.
  if (Text* text = label.get(); text && panel) text->text = std::to_string(panel.get()->*reward);
}

void FitInBox::LateUpdate() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || rt->size.x <= 0 || rt->size.y <= 0) return;
  // The smaller ratio wins, which keeps the proportions: 480 x 320 in a 240 square gives min(0.5,
  // 0.75) = 0.5, so 240 x 160. Smaller pictures are enlarged.
  float k = std::min(box.x / rt->size.x, box.y / rt->size.y);
  transform().SetLocalScale({k, k, 1});
}

namespace {
// "20" or "20.5": seconds as a player reads them.
std::string Seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(s));
  std::string out = buf;
  if (out.size() > 2 && out.substr(out.size() - 2) == ".0") out.resize(out.size() - 2);
  return out;
}

long ValueOf(const Text* t) {
  if (!t) return 0;
  char* end = nullptr;
  // Reads only the leading number, so "10 → 12" gives 10; text without one gives 0.
  const long v = std::strtol(t->text.c_str(), &end, 10);
  return end == t->text.c_str() ? 0 : v;
}
}  // namespace

void StarsEarned::OnEnable() {
  Text* t = label.get();
  GameManager* gm = GameManager::Instance();
  if (!t || !gm) return;
  GameInitializer* game = gm->currentGame.get();
  Timer* timer = gm->timer.get();
  if (game && !game->haveGameTimer && game->winStars > 0) {
    t->text = game->winMeasure;  // the game's own measure, said by the game
    return;
  }
  if (!game || !game->haveGameTimer || !timer || timer->totalTime <= 0) {
    t->text = "No countdown in this game: its stars are a lucky draw";
    return;
  }
  const float left = std::max(0.0f, timer->timeRemaining), total = timer->totalTime;
  // The time left is rounded down for display only, so 14.6 reads as 14, while the stars are
  // judged on the exact value.
  std::string line = "Done with " + Seconds(std::floor(left)) + " s of " + Seconds(total) + " s left\n";
  if (Timer::Stars(left, total) == 3)
    line += "More than two thirds of the time left: all three stars!";
  else
    line += "The third star needs more than " + Seconds(total * 2 / 3) + " s left";
  t->text = line;
}

void CountingNumber::OnEnable() {
  // Starts at rest on the stored total, with the animation marked as finished.
  from_ = to_ = ValueOf(source.get());
  elapsed_ = duration;
  moved_ = false;
  if (auto* t = GetComponent<Text>()) t->text = std::to_string(to_);
}

void CountingNumber::LateUpdate() {
  auto* t = GetComponent<Text>();
  if (!t) return;
  const long target = ValueOf(source.get());
  if (target != to_) {
    // On a second change the count goes on from the number on screen, so it does not jump.
    from_ = moved_ ? ValueOf(t) : to_;
    to_ = target;
    elapsed_ = 0;
    moved_ = true;
  }
  // The preview shows only until the total first changes: 10 with 2 to come reads "10 → 12".
  if (const long add = ValueOf(coming.get()); !moved_ && add > 0) {
    t->text = std::to_string(to_) + " → " + std::to_string(to_ + add);
    return;
  }
  elapsed_ = std::min(duration, elapsed_ + world().deltaTime());
  // A duration of zero jumps straight to the target instead of dividing by it.
  const float u = duration > 0 ? elapsed_ / duration : 1;
  t->text = std::to_string(from_ + std::lround(static_cast<float>(to_ - from_) * u));
}

void LoseReason::OnEnable() {
  Text* t = label.get();
  GameManager* gm = GameManager::Instance();
  if (!t) return;
  GameInitializer* game = gm ? gm->currentGame.get() : nullptr;
  // Falls back to a general line when there is no game or it gave no reason.
  t->text = game && !game->loseReason.empty() ? game->loseReason : "So close! Have another go.";
}

ParticleSystem* BuildConfetti(GameObject& canvas, Vec2 at) {
  GameObject* obj = canvas.world().CreateObject("WinParticles", &canvas.transform);
  obj->transform.SetLocalPosition(at);
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.6f;
  ps->emission.rateOverTime = 0;
  // 150 pieces in two bursts, both inside the 0.6 s duration. The last are gone after 0.35 + 2.4 =
  // 2.75 s.
  ps->emission.bursts = {{0, 90}, {0.35f, 60}};
  ps->startLifetime = {1.6f, 2.4f};
  ps->startSpeed = {900, 1700};
  ps->startSize = {26, 44};
  ps->startRotation = {0, 360};
  ps->shapeAngle = 70;
  ps->shapeRadius = 260;
  ps->gravityModifier = 150;  // canvas pixels: about 1500 px/s² down
  ps->endSize = 0.7f;
  ps->startPalette = {Color::Hex(0xFDCB6E), Color::Hex(0x00CEC9), Color::Hex(0xFF7675), Color::Hex(0x74B9FF),
                      Color::Hex(0x55EFC4), Color::Hex(0xA29BFE), Color::White()};
  ps->sprite = Sprite("confetti");
  auto* view = obj->AddComponent<UiParticles>();
  view->Show(ps);
  return ps;
}

}  // namespace mh::content
