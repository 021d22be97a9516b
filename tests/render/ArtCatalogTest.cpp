#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/render/ArtCatalog.h"
#include "support/TempDir.h"

namespace {

TEST(ArtCatalogTest, ReadsTheRootElementsWidthAndHeight) {
  struct Case {
    const char* text;
    bool ok;
    float width, height;
  };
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
