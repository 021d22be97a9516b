#pragma once
// The game's sounds: the music loop and the 40 effects of the audio service, in the
// service's order. Each clip is synthesised on the first read of its samples.
#include <array>

#include "platform/audio/AudioClip.h"

namespace mh {
class PlaySound;
}

namespace mh::content::sounds {

inline constexpr int kEffectCount = 40;
// The effect names, in the audio service's order.
extern const std::array<const char*, kEffectCount> kEffectNames;

struct SoundSet {
  AudioClipPtr music;  // a seamless loop
  std::array<AudioClipPtr, kEffectCount> effects;
};

// Built on first use and kept for the rest of the process.
const SoundSet& TheSoundSet();
// Gives the service its music and effects.
void FillPlaySound(PlaySound& service);

}  // namespace mh::content::sounds
