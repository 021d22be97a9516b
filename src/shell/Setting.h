#pragma once
// The settings panel: shows and flips the sound, music and vibration switches, and opens
// the store page, the privacy policy and the publisher's page. Each public operation is
// the click handler of one button (bound by the scene).
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class Setting : public Component {
 public:
  // Of each pair exactly one is shown: the on button while the switch is on.
  Ref<Button> onSoundButton, offSoundButton;
  Ref<Button> onMusicButton, offMusicButton;
  Ref<Button> onVibrationButton, offVibrationButton;

  void Start() override;

  void SoundControl();
  void MusicControl();
  void VibrationControl();
  void RateUs();
  void PrivacyPolicy();
  void MoreGame();

  static std::string RateUsUrl();
  static std::string PrivacyPolicyUrl();
  static std::string MoreGameUrl();

 private:
  static void ShowPair(const Ref<Button>& on, const Ref<Button>& off, bool isOff);
};

}  // namespace mh
