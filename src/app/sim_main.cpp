// minihub-sim: the app, headless and deterministic.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "platform/backend/sim/SimBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/prefs/PlayerPrefs.h"

int main(int argc, char** argv) {
  CLI::App app{"minihub-sim: runs Minihub headless, with a fixed frame step and a seeded generator"};
  std::uint64_t seed = 1;
  long long frames = 600;
  double fps = 60;
  std::string tracePath;
  std::string dataDir;
  app.add_option("--seed", seed, "Seed of the engine's random generator")->capture_default_str();
  app.add_option("--frames", frames, "Number of frames to run")->capture_default_str()->check(CLI::NonNegativeNumber);
  app.add_option("--fps", fps, "Frames per simulated second")->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--trace", tracePath, "Write the JSON-lines trace to FILE (- for stdout)");
  app.add_option("--data-dir", dataDir, "The player's data folder (default: $XDG_DATA_HOME/minihub)");
  CLI11_PARSE(app, argc, argv);

  std::fprintf(stderr, "minihub-sim: seed %llu\n", static_cast<unsigned long long>(seed));
  if (!tracePath.empty() && !mh::Trace::Open(tracePath)) return 2;
  if (dataDir.empty()) dataDir = mh::DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  mh::PlayerPrefs::SetStore(mh::SqlitePrefs::Open(mh::PrefsPath(dataDir)));

  {
    mh::World world(mh::WorldOptions{seed});
    mh::SimBackend sim(world, fps);
    mh::Log::Info("minihub-sim started with seed " + std::to_string(seed));
    sim.Run(frames);
    mh::Log::Info("minihub-sim stopped after " + std::to_string(world.frameCount()) + " frames");
  }
  mh::Trace::Close();
  return 0;
}
