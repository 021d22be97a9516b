/*
 * Keeps three things in step for each switch: the static flag in PlaySound, the visible button of
 * its pair and the stored preference. Start draws the buttons from the flags, so these must be
 * loaded by then, which PlaySound does when it wakes. A handler flips its flag first, then shows
 * and stores the new value.
 */
#include "shell/Setting.h"

#include "build_settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/PlaySound.h"

namespace mh {

// Either button may be missing; the other is still set.
void Setting::ShowPair(const Ref<Button>& on, const Ref<Button>& off, bool isOff) {
  if (auto* b = on.get()) b->gameObject().SetActive(!isOff);
  if (auto* b = off.get()) b->gameObject().SetActive(isOff);
}

void Setting::Start() {
  ShowPair(onMusicButton, offMusicButton, PlaySound::isStopTheMusic);
  ShowPair(onSoundButton, offSoundButton, PlaySound::isStopTheVolume);
  ShowPair(onVibrationButton, offVibrationButton, PlaySound::isStopTheVibration);
}

void Setting::SoundControl() {
  Log::Debug(std::string("SoundControl() called. isStopTheVolume: ") + (PlaySound::isStopTheVolume ? "True" : "False"));
  // Only the flag changes here: an effect already playing runs on until the next PlaySfx on its
  // source stops it.
  PlaySound::isStopTheVolume = !PlaySound::isStopTheVolume;
  ShowPair(onSoundButton, offSoundButton, PlaySound::isStopTheVolume);
  PlayerPrefs::SetInt(PlaySound::kVolumeKey, PlaySound::isStopTheVolume ? 1 : 0);
}

void Setting::MusicControl() {
  PlaySound::isStopTheMusic = !PlaySound::isStopTheMusic;
  ShowPair(onMusicButton, offMusicButton, PlaySound::isStopTheMusic);
  PlayerPrefs::SetInt(PlaySound::kMusicKey, PlaySound::isStopTheMusic ? 1 : 0);
  // PlayMusic decides by the flag, so the flip must come first: the same call stops the music when
  // it was just turned off and starts it when it was turned on.
  if (auto* service = PlaySound::Instance()) service->PlayMusic(service->gamePlayMusic);
}

void Setting::VibrationControl() {
  PlaySound::isStopTheVibration = !PlaySound::isStopTheVibration;
  ShowPair(onVibrationButton, offVibrationButton, PlaySound::isStopTheVibration);
  PlayerPrefs::SetInt(PlaySound::kVibrationKey, PlaySound::isStopTheVibration ? 1 : 0);
}

std::string Setting::RateUsUrl() {
  return std::string(build::kStoreBase) + "/store/apps/details?id=" + Device::Get().packageIdentifier();
}

std::string Setting::PrivacyPolicyUrl() { return build::kPrivacyUrl; }

std::string Setting::MoreGameUrl() {
  return std::string(build::kStoreBase) + "/store/apps/developer?id=" + build::kDeveloperId;
}

void Setting::RateUs() { Device::Get().OpenURL(RateUsUrl()); }
void Setting::PrivacyPolicy() { Device::Get().OpenURL(PrivacyPolicyUrl()); }
void Setting::MoreGame() { Device::Get().OpenURL(MoreGameUrl()); }

}  // namespace mh
