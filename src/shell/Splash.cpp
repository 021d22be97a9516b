/*
 * Runs one timed coroutine from Start; the bar and the 5 s wait run side by side, so a missing bar
 * does not change the timing.
 */
#include "shell/Splash.h"

#include "ads/TessaroAds.h"

namespace mh {

void Splash::Start() { StartCoroutine(Sequence()); }

Routine Splash::Sequence() {
  if (auto* b = bar.get()) {
    Ref<Image> target = bar;
    tween::FloatTo(
        *b, [target] { return target ? target->fillAmount() : 0.0f; }, 1, 5,
        [target](float v) {
          if (auto* p = target.get()) p->SetFillAmount(v);
        })
        .SetEase(Ease::Linear);
  }
  co_await Wait(5);
  world().scenes().LoadSceneAsync(1);
  // The load is started but not awaited, so this request follows at once.
  if (auto* ads = TessaroStudio::TessaroAds::Instance()) ads->ShowAppOpenAd();
}

}  // namespace mh
