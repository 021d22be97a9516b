/*
 * Shifts a file's numbered copies up by one through renames; the first failure stops it, and the
 * moves already made stay.
 */
#include "platform/core/FileRotation.h"

#include <filesystem>

#include "platform/core/Log.h"

namespace mh {

namespace fs = std::filesystem;

bool RotateFiles(const std::string& path, int keep) {
  auto numbered = [&](int n) { return n == 0 ? fs::path(path) : fs::path(path + "." + std::to_string(n)); };
  std::error_code ec;
  // With nothing to keep, the file itself is deleted; a missing one still counts as success.
  if (keep < 1) {
    fs::remove(path, ec);
    return !ec;
  }
  fs::remove(numbered(keep), ec);
  // Highest number first, so that each target name is free: with keep 2, path.2 is removed, path.1
  // becomes path.2, then path becomes path.1.
  for (int n = keep - 1; n >= 0; --n) {
    if (!fs::exists(numbered(n), ec)) continue;
    fs::rename(numbered(n), numbered(n + 1), ec);
    if (ec) {
      Log::Error("Cannot rotate " + numbered(n).string() + ": " + ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace mh
