#include "content/sounds/Music.h"

#include <utility>

#include "content/sounds/Synth.h"

namespace mh::content::sounds {

namespace {

struct Chord {
  int root;      // bass note
  int tones[3];  // the pad, around middle C
};

// C - G - Am - F, then C - G - F - G back to the top.
constexpr Chord kProgression[kMusicBars] = {
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
};

// The melody of each bar in eighth notes: an index into the chord's tones an octave up
// (3 = the root two octaves up), or -1 for a rest.
constexpr int kMelody[2][8] = {{0, 1, 2, 1, 3, 2, 1, -1}, {2, 1, 0, 1, 2, -1, 3, 2}};

// Notes repeat from bar to bar: each distinct one is rendered once.
class NoteCache {
 public:
  const std::vector<float>& Get(int key, const Tone& tone) {
    for (auto& [k, v] : entries_)
      if (k == key) return v;
    entries_.emplace_back(key, Render(tone));
    return entries_.back().second;
  }

 private:
  std::vector<std::pair<int, std::vector<float>>> entries_;
};

}  // namespace

namespace {
constexpr float kBeat = 60.0f / kMusicBpm;
constexpr float kBar = 4 * kBeat;
}  // namespace

int MusicFrames() { return Buffer::FramesFor(kBar * kMusicBars); }

std::vector<float> RenderMusic() {
  NoteCache pads, basses, leads, sparkles, kicks;
  const float beat = kBeat;
  const float bar = kBar;
  Buffer song(bar * kMusicBars);
  for (int b = 0; b < kMusicBars; ++b) {
    const Chord& c = kProgression[b];
    const float start = bar * static_cast<float>(b);
    for (int tone : c.tones)
      song.Mix(pads.Get(tone, Tone{.from = NoteHz(tone),
                                   .seconds = bar + 0.6f,
                                   .gain = 0.07f,
                                   .env = {0.35f, bar - 0.35f, 0.25f},
                                   .vibratoHz = 4.5f,
                                   .vibratoDepth = 0.002f}),
               start, true);
    for (int k = 0; k < 4; ++k) {
      int note = k % 2 == 0 ? c.root : c.root + 7;
      song.Mix(basses.Get(note, Tone{.wave = Wave::Triangle,
                                     .from = NoteHz(note),
                                     .seconds = beat,
                                     .gain = 0.28f,
                                     .env = {0.01f, 0.05f, 0.22f}}),
               start + beat * static_cast<float>(k), true);
    }
    const int* line = kMelody[b % 2];
    for (int e = 0; e < 8; ++e) {
      if (line[e] < 0) continue;
      int note = line[e] == 3 ? c.tones[0] + 24 : c.tones[line[e]] + 12;
      float at = start + beat / 2 * static_cast<float>(e);
      song.Mix(leads.Get(note, Tone{.from = NoteHz(note), .seconds = 0.5f, .gain = 0.16f, .env = {0.005f, 0, 0.16f}}),
               at, true);
      song.Mix(sparkles.Get(note, Tone{.wave = Wave::Triangle,
                                       .from = NoteHz(note) * 2,
                                       .seconds = 0.25f,
                                       .gain = 0.03f,
                                       .env = {0.005f, 0, 0.06f}}),
               at, true);
    }
    // Soft drums: a kick on one and three, a brush on two and four, a hat on the off-beats.
    for (int k = 0; k < 4; ++k) {
      float at = start + beat * static_cast<float>(k);
      if (k % 2 == 0)
        song.Mix(kicks.Get(0, Tone{.from = 110, .to = 45, .seconds = 0.25f, .gain = 0.35f, .env = {0.002f, 0, 0.08f}}),
                 at, true);
      else
        song.Mix(Render(Noise{.seconds = 0.15f,
                              .gain = 0.06f,
                              .env = {0.002f, 0, 0.05f},
                              .lowpassFrom = 4000,
                              .highpass = 800,
                              .seed = static_cast<std::uint32_t>(500 + b * 4 + k)}),
                 at, true);
      song.Mix(Render(Noise{.seconds = 0.06f,
                            .gain = 0.035f,
                            .env = {0.001f, 0, 0.015f},
                            .highpass = 6000,
                            .seed = static_cast<std::uint32_t>(600 + b * 4 + k)}),
               at + beat / 2, true);
    }
  }
  return song.Finish(0.6f, 0).samples();
}

}  // namespace mh::content::sounds
