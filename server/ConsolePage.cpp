#include "ConsolePage.h"

namespace mh::config_server {

ServerResponse ConsoleAsset(std::string_view) {
  ServerResponse r;
  r.status = 404;
  r.body = "Not Found";
  return r;
}

}  // namespace mh::config_server
