/*
 * Answers a console path with a built-in file, a redirect or a 404, then puts the same protective
 * headers on whichever answer was chosen.
 */
#include "ConsolePage.h"

#include <string>

namespace mh::config_server {
namespace console {
// A const at namespace scope is local to its file by default; `extern` makes these refer to
// definitions elsewhere.
extern const std::string_view kIndexHtml, kConsoleCss, kConsoleJs;
}  // namespace console

namespace {

// Only this server's own files, no inline script or style, no frames, no forms sent anywhere.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

ServerResponse Asset(std::string_view text, const char* type) {
  ServerResponse r;
  r.contentType = type;
  r.body = std::string(text);
  return r;
}

}  // namespace

ServerResponse ConsoleAsset(std::string_view path) {
  ServerResponse r;
  if (path == "/console") {
    // The redirect adds the trailing slash, without which a browser would resolve a page's
    // relative links against the root.
    r.status = 308;
    r.body = "/console/";
    r.headers.emplace_back("Location", "/console/");
  } else if (path == "/console/" || path == "/console/index.html") {
    r = Asset(console::kIndexHtml, "text/html; charset=utf-8");
  } else if (path == "/console/console.js") {
    r = Asset(console::kConsoleJs, "text/javascript; charset=utf-8");
  } else if (path == "/console/console.css") {
    r = Asset(console::kConsoleCss, "text/css; charset=utf-8");
  } else {
    r.status = 404;
    r.body = "Not Found";
  }
  // Added after the branches because assigning Asset's result replaces the whole response, and so
  // that the 404 and the redirect carry them too.
  r.headers.emplace_back("Content-Security-Policy", kContentSecurityPolicy);
  r.headers.emplace_back("X-Content-Type-Options", "nosniff");
  r.headers.emplace_back("Referrer-Policy", "no-referrer");
  r.headers.emplace_back("X-Frame-Options", "DENY");
  r.headers.emplace_back("Cache-Control", "no-cache");
  return r;
}

}  // namespace mh::config_server
