#pragma once
// The web console's files (HTML, CSS, JavaScript), built into the program and served under
// /console/ by `serve --console`. Every answer carries a strict Content-Security-Policy: only the
// server's own script and style files, no inline script, no frames, nothing from elsewhere.
#include <string_view>

#include "ConfigRequestHandler.h"

namespace mh::config_server {

ServerResponse ConsoleAsset(std::string_view path);

}  // namespace mh::config_server
