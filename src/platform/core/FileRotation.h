#pragma once
// Keeping a bounded history of a file: the current one and `keep` older ones (path.1 the newest).
#include <string>

namespace mh {

// Moves path to path.1, path.1 to path.2, ... and drops what would go past path.<keep>. Files
// that are missing are skipped. False (with an error line) when a move fails.
bool RotateFiles(const std::string& path, int keep);

}  // namespace mh
