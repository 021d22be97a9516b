/*
 * Pins down which folder the art catalog chooses and which SVG headers yield a size. The tests
 * write real files into temporary folders. The folder test also changes the process-wide
 * environment, which ScopedEnv puts back at the end of the scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/ArtCatalog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer getenv returned; had_ tells an unset
    // variable from an empty one.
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
  // The ".." is folded as text, so the folder need not exist: /b/bin/test gives
  // /b/share/minihub/art.
  const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(fs::path(dirs[0]), (exeDir / ".." / "share" / "minihub" / "art").lexically_normal());
  EXPECT_EQ(dirs[1], own.path().string());
  EXPECT_EQ(fs::path(dirs.back()), fs::path(MINIHUB_SOURCE_DIR) / "assets" / "art");

  // An empty folder is passed over; one with pictures is taken before the source tree.
  EXPECT_NE(mh::ArtCatalog::FindArtDir(), own.path().string());
  std::ofstream(own.File("dot.svg")) << "<svg width=\"4\" height=\"4\"/>";
  EXPECT_EQ(mh::ArtCatalog::FindArtDir(), own.path().string());
}

TEST(ArtCatalogTest, ReadsTheRootElementsWidthAndHeight) {
  struct Case {
    const char* text;
    bool ok;
    float width, height;
  };
  // Plain numbers and px pass; a missing, zero, percentage or single-quoted size fails, as does a
  // root other than svg.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="64.5">)", true, 120, 64.5f},
      {R"(<?xml version="1.0"?><svg width = "10px"
           height="20px" viewBox="0 0 1 1">)",
       true, 10, 20},
      {R"(<svg stroke-width="3" width="8" height="9">)", true, 8, 9},  // not the stroke's width
      {R"(<svg width="8">)", false, 0, 0},
      {R"(<svg width="0" height="5">)", false, 0, 0},
      {R"(<svg width="50%" height="5">)", false, 0, 0},
      {R"(<svg width='8' height='9'>)", false, 0, 0},
      {R"(<path width="8" height="9"/>)", false, 0, 0},
  };
  mhtest::TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.File("art.svg");
    // Opening truncates the previous row's text, and the temporary stream closes here, before the
    // file is read.
    std::ofstream(path) << c.text << "</svg>\n";
    mh::Vec2 size{};
    EXPECT_EQ(mh::ArtCatalog::ReadSvgSize(path, &size), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(size.x, c.width) << c.text;
      EXPECT_FLOAT_EQ(size.y, c.height) << c.text;
    }
  }
}

}  // namespace
