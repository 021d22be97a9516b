/*
 * Renders the music and the effects into clips and hands them to the audio service. One index ties
 * the pieces together: the same i picks the name, the samples from RenderEffect and the service's
 * slot. FillPlaySound takes its clips from TheSoundSet, so whichever of the two is called first
 * pays for the whole synthesis; later calls reuse the finished clips.
 */
#include "content/sounds/SoundSet.h"

#include "content/sounds/Effects.h"
#include "content/sounds/Music.h"
#include "content/sounds/Synth.h"
#include "shell/PlaySound.h"

namespace mh::content::sounds {

// Position matters: entry i names the clip made from RenderEffect(i) and assigned to
// service.effect(i), so selectionClick goes with effect 0 and CupSwap with effect 39. Move a name
// only together with the other two. A list that is too short still compiles and ends in null
// pointers.
const std::array<const char*, kEffectCount> kEffectNames = {"selectionClick",
                                                            "clickOnChallenge",
                                                            "levelComplete",
                                                            "levelFail",
                                                            "logoApear",
                                                            "rewardAdd",
                                                            "rewardAppear",
                                                            "kniefCut",
                                                            "ArrowShoot",
                                                            "BalloonBlast",
                                                            "objCatching",
                                                            "objDrop",
                                                            "dropInWater",
                                                            "jump",
                                                            "walk",
                                                            "busDrive",
                                                            "gateOpen",
                                                            "numberHide",
                                                            "tapOnNumber",
                                                            "ballSound",
                                                            "characterExpression",
                                                            "dumbbellBar",
                                                            "ballDrop",
                                                            "ballWallCollide",
                                                            "selectColor",
                                                            "hitToFox",
                                                            "foxJump",
                                                            "kniefThrow",
                                                            "kniefHit",
                                                            "woodCracked",
                                                            "objectDrop",
                                                            "objectCollide",
                                                            "lineDraw",
                                                            "cardMatch",
                                                            "cardShuffle",
                                                            "cardClick",
                                                            "hammerNail",
                                                            "ballHideInCup",
                                                            "cupOpen",
                                                            "CupSwap"};

// Compares the counts only; a changed order on either side still compiles.
static_assert(kEffectCount == PlaySound::kEffectCount);

// The local static runs the lambda once, even if several threads arrive together, and the returned
// reference stays valid until static objects are destroyed at exit.
const SoundSet& TheSoundSet() {
  static const SoundSet set = [] {
    SoundSet s;
    // Eight bars of four beats at 90 a minute last 21.33 s, which makes 1,024,000 samples at
    // kRate.
    s.music = AudioClip::FromSamples("gamePlayMusic", RenderMusic(), 1, kRate);
    for (int i = 0; i < kEffectCount; ++i)
      s.effects[static_cast<std::size_t>(i)] =
          AudioClip::FromSamples(kEffectNames[static_cast<std::size_t>(i)], RenderEffect(i), 1, kRate);
    return s;
  }();
  return set;
}

void FillPlaySound(PlaySound& service) {
  const SoundSet& set = TheSoundSet();
  service.gamePlayMusic = set.music;
  // effect(i) must yield a valid slot for each i from 0 to 39, as the result is dereferenced
  // directly.
  for (int i = 0; i < kEffectCount; ++i) *service.effect(i) = set.effects[static_cast<std::size_t>(i)];
}

}  // namespace mh::content::sounds
