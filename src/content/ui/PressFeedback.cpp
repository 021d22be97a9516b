/*
 * Polls the button's pressed state and reacts only when it changes: the press darkens the image
 * and starts the scale punch and sound, the release restores the saved colour. Shake is a separate
 * one-off tween.
 */
#include "content/ui/PressFeedback.h"

#include "platform/tween/Tween.h"
#include "shell/PlaySound.h"

namespace mh::content {

namespace {
Color Pressed(Color c) { return {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a}; }
}  // namespace

void PressFeedback::Awake() { button_ = GetComponent<Button>(); }

void PressFeedback::OnDisable() {
  // No Update will see the release once disabled, so the colour is restored here.
  if (wasPressed_) Release();
  transform().SetLocalScale({1, 1, 1});
}

void PressFeedback::Release() {
  wasPressed_ = false;
  if (auto* image = GetComponent<Image>()) image->color = released_;
}

void PressFeedback::Update() {
  Button* button = button_.get();
  bool pressed = button && button->interactable && button->pressed();
  if (pressed == wasPressed_) return;
  if (!pressed) {
    Release();
    return;
  }
  wasPressed_ = true;
  auto* image = GetComponent<Image>();
  if (image) {
    // Saved before darkening, because Release writes this colour back.
    released_ = image->color;
    image->color = Pressed(released_);
  }
  Transform* t = &transform();
  Ref<PressFeedback> self(this);
  tween::Scale(*t, {1.1f, 1.1f, 1}, 0.075f).SetRealtime().OnComplete([t, self] {
    if (self) tween::Scale(*t, {1, 1, 1}, 0.075f).SetRealtime();
  });
  if (auto* s = PlaySound::Instance(); s && sound) s->PlaySfx(s->clickSource, s->selectionClick, false);
}

void Shake(Transform& t) {
  t.SetLocalRotation(Quat::Identity());
  Transform* tp = &t;
  // Three full swings starting from 7 degrees; the factor 1 - u shrinks them to nothing at the
  // end.
  tween::Value(t.gameObject(), 0, 1, 0.4f,
               [tp](float u) { tp->SetLocalRotation(Quat::Euler(0, 0, 7 * std::sin(u * 6 * kPi) * (1 - u))); })
      .SetRealtime()
      .SetEase(Ease::Linear);
}

}  // namespace mh::content
