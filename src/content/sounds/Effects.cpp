/*
 * Builds the short effect clips from formulas: a numbered recipe gives a length in seconds and a
 * function that layers tones and filtered noise into a buffer of that length. Rendering looks the
 * recipe up, makes the buffer, runs the function and hands the samples back, while the frame count
 * comes from the same recipe's length without running it. Both paths share one switch, so a
 * changed length reaches the count and the rendered clip together. Nothing is kept between calls,
 * and an index without a recipe gives a zero-length one that adds nothing.
 */
#include "content/sounds/Effects.h"

#include "content/sounds/Synth.h"

namespace mh::content::sounds {

namespace {

using W = Wave;

// A struck or plucked shape: a fixed 2 ms attack, then straight into the decay. The attack is
// short enough to sound immediate but does not start the wave with a jump, which would be heard as
// an extra click.
Envelope Pluck(float decay) { return {0.002f, 0, decay}; }
// The same shape with a chosen attack, for sounds that grow before they fade, such as whooshes,
// cheers and engines.
Envelope Swell(float attack, float decay) { return {attack, 0, decay}; }

// A bell-like note: a few inharmonic partials with their own decays.
void Bell(Buffer& b, float hz, float at, float gain, float decay) {
  // The ratios are deliberately not whole numbers; 1, 2, 3, 4 would fuse into one plain pitched
  // tone instead of ringing like metal. For hz = 420 the partials lie at 420, about 1159, 2268 and
  // about 3751 Hz.
  const float ratios[] = {1.0f, 2.76f, 5.4f, 8.93f};
  // Paired with the ratios by index, so both arrays and the loop bound must change together. The
  // four gains add up to 1.87, so overlapping partials can reach nearly twice the gain passed in.
  const float gains[] = {1.0f, 0.5f, 0.25f, 0.12f};
  // Higher partials fade faster, which leaves the low one ringing alone at the end. With decay =
  // 0.15 the decays are 0.15, 0.075, 0.05 and 0.0375 s, yet each partial is given the same 0.6 s,
  // four times the base decay. A caller should allow that much room after the start time.
  for (int i = 0; i < 4; ++i)
    b.Add(Tone{.from = hz * ratios[i], .seconds = decay * 4, .gain = gain * gains[i], .env = Pluck(decay / (1 + i))},
          at);
}

// A crowd-like cheer: band-limited noise with a quick swell and a flutter.
void Cheer(Buffer& b, float at, float seconds, float gain) {
  // Four layers with different seeds, each starting 0.03 s after the one before, blur into a
  // crowd; equal seeds would only stack copies of one noise. The decay follows the length, so a
  // longer cheer also fades more slowly.
  for (std::uint32_t v = 0; v < 4; ++v)
    b.Add(Noise{.seconds = seconds,
                .gain = gain,
                .env = Swell(0.15f, seconds / 2),
                .lowpassFrom = 2600,
                .highpass = 500,
                .seed = 101 + v},
          at + 0.03f * static_cast<float>(v));
  // A quiet voiced layer under the noise, with a fast 9 Hz wobble. It covers only the first 60% of
  // the cheer, so the end is noise alone.
  b.Add(Tone{.wave = W::Saw,
             .from = 520,
             .to = 600,
             .seconds = seconds * 0.6f,
             .gain = 0.05f,
             .env = Swell(0.1f, 0.3f),
             .vibratoHz = 9,
             .vibratoDepth = 0.04f},
        at);
}

// The case numbers are the public effect indices and must keep the order of kEffectNames, which
// SoundSet.cpp pairs with them by position. The fill functions are stored as plain function
// pointers, so the lambdas cannot capture anything: every value a recipe needs has to be written
// inside its own body.
EffectRecipe Recipe(int index) {
  // Each length is chosen together with the start times and durations inside the recipe. When a
  // layer is moved or lengthened, compare its start plus its duration with the length given at the
  // top of the case.
  switch (index) {
    case 0:  // selectionClick: a crisp, short click
      return {0.05f, [](Buffer& b) {
                b.Add(Tone{.from = 2200, .to = 1400, .seconds = 0.03f, .gain = 0.6f, .env = Pluck(0.006f)});
                // A 10 ms burst of high noise on top of the falling tone supplies the hard edge of
                // the click.
                b.Add(Noise{.seconds = 0.01f, .gain = 0.3f, .env = Pluck(0.002f), .highpass = 3000, .seed = 1});
                b.Finish(0.6f);
              }};
    case 1:  // clickOnChallenge: two rising blips
      return {0.22f, [](Buffer& b) {
                b.Add(Tone{.wave = W::Square, .from = 660, .seconds = 0.08f, .gain = 0.3f, .env = Pluck(0.04f)});
                // Starts at 0.08 s, exactly when the first blip ends, and is half as high again
                // (990 against 660 Hz), a fifth up. It ends at 0.20 s, inside the 0.22 s clip.
                b.Add(Tone{.wave = W::Square, .from = 990, .seconds = 0.12f, .gain = 0.3f, .env = Pluck(0.06f)}, 0.08f);
                b.Finish(0.7f);
              }};
    case 2:  // levelComplete: a rising fanfare over a cheer
      return {1.8f, [](Buffer& b) {
                // A C major chord climbed note by note, from C up to the C an octave higher.
                const int notes[] = {72, 76, 79, 84};
                for (int i = 0; i < 4; ++i) {
                  float hz = NoteHz(notes[i]);
                  // The top note is held for a full second; the others last 0.16 s but start 0.14
                  // s apart, so they overlap by 0.02 s and the run has no gaps. The last one
                  // starts at 0.42 s and ends at 1.42 s.
                  float len = i == 3 ? 1.0f : 0.16f;
                  // The envelope times scale with the note's length, so short and long notes share
                  // one shape. Vibrato is given to the held note alone, as the others are over too
                  // soon for it to be heard as a wobble.
                  b.Add(Tone{.wave = W::Triangle,
                             .from = hz,
                             .seconds = len,
                             .gain = 0.4f,
                             .env = {0.01f, len * 0.4f, len * 0.4f},
                             .vibratoHz = i == 3 ? 5.0f : 0.0f,
                             .vibratoDepth = i == 3 ? 0.006f : 0.0f},
                        0.14f * static_cast<float>(i));
                  // A quieter layer an octave higher, starting with its note, adds brightness that
                  // dies away before the note does.
                  b.Add(Tone{.from = hz * 2, .seconds = len, .gain = 0.12f, .env = Pluck(len * 0.3f)},
                        0.14f * static_cast<float>(i));
                }
                // The cheer comes in 0.03 s after the final note starts at 0.42 s, so the run
                // itself stays clear.
                Cheer(b, 0.45f, 1.3f, 0.12f);
                b.Finish(0.85f);
              }};
    case 3:  // levelFail: a sad descending "wah wah wah waah"
      return {1.6f, [](Buffer& b) {
                // Falls by one semitone at a time. The notes start every 0.3 s but last 0.28 s,
                // and the small gap between them separates the "wah"s.
                const int notes[] = {67, 66, 65};
                for (int i = 0; i < 3; ++i)
                  b.Add(Tone{.wave = W::Saw,
                             .from = NoteHz(notes[i]),
                             .seconds = 0.28f,
                             .gain = 0.35f,
                             .env = {0.02f, 0.15f, 0.08f}},
                        0.3f * static_cast<float>(i));
                // Continues the descent to 64, then slides two more semitones down to 62 while
                // wobbling. It starts where a fourth short note would and lasts 0.7 s, ending
                // exactly at the clip's 1.6 s.
                b.Add(Tone{.wave = W::Saw,
                           .from = NoteHz(64),
                           .to = NoteHz(62),
                           .seconds = 0.7f,
                           .gain = 0.35f,
                           .env = {0.02f, 0.3f, 0.2f},
                           .vibratoHz = 6,
                           .vibratoDepth = 0.02f},
                      0.9f);
                b.Finish(0.75f);
              }};
    case 4:  // logoApear: a shimmering rising sweep with sparkles
      return {
          0.9f, [](Buffer& b) {
            // Rises two octaves, from 400 to 1600 Hz; the 14 Hz tremolo makes the shimmer.
            b.Add(Tone{
                .from = 400, .to = 1600, .seconds = 0.7f, .gain = 0.3f, .env = Swell(0.2f, 0.3f), .tremoloHz = 14});
            // Runs exactly an octave above the first sweep at both ends and for the same time, so
            // the two are heard as one sound.
            b.Add(Tone{
                .wave = W::Triangle, .from = 800, .to = 3200, .seconds = 0.7f, .gain = 0.1f, .env = Swell(0.3f, 0.2f)});
            // Five bells climb in steps of 300 Hz from 2000 to 3200 Hz, starting at 0.3 to 0.7 s.
            // With a decay of 0.05 each lasts 0.2 s, so the last one ends exactly at 0.9 s, the
            // clip's length.
            for (int i = 0; i < 5; ++i)
              Bell(b, 2000.0f + 300.0f * static_cast<float>(i), 0.3f + 0.1f * static_cast<float>(i), 0.06f, 0.05f);
            b.Finish(0.7f);
          }};
    case 5:  // rewardAdd: a coin "ka-ching"
      return {
          0.5f, [](Buffer& b) {
            b.Add(Tone{.wave = W::Square, .from = NoteHz(83), .seconds = 0.07f, .gain = 0.25f, .env = Pluck(0.05f)});
            // Five semitones above the first note and starting the moment that one stops; its
            // longer decay makes the ring of the coin. It ends at 0.47 s of 0.5.
            b.Add(Tone{.wave = W::Square, .from = NoteHz(88), .seconds = 0.4f, .gain = 0.25f, .env = Pluck(0.15f)},
                  0.07f);
            b.Finish(0.65f);
          }};
    case 6:  // rewardAppear: a run of sparkling high notes
      return {0.7f, [](Buffer& b) {
                const int notes[] = {84, 88, 91, 96, 91, 96};
                // The bells start 0.08 s apart but each lasts 0.24 s, so up to three ring at once.
                // The last starts at 0.40 s and ends at 0.64 s, within the 0.7 s clip.
                for (int i = 0; i < 6; ++i) Bell(b, NoteHz(notes[i]), 0.08f * static_cast<float>(i), 0.15f, 0.06f);
                b.Finish(0.65f);
              }};
    case 7:  // kniefCut: a fast high swish
      return {0.22f, [](Buffer& b) {
                // The low-pass limit opens from 2000 to 12000 Hz during the burst, so the noise
                // brightens as it passes.
                b.Add(Noise{.seconds = 0.2f,
                            .gain = 0.6f,
                            .env = Swell(0.06f, 0.05f),
                            .lowpassFrom = 2000,
                            .lowpassTo = 12000,
                            .highpass = 1500,
                            .seed = 7});
                b.Finish(0.7f);
              }};
    case 8:  // ArrowShoot: a bow string twang and the arrow's whoosh
      return {0.4f, [](Buffer& b) {
                // The rapid 30 Hz vibrato is what turns a plain low note into the buzz of a
                // string.
                b.Add(Tone{.wave = W::Triangle,
                           .from = 180,
                           .to = 150,
                           .seconds = 0.3f,
                           .gain = 0.5f,
                           .env = Pluck(0.07f),
                           .vibratoHz = 30,
                           .vibratoDepth = 0.02f});
                // The whoosh starts 0.03 s after the string and its filter closes from 6000 to
                // 1500 Hz, so the arrow seems to fly away.
                b.Add(Noise{.seconds = 0.3f,
                            .gain = 0.35f,
                            .env = Swell(0.05f, 0.08f),
                            .lowpassFrom = 6000,
                            .lowpassTo = 1500,
                            .highpass = 800,
                            .seed = 8},
                      0.03f);
                b.Finish(0.75f);
              }};
    case 9:  // BalloonBlast: a sharp pop with a little thump
      return {0.25f, [](Buffer& b) {
                // No filter limits are set and the decay is only 18 ms: a short, full burst reads
                // as a pop, where a longer one would read as a hiss.
                b.Add(Noise{.seconds = 0.12f, .gain = 0.9f, .env = Pluck(0.018f), .seed = 9});
                b.Add(Tone{.from = 160, .to = 60, .seconds = 0.12f, .gain = 0.4f, .env = Pluck(0.03f)});
                b.Finish(0.9f);
              }};
    case 10:  // objCatching: a soft rising "boop"
      return {0.18f, [](Buffer& b) {
                b.Add(Tone{.from = 520, .to = 800, .seconds = 0.15f, .gain = 0.5f, .env = {0.005f, 0.04f, 0.04f}});
                b.Finish(0.65f);
              }};
    case 11:  // objDrop: a falling whistle
      return {0.55f, [](Buffer& b) {
                b.Add(Tone{.from = 1200, .to = 300, .seconds = 0.5f, .gain = 0.45f, .env = {0.01f, 0.3f, 0.1f}});
                b.Finish(0.65f);
              }};
    case 12:  // dropInWater: a bloop and a splash
      return {0.45f, [](Buffer& b) {
                // The quick rise from 300 to 1000 Hz is the bubble; the splash noise follows 0.05
                // s later and outlasts it.
                b.Add(Tone{.from = 300, .to = 1000, .seconds = 0.12f, .gain = 0.5f, .env = Pluck(0.05f)});
                b.Add(Noise{.seconds = 0.35f,
                            .gain = 0.25f,
                            .env = Swell(0.02f, 0.1f),
                            .lowpassFrom = 5000,
                            .lowpassTo = 1200,
                            .highpass = 400,
                            .seed = 12},
                      0.05f);
                b.Finish(0.7f);
              }};
    case 13:  // jump: a springy square sweep up
      return {0.26f, [](Buffer& b) {
                b.Add(Tone{.wave = W::Square,
                           .from = 300,
                           .to = 750,
                           .seconds = 0.24f,
                           .gain = 0.3f,
                           .env = {0.005f, 0.1f, 0.06f}});
                b.Finish(0.6f);
              }};
    case 14:  // walk: two soft footsteps
      return {0.4f, [](Buffer& b) {
                // Two steps 0.2 s apart, so the second ends at 0.28 s of 0.4. The seed changes
                // with i so that the second step is not an exact repeat of the first.
                for (int i = 0; i < 2; ++i)
                  b.Add(Noise{.seconds = 0.08f,
                              .gain = 0.8f,
                              .env = Pluck(0.02f),
                              .lowpassFrom = 700,
                              .seed = 14 + static_cast<std::uint32_t>(i)},
                        0.2f * static_cast<float>(i));
                b.Finish(0.6f);
              }};
    case 15:  // busDrive: an engine rumbling by
      return {1.5f, [](Buffer& b) {
                // Tone and noise share one length and one envelope, so they swell and fade as a
                // single engine. The 18 Hz tremolo gives the chugging.
                b.Add(Tone{.wave = W::Saw,
                           .from = 55,
                           .to = 70,
                           .seconds = 1.5f,
                           .gain = 0.5f,
                           .env = Swell(0.3f, 0.8f),
                           .tremoloHz = 18});
                b.Add(Noise{.seconds = 1.5f, .gain = 0.3f, .env = Swell(0.3f, 0.8f), .lowpassFrom = 400, .seed = 15});
                b.Finish(0.7f);
              }};
    case 16:  // gateOpen: a creaking hinge
      return {0.8f, [](Buffer& b) {
                // Vibrato at 23 Hz and tremolo at 31 Hz have no common divisor, so their combined
                // pattern repeats only once a second. The creak lasts 0.75 s and therefore stays
                // irregular throughout.
                b.Add(Tone{.wave = W::Saw,
                           .from = 140,
                           .to = 230,
                           .seconds = 0.75f,
                           .gain = 0.35f,
                           .env = {0.05f, 0.5f, 0.1f},
                           .vibratoHz = 23,
                           .vibratoDepth = 0.08f,
                           .tremoloHz = 31});
                b.Finish(0.6f);
              }};
    case 17:  // numberHide: a soft downward swoosh
      return {0.4f, [](Buffer& b) {
                b.Add(Noise{.seconds = 0.38f,
                            .gain = 0.6f,
                            .env = Swell(0.08f, 0.12f),
                            .lowpassFrom = 6000,
                            .lowpassTo = 500,
                            .seed = 17});
                // A faint tone falls along with the closing noise filter, which makes the downward
                // direction easier to hear.
                b.Add(Tone{.from = 900, .to = 400, .seconds = 0.3f, .gain = 0.15f, .env = Swell(0.05f, 0.1f)});
                b.Finish(0.6f);
              }};
    case 18:  // tapOnNumber: a light wooden tap
      return {0.09f, [](Buffer& b) {
                b.Add(Tone{.from = 820, .seconds = 0.08f, .gain = 0.6f, .env = Pluck(0.015f)});
                b.Add(Noise{.seconds = 0.01f, .gain = 0.3f, .env = Pluck(0.002f), .lowpassFrom = 5000, .seed = 18});
                b.Finish(0.65f);
              }};
    case 19:  // ballSound: a rubber ball bounce
      return {0.22f, [](Buffer& b) {
                b.Add(Tone{.from = 190, .to = 120, .seconds = 0.2f, .gain = 0.7f, .env = Pluck(0.05f)});
                // Starts and ends at twice the main tone's pitch (380 and 240 against 190 and 120
                // Hz), so it stays an octave above it during the fall, and it fades sooner.
                b.Add(Tone{.from = 380, .to = 240, .seconds = 0.1f, .gain = 0.15f, .env = Pluck(0.02f)});
                b.Finish(0.75f);
              }};
    case 20:  // characterExpression: a straining "hnngh!"
      return {0.45f, [](Buffer& b) {
                b.Add(Tone{.wave = W::Saw,
                           .from = 150,
                           .to = 120,
                           .seconds = 0.42f,
                           .gain = 0.4f,
                           .env = {0.03f, 0.2f, 0.08f},
                           .vibratoHz = 7,
                           .vibratoDepth = 0.03f});
                // Breath noise with the same length and envelope as the voice; different shapes
                // would make the two come apart.
                b.Add(Noise{.seconds = 0.42f,
                            .gain = 0.15f,
                            .env = {0.03f, 0.2f, 0.08f},
                            .lowpassFrom = 1800,
                            .highpass = 500,
                            .seed = 20});
                b.Finish(0.65f);
              }};
    case 21:  // dumbbellBar: a metallic clank
      return {0.7f, [](Buffer& b) {
                // The bell rings for four times its decay, 0.6 s, inside the 0.7 s clip. The noise
                // burst on the next line is the moment of contact.
                Bell(b, 420, 0, 0.4f, 0.15f);
                b.Add(Noise{.seconds = 0.04f, .gain = 0.4f, .env = Pluck(0.01f), .highpass = 2000, .seed = 21});
                b.Finish(0.75f);
              }};
    case 22:  // ballDrop: a little plunk
      return {0.2f, [](Buffer& b) {
                b.Add(Tone{
                    .wave = W::Triangle, .from = 420, .to = 210, .seconds = 0.18f, .gain = 0.6f, .env = Pluck(0.04f)});
                b.Finish(0.7f);
              }};
    case 23:  // ballWallCollide: a dull thud
      return {0.16f, [](Buffer& b) {
                b.Add(Tone{.from = 95, .to = 70, .seconds = 0.15f, .gain = 0.7f, .env = Pluck(0.035f)});
                b.Add(Noise{.seconds = 0.05f, .gain = 0.4f, .env = Pluck(0.01f), .lowpassFrom = 1200, .seed = 23});
                b.Finish(0.8f);
              }};
    case 24:  // selectColor: a bright two-tone chime
      return {0.35f, [](Buffer& b) {
                b.Add(Tone{.from = NoteHz(84), .seconds = 0.3f, .gain = 0.4f, .env = Pluck(0.08f)});
                // Seven semitones above the first tone and 0.03 s later: close enough to blend as
                // a chord, but late enough to sparkle.
                b.Add(Tone{.from = NoteHz(91), .seconds = 0.3f, .gain = 0.3f, .env = Pluck(0.08f)}, 0.03f);
                b.Finish(0.65f);
              }};
    case 25:  // hitToFox: a cartoon bonk
      return {0.28f, [](Buffer& b) {
                b.Add(Tone{
                    .wave = W::Square, .from = 320, .to = 140, .seconds = 0.25f, .gain = 0.35f, .env = Pluck(0.06f)});
                b.Add(Noise{.seconds = 0.03f, .gain = 0.4f, .env = Pluck(0.008f), .lowpassFrom = 3000, .seed = 25});
                b.Finish(0.75f);
              }};
    case 26:  // foxJump: a wobbly "boing"
      return {0.38f, [](Buffer& b) {
                // At 16 Hz the pitch wobbles between five and six times in 0.35 s while it climbs,
                // and that makes the spring.
                b.Add(Tone{.from = 250,
                           .to = 650,
                           .seconds = 0.35f,
                           .gain = 0.5f,
                           .env = {0.005f, 0.15f, 0.08f},
                           .vibratoHz = 16,
                           .vibratoDepth = 0.06f});
                b.Finish(0.7f);
              }};
    case 27:  // kniefThrow: a rising whoosh
      return {0.28f, [](Buffer& b) {
                // The attack takes nearly half of the 0.26 s and the filter opens from 800 to 7000
                // Hz, so this whoosh builds up more slowly than the swish of kniefCut.
                b.Add(Noise{.seconds = 0.26f,
                            .gain = 0.6f,
                            .env = Swell(0.12f, 0.05f),
                            .lowpassFrom = 800,
                            .lowpassTo = 7000,
                            .highpass = 300,
                            .seed = 27});
                b.Finish(0.65f);
              }};
    case 28:  // kniefHit: a thunk into wood
      return {0.22f, [](Buffer& b) {
                b.Add(Tone{.from = 210, .to = 170, .seconds = 0.2f, .gain = 0.5f, .env = Pluck(0.04f)});
                b.Add(Noise{.seconds = 0.06f, .gain = 0.6f, .env = Pluck(0.012f), .lowpassFrom = 2500, .seed = 28});
                b.Finish(0.8f);
              }};
    case 29:  // woodCracked: splintering cracks
      return {0.55f, [](Buffer& b) {
                // Uneven gaps of 0.04 to 0.09 s keep the cracks from sounding like a steady
                // rattle. The loop bound must match the number of entries.
                const float at[] = {0, 0.06f, 0.1f, 0.19f, 0.27f, 0.33f};
                // The first crack is twice as loud as the rest, and each has its own seed so that
                // none repeats another. The last ends at 0.38 s.
                for (int i = 0; i < 6; ++i)
                  b.Add(Noise{.seconds = 0.05f,
                              .gain = i == 0 ? 1.0f : 0.5f,
                              .env = Pluck(0.008f),
                              .lowpassFrom = 7000,
                              .highpass = 400,
                              .seed = 290 + static_cast<std::uint32_t>(i)},
                        at[i]);
                b.Add(Tone{.from = 130, .to = 90, .seconds = 0.25f, .gain = 0.3f, .env = Pluck(0.06f)});
                b.Finish(0.85f);
              }};
    case 30:  // objectDrop: something heavy landing
      return {0.32f, [](Buffer& b) {
                b.Add(Tone{.from = 200, .to = 55, .seconds = 0.3f, .gain = 0.6f, .env = Pluck(0.07f)});
                b.Add(Noise{.seconds = 0.1f, .gain = 0.3f, .env = Pluck(0.02f), .lowpassFrom = 900, .seed = 30});
                b.Finish(0.8f);
              }};
    case 31:  // objectCollide: a hollow knock
      return {0.13f, [](Buffer& b) {
                b.Add(Tone{.from = 500, .seconds = 0.12f, .gain = 0.5f, .env = Pluck(0.025f)});
                // 1310 Hz is 2.62 times the main tone, not a whole multiple, so the knock sounds
                // hollow instead of musical.
                b.Add(Tone{.from = 1310, .seconds = 0.06f, .gain = 0.2f, .env = Pluck(0.01f)});
                b.Finish(0.7f);
              }};
    case 32:  // lineDraw: a rising scribble
      return {0.32f, [](Buffer& b) {
                // The 25 Hz tremolo breaks the rising tone into strokes, about seven in 0.3 s.
                b.Add(Tone{.wave = W::Square,
                           .from = 600,
                           .to = 950,
                           .seconds = 0.3f,
                           .gain = 0.25f,
                           .env = {0.01f, 0.18f, 0.05f},
                           .tremoloHz = 25});
                b.Finish(0.55f);
              }};
    case 33:  // cardMatch: a happy rising two-note chime
      return {0.5f, [](Buffer& b) {
                Bell(b, NoteHz(84), 0, 0.35f, 0.1f);
                // Seven semitones higher, and it enters while the first bell is still ringing, so
                // the pair sounds like one rising chime.
                Bell(b, NoteHz(91), 0.12f, 0.35f, 0.12f);
                b.Finish(0.7f);
              }};
    case 34:  // cardShuffle: a riffle of card flicks
      return {0.6f, [](Buffer& b) {
                // Flicks last 0.025 s and start every 0.045 s, leaving 0.02 s of silence between
                // them so they stay separate. The twelfth starts at 0.495 s and ends at 0.52 s.
                for (int i = 0; i < 12; ++i)
                  b.Add(Noise{.seconds = 0.025f,
                              .gain = 0.6f,
                              .env = Pluck(0.006f),
                              .lowpassFrom = 9000,
                              .highpass = 2500,
                              .seed = 340 + static_cast<std::uint32_t>(i)},
                        0.045f * static_cast<float>(i));
                b.Finish(0.6f);
              }};
    case 35:  // cardClick: one card flipped
      return {0.07f, [](Buffer& b) {
                b.Add(Noise{.seconds = 0.04f,
                            .gain = 0.7f,
                            .env = Pluck(0.008f),
                            .lowpassFrom = 8000,
                            .highpass = 1800,
                            .seed = 35});
                b.Add(Tone{.from = 1600, .seconds = 0.03f, .gain = 0.2f, .env = Pluck(0.006f)});
                b.Finish(0.6f);
              }};
    case 36:  // hammerNail: a ringing metal strike
      return {0.45f, [](Buffer& b) {
                b.Add(Noise{.seconds = 0.03f, .gain = 0.8f, .env = Pluck(0.006f), .highpass = 1500, .seed = 36});
                b.Add(Tone{.from = 2100, .seconds = 0.4f, .gain = 0.25f, .env = Pluck(0.08f)});
                // About 1.63 times the tone before it, which gives a metallic clash; it also fades
                // faster, leaving the lower ring last.
                b.Add(Tone{.from = 3420, .seconds = 0.3f, .gain = 0.15f, .env = Pluck(0.05f)});
                b.Finish(0.8f);
              }};
    case 37:  // ballHideInCup: a hollow "tok" as the cup comes down, the ball rattling inside
      return {0.32f, [](Buffer& b) {
                b.Add(Tone{.from = 330, .seconds = 0.2f, .gain = 0.5f, .env = Pluck(0.04f)});
                b.Add(Tone{.from = 660, .seconds = 0.12f, .gain = 0.2f, .env = Pluck(0.02f)});
                // Three light taps at 0.12, 0.18 and 0.24 s, after the knock has mostly faded. The
                // last one ends at 0.27 s of 0.32.
                for (int i = 0; i < 3; ++i)
                  b.Add(Tone{.from = 1500, .seconds = 0.03f, .gain = 0.12f, .env = Pluck(0.006f)},
                        0.12f + 0.06f * static_cast<float>(i));
                b.Finish(0.7f);
              }};
    case 38:  // cupOpen: lifting the cup, a little "pop"
      return {0.28f, [](Buffer& b) {
                b.Add(Tone{.from = 200, .to = 520, .seconds = 0.12f, .gain = 0.5f, .env = Pluck(0.04f)});
                b.Add(
                    Noise{.seconds = 0.2f, .gain = 0.15f, .env = Swell(0.03f, 0.05f), .lowpassFrom = 3000, .seed = 38},
                    0.03f);
                b.Finish(0.7f);
              }};
    case 39:  // CupSwap: cups sliding on the table
      return {0.32f, [](Buffer& b) {
                b.Add(Noise{.seconds = 0.3f,
                            .gain = 0.6f,
                            .env = Swell(0.1f, 0.08f),
                            .lowpassFrom = 1500,
                            .lowpassTo = 2500,
                            .highpass = 300,
                            .seed = 39});
                b.Finish(0.55f);
              }};
    default:
      return {0, [](Buffer&) {}};
  }
}

}  // namespace

// Builds the recipe but never calls its fill function, so it is cheap enough to run for every
// effect at start-up. The length must come from the recipe, since RenderEffect sizes its buffer
// from the same number.
int EffectFrames(int index) { return Buffer::FramesFor(Recipe(index).seconds); }

// An index outside 0 to 39 is not an error here: it gets the default recipe, a buffer of zero
// seconds and a fill function that does nothing.
std::vector<float> RenderEffect(int index) {
  EffectRecipe recipe = Recipe(index);
  Buffer b(recipe.seconds);
  recipe.fill(b);
  // The buffer is about to be destroyed, so its samples can be given up. Without std::move they
  // would be copied, because the result of a call, unlike a plain local variable, is not moved on
  // return by itself.
  return std::move(b.samples());
}

}  // namespace mh::content::sounds
