#include "content/ui/OverlayLook.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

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
constexpr std::string_view kSeparator = "· ";  // between a hint and its keys on one line

// DejaVu Sans Bold's letters average under 0.62 em, its capitals under 0.72 em; a long line is
// wrapped and shrunk by the renderer inside the label's box, which never outgrows the pill's widest.
float TextWidth(const Text& label) {
  const auto chars = static_cast<float>(std::count_if(label.text.begin(), label.text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // UTF-8 lead bytes: one per letter
  }));
  const bool capitals = std::none_of(label.text.begin(), label.text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return chars * label.fontSize * (capitals ? 0.72f : 0.62f);
}

// The keys read as key caps: in capitals, at their own smaller size.
void InCapitals(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}
}  // namespace

void HintPill::LateUpdate() {
  Image* p = pill.get();
  auto* label = GetComponent<Text>();
  auto* box = label ? label->GetComponent<RectTransform>() : nullptr;
  auto* pillBox = p ? p->GetComponent<RectTransform>() : nullptr;
  if (!p || !label || !box || !pillBox) return;
  if (labelWidth_ < 0) {
    labelWidth_ = box->size.x;
    labelHeight_ = box->size.y;
    pillHeight_ = pillBox->size.y;
    pillMiddle_ = p->transform().position().y;
  }
  p->gameObject().SetActive(!label->text.empty());
  Text* k = keys.get();
  const bool withKeys = k && !k->text.empty() && !label->text.empty() && Input::keyboardPresent();
  if (k) k->gameObject().SetActive(withKeys);
  const float pad = 1.3f * label->fontSize, inner = maxWidth - pad, line = 1.2f * label->fontSize;
  const float centre = p->transform().position().x, z = transform().position().z;
  const float hint = TextWidth(*label);
  // The keys are measured with their separator ("· SPACE"), put back if a layout took it off.
  if (k && !k->text.empty() && k->text.rfind(kSeparator, 0) != 0) k->text = std::string(kSeparator) + k->text;
  if (k) InCapitals(k->text);
  const float keysWidth = k ? TextWidth(*k) + 0.2f * k->fontSize : 0, gap = 0.6f * label->fontSize;
  const float keysLine = k ? 1.2f * k->fontSize : 0;
  // Grows by the extra line's height when two are needed (the keys' smaller line, or a second
  // line of the hint), about its middle but never over topMost; every text keeps its size.
  auto place = [&](float extra, float width) {
    const float height = pillHeight_ + extra;
    const float middle = std::min(pillMiddle_, topMost - height / 2);
    pillBox->size = {width + pad, height};
    const Vec3 at = p->transform().position();
    p->transform().SetPosition({at.x, middle, at.z});
    return middle;
  };
  auto setLabel = [&](Transform& t, RectTransform& r, Vec2 size, Vec2 at) {
    r.size = size;
    t.SetPosition({at.x, at.y, z});
  };
  auto* keysBox = k ? k->GetComponent<RectTransform>() : nullptr;
  if (!withKeys || !keysBox) {
    const int lines = hint <= inner ? 1 : 2;
    const float mid = place(static_cast<float>(lines - 1) * label->fontSize, std::min(inner, hint));
    setLabel(transform(), *box, {lines == 1 ? labelWidth_ : inner, labelHeight_ + (lines - 1) * line}, {centre, mid});
    return;
  }
  if (hint + gap + keysWidth <= inner) {  // one line: the hint, a gap, the keys
    const float width = hint + gap + keysWidth, mid = place(0, width);
    setLabel(transform(), *box, {hint, labelHeight_}, {centre - width / 2 + hint / 2, mid});
    setLabel(k->transform(), *keysBox, {keysWidth, labelHeight_}, {centre + width / 2 - keysWidth / 2, mid});
    return;
  }
  if (hint <= inner) {  // two lines: the hint over its keys, which need no separator there
    if (k->text.rfind(kSeparator, 0) == 0) k->text.erase(0, kSeparator.size());
    const float mid = place(0.9f * k->fontSize, std::max(hint, keysWidth));
    setLabel(transform(), *box, {hint, labelHeight_}, {centre, mid + keysLine / 2 + 1});
    setLabel(k->transform(), *keysBox, {keysWidth, keysLine}, {centre, mid - line / 2 - 1});
    return;
  }
  // A long hint: two lines of it beside its keys.
  const float hintWidth = inner - gap - keysWidth, mid = place(label->fontSize, inner);
  setLabel(transform(), *box, {hintWidth, labelHeight_ + line}, {centre - inner / 2 + hintWidth / 2, mid});
  setLabel(k->transform(), *keysBox, {keysWidth, labelHeight_}, {centre + inner / 2 - keysWidth / 2, mid});
}

}  // namespace mh::content
