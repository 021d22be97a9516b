#pragma once
// A small player of numbered one-shot clips (it does not look at the sound switch).
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace mh {

class AudioPlayer : public Component {
 public:
  static AudioPlayer* Instance() { return instance_.get(); }

  Ref<AudioSource> audioSource;
  std::vector<AudioClipPtr> clips;

  void Awake() override { instance_ = this; }
  // Plays clip number id once over anything playing on the source, at a volume scale.
  void PlayAudio(int id) { PlayAudio(id, 1.0f); }
  void PlayAudio(int id, float vol);

 private:
  static inline Ref<AudioPlayer> instance_;
};

}  // namespace mh
