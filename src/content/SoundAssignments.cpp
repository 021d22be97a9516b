#include "content/SoundAssignments.h"

#include "shell/PlaySound.h"

namespace mh::content {

void AssignSoundSet(PlaySound& /*sound*/) {}

}  // namespace mh::content
