#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/ArtCatalog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(ArtLookup, TheInstallPrefixComesFirstThenTheVariableThenTheSourceTree) {
  mhtest::TempDir own;
  ScopedEnv env("MINIHUB_ART_DIR", own.path().string());
  const auto dirs = mh::ArtCatalog::ArtDirCandidates();
  ASSERT_GE(dirs.size(), 3u);
  const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(fs::path(dirs[0]), (exeDir / ".." / "share" / "minihub" / "art").lexically_normal());
  EXPECT_EQ(dirs[1], own.path().string());
  EXPECT_EQ(fs::path(dirs.back()), fs::path(MINIHUB_SOURCE_DIR) / "assets" / "art");

  // An empty folder is passed over; one with pictures is taken before the source tree.
  EXPECT_NE(mh::ArtCatalog::FindArtDir(), own.path().string());
  std::ofstream(own.File("dot.svg")) << "<svg width=\"4\" height=\"4\"/>";
  EXPECT_EQ(mh::ArtCatalog::FindArtDir(), own.path().string());
}

}  // namespace
