/*
 * Turns the music and effect generators into named audio clips and puts them into the sound
 * service. The clip set is built once, on first use, and later callers share it. An effect's index
 * ties everything together: the same number picks its name, its length, its generator and its slot
 * in the service, so the order must agree in all of them.
 */
#include "content/sounds/SoundSet.h"

#include "content/sounds/Effects.h"
#include "content/sounds/Music.h"
#include "content/sounds/Synth.h"
#include "shell/PlaySound.h"

namespace mh::content::sounds {

// The position of a name is its effect number, the same as the case number in Effects.cpp. With
// too few entries the array would still compile and end in null pointers, so add a name and its
// recipe together.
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

// Stops the build if the service has a different number of slots, which the loop in FillPlaySound
// relies on. It compares the counts and cannot notice a different order.
static_assert(kEffectCount == PlaySound::kEffectCount);

// A local static is initialised on the first call, exactly once even if several threads arrive
// together, so the returned reference stays valid until the program shuts down.
const SoundSet& TheSoundSet() {
  static const SoundSet set = [] {
    SoundSet s;
    // Each clip is synthesised when its samples are first read: the lengths are known
    // beforehand, so a clip that is only scheduled, or played where nobody hears it, costs
    // nothing.
    s.music = AudioClip::Deferred("gamePlayMusic", MusicFrames(), 1, kRate, RenderMusic);
    // The index is captured by value because the generator runs later, when this loop and its
    // variable are gone; a captured reference would dangle.
    for (int i = 0; i < kEffectCount; ++i)
      s.effects[static_cast<std::size_t>(i)] = AudioClip::Deferred(
          kEffectNames[static_cast<std::size_t>(i)], EffectFrames(i), 1, kRate, [i] { return RenderEffect(i); });
    return s;
  }();
  return set;
}

// Overwrites the service's music and all its effect slots. The first call also builds the shared
// set; further services are filled from that same set.
void FillPlaySound(PlaySound& service) {
  const SoundSet& set = TheSoundSet();
  service.gamePlayMusic = set.music;
  for (int i = 0; i < kEffectCount; ++i) *service.effect(i) = set.effects[static_cast<std::size_t>(i)];
}

}  // namespace mh::content::sounds
