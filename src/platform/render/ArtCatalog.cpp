/*
 * Keeps one process-wide table from picture names to pixel sizes, read from the heads of the SVG
 * files in one folder. LocateArtDir finds such a folder among several candidates; Install takes a
 * folder, refills the table and hands Lookup to the UI. From then on Size answers from the table,
 * and PathOf builds file paths under the same folder. Before Install the folder is an empty string
 * and only emoji have a size.
 */
#include "platform/render/ArtCatalog.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "build_settings.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace mh {

namespace fs = std::filesystem;

namespace {
struct CatalogState {
  std::string dir;
  std::map<std::string, Vec2> sizes;
};
// Built on first use, so it is ready even for a call made during static initialisation.
CatalogState& State() {
  static CatalogState s;
  return s;
}

bool Lookup(const std::string& name, Vec2* size) { return ArtCatalog::Size(name, size); }

bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The first ` name = "digits-and-dots[px]"` of the tag (spaces around '=' allowed). Parsed
// by hand: a regular expression built per call cost most of the start-up.
bool Attribute(const std::string& tag, const char* name, float* out) {
  const std::size_t len = std::strlen(name);
  // The search starts at 1 so that tag[at - 1] exists. The character before must be a space, which
  // keeps stroke-width="2" from passing as width.
  for (std::size_t at = tag.find(name, 1); at != std::string::npos; at = tag.find(name, at + 1)) {
    if (!Space(tag[at - 1])) continue;
    std::size_t i = at + len;
    while (i < tag.size() && Space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && Space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '"') continue;
    const std::size_t digits = ++i;
    while (i < tag.size() && (std::isdigit(static_cast<unsigned char>(tag[i])) || tag[i] == '.')) ++i;
    if (i == digits) continue;
    const std::size_t end = i;
    // After the digits only px and the closing quote may follow: "120px" gives 120, while "100%"
    // is passed over and the search goes on.
    if (tag.compare(i, 2, "px") == 0) i += 2;
    if (i >= tag.size() || tag[i] != '"') continue;
    *out = std::strtof(tag.substr(digits, end - digits).c_str(), nullptr);
    return *out > 0;
  }
  return false;
}
}  // namespace

bool ArtCatalog::ReadSvgSize(const std::string& path, Vec2* size) {
  std::ifstream in(path);
  if (!in) return false;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than 4096 bytes ends the read early, and gcount tells how much of the buffer is
  // real.
  head.resize(static_cast<std::size_t>(in.gcount()));
  auto start = head.find("<svg");
  if (start == std::string::npos) return false;
  auto end = head.find('>', start);
  std::string tag = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return Attribute(tag, "width", &size->x) && Attribute(tag, "height", &size->y);
}

bool ArtCatalog::Install(const std::string& artDir) {
  auto& s = State();
  s.dir = artDir;
  // Cleared before the folder is opened, so a failed Install leaves no sizes of an earlier folder
  // behind.
  s.sizes.clear();
  SetSpriteSizeLookup(&Lookup);
  std::error_code ec;
  fs::directory_iterator it(artDir, ec);
  if (ec) {
    Log::Error("Art folder not found: " + artDir);
    return false;
  }
  for (const auto& entry : it) {
    if (entry.path().extension() != ".svg") continue;
    Vec2 sz;
    if (ReadSvgSize(entry.path().string(), &sz))
      s.sizes[entry.path().stem().string()] = sz;
    else
      Log::Error("Art file without a size: " + entry.path().string());
  }
  return true;
}

const std::string& ArtCatalog::artDir() { return State().dir; }

bool ArtCatalog::Size(const std::string& name, Vec2* size) {
  if (IsEmoji(name)) {
    *size = {kEmojiSize, kEmojiSize};
    return true;
  }
  auto& m = State().sizes;
  auto it = m.find(name);
  if (it == m.end()) return false;
  *size = it->second;
  return true;
}

std::string ArtCatalog::PathOf(const std::string& name) {
  if (IsEmoji(name) || name.empty()) return {};
  return (fs::path(State().dir) / (name + ".svg")).string();
}

std::vector<std::string> ArtCatalog::ArtDirCandidates() {
  std::vector<std::string> dirs;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) dirs.push_back((exe.parent_path() / build::kDataFromBin / "art").lexically_normal().string());
  if (const char* env = std::getenv("MINIHUB_ART_DIR"); env && *env) dirs.push_back(env);
  if (!ec)
    for (fs::path p = exe.parent_path(); !p.empty(); p = p.parent_path()) {
      if (fs::is_directory(p / "assets" / "art", ec)) {
        dirs.push_back((p / "assets" / "art").string());
        break;
      }
      // The parent of the root is the root itself, so without this stop the loop would not end.
      if (p == p.root_path()) break;
    }
  dirs.push_back(build::kSourceArtDir);
  return dirs;
}

std::string ArtCatalog::FindArtDir() {
  for (const auto& dir : ArtDirCandidates()) {
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an end iterator, and the search moves
    // on to the next candidate instead of throwing.
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.path().extension() == ".svg") return dir;
  }
  return {};
}

bool ArtCatalog::LocateArtDir(std::string* dir, std::string* error) {
  *dir = FindArtDir();
  if (!dir->empty()) return true;
  std::string tried;
  for (const auto& d : ArtDirCandidates()) tried += (tried.empty() ? "" : ", ") + d;
  *error = "no art found (looked in " + tried + "; MINIHUB_ART_DIR names another folder)";
  return false;
}

}  // namespace mh
