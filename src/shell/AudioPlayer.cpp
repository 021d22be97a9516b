/*
 * Plays a numbered clip through the assigned source; a missing source is passed over silently,
 * while an out-of-range number logs an error.
 */
#include "shell/AudioPlayer.h"

#include <string>

#include "platform/core/Log.h"

namespace mh {

void AudioPlayer::PlayAudio(int id, float vol) {
  AudioSource* source = audioSource.get();
  if (!source) return;
  if (id < 0 || id >= static_cast<int>(clips.size())) {
    Log::Error("AudioPlayer has no clip number " + std::to_string(id));
    return;
  }
  source->PlayOneShot(clips[static_cast<std::size_t>(id)], vol);
}

}  // namespace mh
