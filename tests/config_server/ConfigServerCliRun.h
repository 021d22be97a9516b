#pragma once
// Runs the minihub-config-server command line in this process, as a separate `put` or
// `rollback` process would (with a store connection of its own).
#include <sstream>
#include <string>
#include <vector>

#include "ConfigServerCli.h"

namespace mhtest {

inline int ConfigServerCli(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
  args.insert(args.begin(), "minihub-config-server");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream o, e;
  const int rc = mh::config_server::RunConfigServerCli(static_cast<int>(argv.size()), argv.data(), o, e);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return rc;
}

}  // namespace mhtest
