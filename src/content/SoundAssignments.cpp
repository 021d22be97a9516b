/*
 * Passes the audio service straight to the sound set's filler.
 */
#include "content/SoundAssignments.h"

#include "content/sounds/SoundSet.h"
#include "shell/PlaySound.h"

namespace mh::content {

void AssignSoundSet(PlaySound& sound) { sounds::FillPlaySound(sound); }

}  // namespace mh::content
