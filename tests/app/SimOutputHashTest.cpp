// The simulator's trace and mixed sound for fixed runs, held to stored hashes: engine work
// (mixing, transforms, the frame loop) must not change a bit of either.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ClosedServer.h"
#include "support/TempDir.h"

namespace {

// FNV-1a, 64 bits, of a file's bytes, in hex.
std::string HashOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::uint64_t h = 14695981039346656037ull;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    h ^= static_cast<unsigned char>(*it);
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return in || in.eof() ? text : "unreadable";
}

struct Case {
  const char* args;
  const char* trace;  // hash of the trace
  const char* wav;    // hash of the --audio-out file
};

// Game logic changes (a bot, a level, a sound) move these on purpose: then take the new
// hashes the failure prints, after checking that the change is what moved them.
const Case kCases[] = {
    {"--seed 3 --play KniefHit --bot --auto-continue --max-seconds 30", "ce659875fc0371ef", "395e449bd4fb1d7a"},
    {"--seed 4 --play ChickenJump --voice --bot --auto-continue --max-seconds 45", "597593339b0cab6d",
     "a4db9063fd126966"},
};

TEST(SimOutputHash, TraceAndMixedSoundAreUnchangedWithAndWithoutASoundFile) {
  for (const Case& c : kCases) {
    mhtest::TempDir dir;
    auto run = [&](const std::string& name, bool wav) {
      std::string cmd = std::string(MINIHUB_SIM_PATH) + " --config-server " + mhtest::ClosedServerBase() +
                        " --quiet --data-dir " + dir.File(name) + " --trace " + dir.File(name + ".jsonl") + " " +
                        c.args + (wav ? " --audio-out " + dir.File(name + ".wav") : "") + " >/dev/null 2>&1";
      EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    };
    run("heard", true);
    run("unheard", false);  // nobody hears the mix: the same trace
    const std::string trace = HashOf(dir.File("heard.jsonl")), wav = HashOf(dir.File("heard.wav"));
    EXPECT_EQ(HashOf(dir.File("unheard.jsonl")), trace) << c.args;
    EXPECT_TRUE(trace == c.trace && wav == c.wav)
        << "minihub-sim " << c.args << "\n  gives trace " << trace << " and sound " << wav << ",\n  stored " << c.trace
        << " and " << c.wav
        << ".\nAn engine change must not move these. When a change of game behaviour moved them on purpose,\n"
           "put the new hashes above (in kCases) in place of the stored ones.";
  }
}

}  // namespace
