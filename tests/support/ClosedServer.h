#pragma once
// A configuration server address where nothing listens. Every test that starts the app names
// one, so the fetch fails at once, the app's built-in configuration runs, and a live server on
// the machine cannot change what the test sees.
#include <string>

#include "config_server/StubHttpPeer.h"

namespace mhtest {

inline std::string ClosedServerBase() { return "http://127.0.0.1:" + std::to_string(StubHttpPeer::ClosedPort()) + "/"; }

}  // namespace mhtest
