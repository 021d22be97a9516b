#pragma once
// The audio service: one surviving object that plays the music on its own audio source and
// the effects on four effect sources (or on a game's own source), obeying the player's
// sound, music and vibration switches.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace mh {

class PlaySound : public Component {
 public:
  static PlaySound* Instance() { return instance_.get(); }

  // The switches (true = off), loaded from the preferences whenever a service is created
  // and changed by the settings panel.
  static inline bool isStopTheMusic = false;
  static inline bool isStopTheVolume = false;
  static inline bool isStopTheVibration = false;
  static constexpr const char* kMusicKey = "isStopTheMusic";
  static constexpr const char* kVolumeKey = "isStopTheVolume";
  static constexpr const char* kVibrationKey = "isStopTheVibration";

  AudioClipPtr gamePlayMusic;
  Ref<AudioSource> clickSource, source1, source2, source3;

  AudioClipPtr selectionClick, clickOnChallenge, levelComplete, levelFail, logoApear, rewardAdd, rewardAppear, kniefCut,
      ArrowShoot, BalloonBlast, objCatching, objDrop, dropInWater, jump, walk, busDrive, gateOpen, numberHide,
      tapOnNumber, ballSound, characterExpression, dumbbellBar, ballDrop, ballWallCollide, selectColor, hitToFox,
      foxJump, kniefThrow, kniefHit, woodCracked, objectDrop, objectCollide, lineDraw, cardMatch, cardShuffle,
      cardClick, hammerNail, ballHideInCup, cupOpen, CupSwap;

  // The 40 effect clips in their fixed order (selectionClick first, CupSwap last).
  static constexpr int kEffectCount = 40;
  AudioClipPtr* effect(int index);

  void Awake() override;
  void OnDestroy() override;

  // Plays a clip on a source: nothing without a source; with sound off the source is
  // stopped instead; otherwise the source gets the clip and starts when it is idle or
  // when overrideIt is set.
  void PlaySfx(const Ref<AudioSource>& objectToHandle, const AudioClipPtr& clip, bool overrideIt);
  // The same with the clip the source already holds.
  void PlaySfx(const Ref<AudioSource>& objectToHandle, bool overrideIt);
  // With music off: stops the music. Otherwise gives the music source the clip and starts
  // it unless it already plays (music runs on across scene loads).
  void PlayMusic(const AudioClipPtr& sfx);
  void UpdateMusicVolume(float volume);

  AudioSource* musicSource() const { return musicSource_.get(); }
  static void LoadSwitches();

 private:
  static inline Ref<PlaySound> instance_;
  Ref<AudioSource> musicSource_;
  int sceneLoadedListener_ = 0;
};

}  // namespace mh
