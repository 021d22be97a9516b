/*
 * Switching the object on starts the entrance: OnEnable calls OnShow, which plays a sound and
 * then, by animationType, either scales the content while the backdrop fades or slides the whole
 * object. OnHide runs the matching exit and ends by switching the object off, so the next
 * activation shows it again. Both accept an optional callback, carried through the coroutines and
 * tweens to the end of the animation. The slide-out relies on a resting position recorded before
 * the slide-in moves anything.
 */
#include "shell/PopupAnimation.h"

#include "platform/audio/AudioSource.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {
PopupAnimation::ParamAction Wrap(PopupAnimation::Action a) {
  // The wrapper is never empty, even around an empty action, so the callers' own test of the
  // callback passes and the action has to be tested here.
  return [a](int) {
    if (a) a();
  };
}
}  // namespace

void PopupAnimation::Awake() {
  // PlaySfxSound looks for this source on the popup's object and stays silent without one.
  gameObject().AddComponent<AudioSource>()->playOnAwake = false;
  if (Transform* first = transform().GetChild(0)) first->gameObject().AddComponent<AudioSource>()->playOnAwake = false;
}

void PopupAnimation::Start() {
  // The resting place is where the popup stands on its first frame (the scene may place it
  // after it was switched on); a show never moves it before then.
  initialPositionX = transform().localPosition().x;
  initialPositionY = transform().localPosition().y;
  rememberedPosition_ = true;
}

void PopupAnimation::OnEnable() {
  // The slide-out needs the resting place even when the first show comes before Start.
  if (!rememberedPosition_) {
    initialPositionX = transform().localPosition().x;
    initialPositionY = transform().localPosition().y;
    rememberedPosition_ = true;
  }
  OnShow();
}

void PopupAnimation::OnShow(Action onComplete) { OnShow(Wrap(std::move(onComplete)), 0); }
void PopupAnimation::OnHide(Action onComplete) { OnHide(Wrap(std::move(onComplete)), 0); }

void PopupAnimation::FadeBackground(float alpha) {
  auto* bg = background.get();
  if (!bg) return;
  // The tween holds the Ref, not the raw pointer: if the image goes away mid-fade, reads give
  // black and writes do nothing.
  Ref<Image> target = background;
  tween::ColorTo(
      *bg, [target] { return target ? target->color : Color::Black(); }, Color{0, 0, 0, alpha}, ANIMATION_DURATION,
      [target](Color c) {
        if (auto* b = target.get()) b->color = c;
      })
      .SetRealtime();
}

void PopupAnimation::ScaleContent(float s, float duration) {
  if (auto* c = content.get()) tween::Scale(c->transform(), {s, s, 0}, duration).SetRealtime();
}

void PopupAnimation::OnShow(ParamAction onComplete, int param) {
  PlaySfxSound(&gameObject(), openSound);
  if (animationType == PopupAnimationType::scale) {
    // Starts from nothing, so reopening doesn't grow from a leftover scale.
    if (auto* c = content.get()) c->transform().SetLocalScale({0, 0, 0});
    FadeBackground(backgroundEndAlpha);
    StartCoroutine(PopIn(std::move(onComplete), param));
  } else if (animationType == PopupAnimationType::moveRight) {
    StartCoroutine(SlideIn(std::move(onComplete), param));
  }
}

void PopupAnimation::OnHide(ParamAction onComplete, int param) {
  PlaySfxSound(&gameObject(), closeSound);
  if (animationType == PopupAnimationType::scale) {
    FadeBackground(0);
    StartCoroutine(PopOut(std::move(onComplete), param));
  } else if (animationType == PopupAnimationType::moveRight) {
    Ref<GameObject> self(&gameObject());
    tween::MoveLocal(transform(), {initialPositionX, initialPositionY, 0}, ANIMATION_DURATION)
        .SetRealtime()
        .OnComplete([self, onComplete, param] {
          // Here the object is switched off before the callback runs; PopOut does it the other way
          // round.
          if (auto* g = self.get()) g->SetActive(false);
          if (onComplete) onComplete(param);
        });
  }
}

Routine PopupAnimation::PopIn(ParamAction done, int param) {
  // With endScale 1 the content grows to 1, overshoots to 1.2 and settles at 1: 0.2 + 0.1 + 0.2 =
  // 0.5 s, as long as the backdrop fade.
  ScaleContent(endScale, 0.2f);
  co_await WaitRealtime(0.2);
  ScaleContent(endScale + 0.2f, 0.1f);
  co_await WaitRealtime(0.1);
  ScaleContent(endScale, 0.2f);
  co_await WaitRealtime(0.2);
  if (done) done(param);
}

Routine PopupAnimation::PopOut(ParamAction done, int param) {
  ScaleContent(endScale + 0.2f, 0.2f);
  co_await WaitRealtime(0.2);
  ScaleContent(endScale, 0.1f);
  co_await WaitRealtime(0.1);
  ScaleContent(0, 0.2f);
  co_await WaitRealtime(0.2);
  if (auto* c = content.get()) c->transform().SetLocalScale({0, 0, 0});
  if (done) done(param);
  gameObject().SetActive(false);
}

Routine PopupAnimation::SlideIn(ParamAction done, int param) {
  co_await Wait(0.1);
  Ref<GameObject> self(&gameObject());
  tween::MoveLocal(transform(), {0, 0, 0}, ANIMATION_DURATION).SetRealtime().OnComplete([self, done, param] {
    // The callback is dropped if the popup no longer exists.
    if (self && done) done(param);
  });
}

void PopupAnimation::PlaySfxSound(GameObject* objectToHandle, const AudioClipPtr& clip) {
  if (!objectToHandle) return;
  auto* source = objectToHandle->GetComponent<AudioSource>();
  if (PlaySound::isStopTheVolume) {
    if (source) source->Stop();
    return;
  }
  // A busy source is left alone, so a close sound requested while the open sound still plays is
  // skipped.
  if (source && !source->isPlaying()) {
    source->clip = clip;
    source->Play();
  }
}

}  // namespace mh
