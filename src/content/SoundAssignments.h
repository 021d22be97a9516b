#pragma once
// Gives the audio service its music and its 40 effect clips from the synthesised sound set.
namespace mh {
class PlaySound;
}

namespace mh::content {

void AssignSoundSet(PlaySound& sound);

}  // namespace mh::content
