#pragma once
// The names and own sizes of the game's pictures, without drawing anything: the SVG files
// of the art folder (by file stem, sized by their width and height attributes) and colour
// emoji ("emoji:" followed by the character, 128 x 128). Installing the catalogue feeds
// the UI's sprite-size lookup, so layouts are the same with and without a window.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mh {

class ArtCatalog {
 public:
  static constexpr float kEmojiSize = 128;

  // Reads the folder's SVG sizes and installs the sprite-size lookup. False (with an
  // error line) when the folder cannot be read.
  static bool Install(const std::string& artDir);
  static const std::string& artDir();
  static bool Size(const std::string& name, Vec2* size);
  static bool IsEmoji(const std::string& name) { return name.rfind("emoji:", 0) == 0; }
  // The file a name stands for (empty for emoji).
  static std::string PathOf(const std::string& name);
  // Where the art is looked for, in order: the install prefix's data folder (found from the
  // running program's folder), $MINIHUB_ART_DIR, the first "assets/art" folder from the
  // program's folder upwards, then the source tree the program was built from.
  static std::vector<std::string> ArtDirCandidates();
  // The first candidate that holds SVG files; empty when none does.
  static std::string FindArtDir();
  // FindArtDir(), or false with a message naming every folder that was tried.
  static bool LocateArtDir(std::string* dir, std::string* error);
  // Width and height of an SVG document's root element, in pixels.
  static bool ReadSvgSize(const std::string& path, Vec2* size);
};

}  // namespace mh
