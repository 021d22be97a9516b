/*
 * Shows how many rounds of a level are won by polling a callback and repainting only when the
 * count changes. AddRoundProgress builds the pill, label, pips and hidden cheer and hands them to
 * the component, which keeps them as Refs and skips one that is gone. LateUpdate compares the
 * count with shown_, updates text and colours, and starts Cheer when the count has risen.
 */
#include "games/common/RoundProgress.h"

#include <algorithm>
#include <string>

#include "games/common/LevelParts.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace mh {

namespace {
const Color kPipOff = Color{1, 1, 1, 0.35f};
const Color kPipOn = Color::Hex(0x00B894);

Image& Box(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color, float radius) {
  GameObject& g = level_parts::Child(parent, name, {centre.x, centre.y, 0});
  g.AddComponent<RectTransform>()->size = size;
  auto* img = g.AddComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  img->raycastTarget = false;
  return *img;
}
}  // namespace

void RoundProgress::Start() { LateUpdate(); }

void RoundProgress::LateUpdate() {
  // A missing callback counts as no rounds won, and the clamp keeps label and pips in range
  // whatever the game returns.
  const int won = roundsWon ? std::clamp(roundsWon(), 0, rounds) : 0;
  if (won == shown_) return;
  // shown_ starts at -1, so the first paint does not cheer; a count that falls repaints without a
  // cheer too.
  const bool cheerNow = shown_ >= 0 && won > shown_;
  shown_ = won;
  // The label names the round being played: with three rounds, none won reads 1/3, and the min
  // holds it at 3/3 once all are won.
  if (Text* t = label.get())
    t->text = noun + " " + std::to_string(std::min(won + 1, rounds)) + "/" + std::to_string(rounds);
  for (std::size_t i = 0; i < pips.size(); ++i)
    if (Image* p = pips[i].get()) p->color = static_cast<int>(i) < won ? kPipOn : kPipOff;
  if (cheerNow) StartCoroutine(Cheer());
}

Routine RoundProgress::Cheer() {
  GameObject* c = cheer.get();
  if (!c) co_return;
  c->SetActive(true);
  c->transform.SetLocalScale({0.5f, 0.5f, 1});
  tween::Scale(c->transform, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
  co_await Wait(0.9f);
  // Looked up again because the object may have gone during the wait.
  if (GameObject* g = cheer.get()) g->SetActive(false);
}

RoundProgress& AddRoundProgress(GameObject& level, int rounds, std::function<int()> roundsWon, const std::string& noun,
                                float y) {
  GameObject& layer = level_parts::UiLayer(level);
  auto* progress = layer.AddComponent<RoundProgress>();
  progress->rounds = rounds;
  progress->noun = noun;
  progress->roundsWon = std::move(roundsWon);
  Image& pill =
      Box(layer, "RoundPill", {540, y}, {250 + 44.0f * static_cast<float>(rounds), 64}, Color::Hex(0x2D3436, 0.8f), 32);
  Text& label = level_parts::UiLabel(pill.gameObject(), "RoundText", {-22.0f * static_cast<float>(rounds), 0},
                                     {200, 56}, 34, Color::White());
  progress->label = &label;
  // For three rounds the pips are centred at 56, 100 and 144, inside a pill 382 wide that reaches
  // 191 from its centre.
  for (int i = 0; i < rounds; ++i)
    progress->pips.emplace_back(&Box(pill.gameObject(), "Pip" + std::to_string(i),
                                     {100 - 22.0f * static_cast<float>(rounds) + 44.0f * static_cast<float>(i) + 22, 0},
                                     {30, 30}, kPipOff, 15));
  Image& cheer = Box(layer, "Correct", {540, 1240}, {420, 120}, kPipOn, 60);
  level_parts::UiLabel(cheer.gameObject(), "Label", {0, 0}, {400, 100}, 60, Color::White()).text = "Correct!";
  cheer.gameObject().SetActive(false);
  progress->cheer = &cheer.gameObject();
  return *progress;
}

}  // namespace mh
