#pragma once
// Easing curves over u in [0, 1].
namespace mh {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  OutBounce
};

float Evaluate(Ease ease, float u);

}  // namespace mh
