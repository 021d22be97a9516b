#pragma once
// The operators' HTTP API under /api/config/, behind a push token; the web console uses nothing
// else. Answers are JSON. A document the game could not read is refused with 422 and
// {"error": "...", "path": "/json/pointer"}.
//   POST validate  data                       -> {"warnings": [...]}
//   POST publish   b_id platform data rollout -> {"version": N, "warnings": [...]}
//   POST promote   b_id platform              -> {"version": N}
//   POST rollback  b_id platform [to]         -> {"version": N}
//   GET  apps                                 -> [{"b_id", "platform", "version", "rollout"}]
//   GET  history   b_id platform              -> [{"version", "time", "bytes", "sha256", "by", "rollout", "note"}]
//   GET  version   b_id platform version      -> the document
//   GET  diff      b_id platform from to      -> {"from": doc, "to": doc, "changes": [...]}
#include <string>

#include "ConfigRequestHandler.h"

namespace mh::config_server {

// `by`: the name of the token the request came with.
ServerResponse HandleOperatorRequest(ConfigStore& store, const ServerRequest& request, const std::string& by);

}  // namespace mh::config_server
