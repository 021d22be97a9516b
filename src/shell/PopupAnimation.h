#pragma once
// The same entrance and exit for every popup: a pop-in over a darkening backdrop, or a
// slide to the centre of its parent. Runs on real time, so it animates while paused.
#include <functional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

enum class PopupAnimationType { scale = 0, moveRight = 1 };

class PopupAnimation : public Component {
 public:
  static constexpr float ANIMATION_DURATION = 0.5f;

  Ref<Image> background;
  Ref<RectTransform> content;
  PopupAnimationType animationType = PopupAnimationType::scale;
  float backgroundEndAlpha = 0.6f;
  float endScale = 1;
  AudioClipPtr openSound;
  AudioClipPtr closeSound;
  AudioClipPtr starsSound;

  float initialPositionX = 0;
  float initialPositionY = 0;

  using Action = std::function<void()>;
  using ParamAction = std::function<void(int)>;
  void OnShow() { OnShow(ParamAction{}, 0); }
  void OnShow(Action onComplete);
  void OnShow(ParamAction onComplete, int param);
  void OnHide() { OnHide(ParamAction{}, 0); }
  void OnHide(Action onComplete);
  void OnHide(ParamAction onComplete, int param);
  void PlaySfxSound(GameObject* objectToHandle, const AudioClipPtr& clip);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  Routine PopIn(ParamAction done, int param);
  Routine PopOut(ParamAction done, int param);
  Routine SlideIn(ParamAction done, int param);
  void FadeBackground(float alpha);
  void ScaleContent(float s, float duration);
  bool rememberedPosition_ = false;
};

}  // namespace mh
