#pragma once
// The minihub-config-server command line: serve, put, get, history, rollback.
#include <ostream>

namespace mh::config_server {

// Returns the process exit code. `serve` runs until SIGINT or SIGTERM.
int RunConfigServerCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace mh::config_server
