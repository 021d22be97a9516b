/*
 * Runs the simulator as a child process and judges it from outside, by its exit status, its trace
 * and the sound file it writes. Sim builds the usual command line with a data folder and sends the
 * trace to standard output, RunCommand captures that text, and Lines splits it where the order of
 * records matters. The tests compare whole traces for equality or search them for records. Stored
 * progress lives in the data folder, so runs that are compared with each other each get their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"
#include "support/ClosedServer.h"
#include "support/TempDir.h"

namespace {
// Returns what the command prints on standard output. If the pipe cannot be opened, the text is
// empty and status keeps the caller's value, which is why some callers start it at -1.
std::string RunCommand(const std::string& cmd, int* status = nullptr) {
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  // The output is read to its end before pclose waits for the child; waiting first could hang on a
  // full pipe. A child ended by a signal has no exit code and is reported as -1.
  int rc = pclose(pipe);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// The arguments go through the shell unquoted, so a caller must quote values with spaces or signs
// itself. Standard error is dropped to keep messages out of the trace.
std::string Sim(const std::string& args, const mhtest::TempDir& dir, int* status = nullptr) {
  return RunCommand(std::string(MINIHUB_SIM_PATH) + " --config-server " + mhtest::ClosedServerBase() +
                        " --trace - --data-dir " + dir.path().string() + " " + args + " 2>/dev/null",
                    status);
}

// A final newline adds no empty entry: "a\nb\n" and "a\nb" both give two lines. The check that the
// panel is the last record depends on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}
}  // namespace

TEST(Simulator, SameSeedGivesTheSameTraceByteForByte) {
  mhtest::TempDir a, b;
  // Seeds whose random draw is a game its bot finishes within the minute (the draw moves as
  // the catalogue grows).
  std::string args = "--seed 2 --random --bot --auto-continue --max-seconds 60";
  std::string first = Sim(args, a);
  std::string second = Sim(args, b);
  // Two failed runs would both give empty text and compare equal, so emptiness is ruled out first.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.rfind("{\"t\":", 0), 0u);
  EXPECT_NE(first.find("\"kind\":\"result\""), std::string::npos) << "the bots played";
}

TEST(Simulator, RandomChallengeReachesAPanelWithEveryRecordInOrder) {
  mhtest::TempDir dir;
  int status = -1;
  // A seed whose draw is a game that ends (not an endless one); the draw moves as the
  // catalogue grows.
  auto lines = Lines(Sim("--seed 9 --random --bot --until panel", dir, &status));
  EXPECT_EQ(status, 0);
  // Gives the index of the first line holding the text, or -1 if there is none.
  auto first = [&](const std::string& needle) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(needle) != std::string::npos) return static_cast<long>(i);
    return -1L;
  };
  long hub = first(R"("kind":"scene","name":"MainMenu")");
  long interstitial = first(R"("call":"ShowInterstitial")");
  long start = first(R"("kind":"analytics","name":"game_)");
  long result = first(R"("kind":"result")");
  long pref = -1;
  // The search starts at the result because a preference stored earlier in the run would say
  // nothing about the win.
  for (std::size_t i = result < 0 ? 0 : static_cast<std::size_t>(result); i < lines.size(); ++i)
    if (lines[i].find(R"("kind":"pref")") != std::string::npos) {
      pref = static_cast<long>(i);
      break;
    }
  long panel = first(R"("kind":"panel")");
  // Only the first index needs its own check: a missing later record is -1 and fails the
  // comparison with the one before it.
  ASSERT_GE(hub, 0);
  EXPECT_LT(hub, interstitial);
  EXPECT_LT(interstitial, start);
  EXPECT_LT(start, result);
  EXPECT_LT(result, panel);
  // A win stores the next level before its panel opens; a loss stores nothing.
  ASSERT_GE(result, 0);
  if (lines[static_cast<std::size_t>(result)].find(R"("outcome":"win")") != std::string::npos) {
    EXPECT_LT(result, pref);
    EXPECT_LT(pref, panel);
  }
  EXPECT_EQ(panel, static_cast<long>(lines.size()) - 1) << "--until panel stops there";
}

TEST(Simulator, BadOptionsAreRefused) {
  mhtest::TempDir dir;
  int status = 0;
  Sim("--play NoSuchGame", dir, &status);
  EXPECT_EQ(status, 2);
  Sim("--until sometime", dir, &status);
  EXPECT_EQ(status, 2);
  Sim("--ads 'admob:fill=2'", dir, &status);
  EXPECT_EQ(status, 2);
  // Status 3 means a valid run that missed its goal, kept apart from 2 for options that are
  // refused.
  Sim("--until win --max-seconds 3", dir, &status);
  EXPECT_EQ(status, 3) << "the goal is not reached in time";
}

TEST(Simulator, OptionErrorsSayWhatIsValid) {
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"--seed -5", "--seed: wants a whole number of zero or more, got '-5'"},
      {"--frames -3", "--frames: wants a whole number of zero or more, got '-3'"},
      {"--fps -1", "--fps: must be above 0, got -1"},
      {"--play NoSuchGame", "--play: NoSuchGame is not a game; the playable games are: SwapCup, "},
      {"--play CarRace", "--play: CarRace has no game yet; the playable games are: "},
  };
  for (const Case& c : cases) {
    int status = 0;
    // Standard error is merged in here because the message itself is under test.
    std::string out = RunCommand(std::string(MINIHUB_SIM_PATH) + " " + c.args + " 2>&1", &status);
    EXPECT_NE(status, 0) << c.args;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
    EXPECT_LT(out.size(), 600u) << "short and readable: " << out;
  }
  std::string help = RunCommand(std::string(MINIHUB_SIM_PATH) + " --help");
  EXPECT_NE(help.find("the playable games are:"), std::string::npos);
  EXPECT_NE(help.find("KniefHit"), std::string::npos);
  EXPECT_EQ(help.find("CarRace"), std::string::npos) << "a type without a game is not offered";
}

TEST(Simulator, WritesTheMixToAWavFileOnRequest) {
  mhtest::TempDir dir;
  std::string wav = dir.File("mix.wav");
  int status = -1;
  Sim("--frames 120 --fps 50 --audio-out " + wav, dir, &status);  // 2.4 s
  EXPECT_EQ(status, 0);
  std::string why;
  auto mix = mh::ReadWav(wav, &why);
  ASSERT_TRUE(mix) << why;
  EXPECT_EQ(mix->channels, 2);
  EXPECT_EQ(mix->sampleRate, 48000);
  EXPECT_FALSE(mix->truncated);
  // At 48000 Hz and 50 frames a second each frame carries 960 sample frames, so 120 frames make
  // 115200. One frame of slack is allowed.
  EXPECT_NEAR(mix->frames(), 120 * 960, 960) << "the whole run, not a part of it";
  // The splash music plays from the start: both halves of the mix carry sound.
  const std::size_t half = mix->samples.size() / 2;
  for (std::size_t from : {std::size_t{0}, half}) {
    double energy = 0;
    // The root mean square over each half is used, so a mix that falls silent midway fails even if
    // its start is loud.
    for (std::size_t i = from; i < from + half; ++i) energy += mix->samples[i] * mix->samples[i];
    EXPECT_GT(std::sqrt(energy / static_cast<double>(half)), 1e-3) << "silent from sample " << from;
  }

  Sim("--frames 10 --audio-out " + dir.File("no-such-folder/mix.wav"), dir, &status);
  EXPECT_EQ(status, 2) << "an unwritable output is refused";
}

TEST(Simulator, TheFrameRateChangesNothingThatAScriptPlays) {
  // A knife hit level played by taps, from a card pressed at a fixed time: results, stored
  // progress and every other record fall on the same logic steps at every frame rate.
  mhtest::TempDir scriptDir;
  // The script sits outside the data folders because all four runs share it while each starts with
  // fresh progress.
  const std::string script = (scriptDir.path() / "taps.jsonl").string();
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "{\"at\":12,\"press\":\"Card_KniefHit\"}\n");
    // Taps run from 15.00 to 41.55 seconds, after the card press at 12 and within the 50 second
    // limit.
    for (int i = 0; i < 60; ++i) std::fprintf(f, "{\"at\":%.2f,\"tap\":[540,700]}\n", 15 + 0.45 * i);
    // Closing flushes the buffer, so the simulator finds the complete script.
    std::fclose(f);
  }
  std::string first;
  // The first rate provides the reference trace. 144 is not a multiple of 60, so its frames do not
  // line up evenly with those of the reference.
  for (const char* fps : {"60", "30", "120", "144"}) {
    mhtest::TempDir dir;
    int status = -1;
    std::string trace =
        Sim("--seed 4 --fps " + std::string(fps) + " --max-seconds 50 --script " + script, dir, &status);
    EXPECT_EQ(status, 0) << fps;
    // Without a result in the trace, equal traces could merely mean that no level was played to
    // its end.
    ASSERT_NE(trace.find("\"kind\":\"result\""), std::string::npos) << fps;
    if (first.empty())
      first = trace;
    else
      EXPECT_EQ(trace, first) << fps << " fps";
  }
}

TEST(Simulator, PlayTakesTheGamesNameOrTheTitleOnItsCard) {
  struct Case {
    const char* what;
    const char* name;
    const char* started;
  };
  // The inner single quotes are for the shell. The start event follows the type, not the title:
  // "drop CHALLENGE" must start matchchallenge.
  const Case cases[] = {
      {"the type name", "KniefHit", "game_kniefhit_start"},
      {"the card's title", "'Knife Hit'", "game_kniefhit_start"},
      {"case and spaces ignored", "'drop  CHALLENGE'", "game_matchchallenge_start"},
      {"a title with a sign", "'hammer & nail'", "game_nailhammer_start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mhtest::TempDir dir;
    int status = 0;
    std::string trace = Sim(std::string("--play ") + c.name + " --max-seconds 12", dir, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(trace.find(c.started), std::string::npos);
  }
}
