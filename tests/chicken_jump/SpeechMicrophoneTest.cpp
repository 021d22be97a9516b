// A synthesised voice played as the microphone (the --mic-file path): speech walks the
// chicken forward and its loud syllables make it jump.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "chicken_jump/ChickenJumpFixture.h"
#include "platform/audio/WavFileMicrophone.h"
#include "voice/MicInput.h"

namespace mhtest {
namespace {

using SpeechMicrophone = ChickenJumpFixture;

TEST_F(SpeechMicrophone, ASpokenSentenceWalksAndJumpsTheChicken) {
  const std::string wav = dir.File("speech.wav");
  const std::string cmd = "espeak-ng -w " + wav +
                          " \"Hello little chicken. Walk walk walk. JUMP! Walk on, and JUMP again!\" > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "espeak-ng is not installed (./scripts/setup installs it)";
  mh::Microphone::SetBackend(mh::MakeMicrophoneBackend(wav));
  PlayLevel(1, true);
  EXPECT_EQ(level().GetComponentInChildren<mh::MicInput>()->microphone, "WAV file speech.wav");
  const mh::Vec3 start = position();
  float highest = start.y;
  for (int i = 0; i < 6 * 50 && !chicken().isDead; ++i) {
    sim.Step();
    highest = std::max(highest, position().y);
  }
  EXPECT_GT(position().x - start.x, 1.0f) << "the voice walked it forward";
  EXPECT_GT(highest - start.y, 0.3f) << "a loud syllable made it jump";
}

}  // namespace
}  // namespace mhtest
