#pragma once
// The background music: a gentle loop in C major of eight bars at 90 beats a minute.
#include <vector>

namespace mh::content::sounds {

inline constexpr float kMusicBpm = 90;
inline constexpr int kMusicBars = 8;
std::vector<float> RenderMusic();
// The number of samples RenderMusic() gives, without rendering them.
int MusicFrames();

}  // namespace mh::content::sounds
