/*
 * Keeps one audio service alive across scenes and gates its output on static switches read from
 * the preferences. The first instance to wake registers itself, starts the music and asks for it
 * again after each scene load; later copies destroy themselves. Effects go through the PlaySfx
 * overloads and music through PlayMusic, and both stop their source when their switch is set.
 */
#include "shell/PlaySound.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/prefs/PlayerPrefs.h"

namespace mh {

// A stored 1 means off. A missing key reads as 0, so sound, music and vibration start out on.
void PlaySound::LoadSwitches() {
  isStopTheMusic = PlayerPrefs::GetInt(kMusicKey, 0) == 1;
  isStopTheVolume = PlayerPrefs::GetInt(kVolumeKey, 0) == 1;
  isStopTheVibration = PlayerPrefs::GetInt(kVibrationKey, 0) == 1;
}

// Gives the address of the clip member itself, so a caller can assign through it as well as read:
// 0 gives selectionClick, 39 gives CupSwap, -1 and 40 give null. The pointer is valid only as long
// as this component. A new clip needs kEffectCount raised too, and inserting one in the middle
// shifts the indices after it.
AudioClipPtr* PlaySound::effect(int index) {
  AudioClipPtr* all[kEffectCount] = {&selectionClick,
                                     &clickOnChallenge,
                                     &levelComplete,
                                     &levelFail,
                                     &logoApear,
                                     &rewardAdd,
                                     &rewardAppear,
                                     &kniefCut,
                                     &ArrowShoot,
                                     &BalloonBlast,
                                     &objCatching,
                                     &objDrop,
                                     &dropInWater,
                                     &jump,
                                     &walk,
                                     &busDrive,
                                     &gateOpen,
                                     &numberHide,
                                     &tapOnNumber,
                                     &ballSound,
                                     &characterExpression,
                                     &dumbbellBar,
                                     &ballDrop,
                                     &ballWallCollide,
                                     &selectColor,
                                     &hitToFox,
                                     &foxJump,
                                     &kniefThrow,
                                     &kniefHit,
                                     &woodCracked,
                                     &objectDrop,
                                     &objectCollide,
                                     &lineDraw,
                                     &cardMatch,
                                     &cardShuffle,
                                     &cardClick,
                                     &hammerNail,
                                     &ballHideInCup,
                                     &cupOpen,
                                     &CupSwap};
  return index >= 0 && index < kEffectCount ? all[index] : nullptr;
}

void PlaySound::Awake() {
  musicSource_ = GetComponent<AudioSource>();
  // The switches are static, so even a copy about to be destroyed refreshes them for the surviving
  // service.
  LoadSwitches();
  if (instance_ && instance_.get() != this) {
    // The scene holding the service was loaded again: this copy goes, silently.
    world().DestroyImmediate(&gameObject());
    return;
  }
  instance_ = this;
  gameObject().DontDestroyOnLoad();
  PlayMusic(gamePlayMusic);
  Ref<PlaySound> self(this);
  sceneLoadedListener_ = world().scenes().sceneLoaded.AddListener([self](const std::string&) {
    if (auto* live = self.get()) live->PlayMusic(live->gamePlayMusic);
  });
}

void PlaySound::OnDestroy() {
  // A copy dropped in Awake never registered a listener, so its handle is still 0 and nothing is
  // removed.
  if (sceneLoadedListener_) world().scenes().sceneLoaded.RemoveListener(sceneLoadedListener_);
  sceneLoadedListener_ = 0;
}

void PlaySound::PlaySfx(const Ref<AudioSource>& objectToHandle, const AudioClipPtr& clip, bool overrideIt) {
  // The clip is replaced even if the source is playing and overrideIt is false; the other overload
  // then does not call Play again. With sound off the old clip stays.
  if (auto* source = objectToHandle.get(); source && !isStopTheVolume) source->clip = clip;
  PlaySfx(objectToHandle, overrideIt);
}

void PlaySound::PlaySfx(const Ref<AudioSource>& objectToHandle, bool overrideIt) {
  AudioSource* source = objectToHandle.get();
  if (!source) return;
  if (isStopTheVolume) {
    source->Stop();
    return;
  }
  if (!source->isPlaying() || overrideIt) source->Play();
}

void PlaySound::PlayMusic(const AudioClipPtr& sfx) {
  AudioSource* music = musicSource_.get();
  if (!music) return;
  // With music off the clip is not assigned either, so whoever turns music on again must pass it
  // once more, as Setting::MusicControl does.
  if (isStopTheMusic) {
    music->Stop();
    return;
  }
  music->clip = sfx;
  if (!music->isPlaying()) music->Play();
}

void PlaySound::UpdateMusicVolume(float volume) {
  // Clamped to 0..1, so 1.5 becomes 1 and -0.2 becomes 0.
  if (auto* music = musicSource_.get()) music->volume = mathf::Clamp01(volume);
}

}  // namespace mh
