#pragma once
// The configuration server's only client: fetches the app's ad configuration document at
// start-up and pushes the app-data document. Both calls block the calling thread.
#include <chrono>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/net/HttpClient.h"

namespace TessaroStudio {

// A push that failed: no connection, a time-out, or a reply with status 400 or above.
class ServerCommunicationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServerCommunicator {
 public:
  // Seconds of wall-clock time the fetch waits for its reply.
  static constexpr double SERVER_REQUEST_TIME_OUT = 4.0;
  static constexpr std::chrono::milliseconds FETCH_TIME_OUT{static_cast<long long>(SERVER_REQUEST_TIME_OUT * 1000)};
  // Seconds the push waits for its reply: the usual default of a web client (100 s), so that a
  // server that never answers cannot hold a sync forever.
  static constexpr double SERVER_PUSH_TIME_OUT = 100.0;
  // How much of a fetched document the debug log shows.
  static constexpr std::size_t LOGGED_BODY_BYTES = 200;
  // The largest configuration document accepted (real ones are a few kilobytes): a larger
  // answer fails the fetch instead of filling the memory.
  static constexpr std::size_t MAX_DOCUMENT_BYTES = 1024 * 1024;

  // The server's base address, ending in "/": the build setting, unless the environment
  // variable MINIHUB_CONFIG_SERVER or SetLinkBase (tools and tests) gives another.
  static std::string LINK_BASE();
  static void SetLinkBase(std::optional<std::string> base);
  // False when no server address is set anywhere: the app runs on its built-in configuration.
  static bool HasServer();
  // This install's own id, sent with every fetch so that a staged roll-out gives it the same
  // answer each time: 16 hex digits, drawn at random once and kept in the preferences. Nothing of
  // the device goes into it.
  static std::string InstallId();
  static constexpr const char* INSTALL_ID_KEYS[2] = {"TESSARO_INSTALL_ID_HIGH", "TESSARO_INSTALL_ID_LOW"};

  // The configuration document, or the empty text when it cannot be fetched (an answer other
  // than 2xx, redirects included, is a failure). Gives up after `deadline` of wall-clock time.
  // Never throws.
  static std::string GetNetworkIdsJson(const std::string& bundleId, const std::string& platform,
                                       std::chrono::milliseconds deadline = FETCH_TIME_OUT);
  // The two halves of the fetch, for a caller that sends the request off its own thread: the
  // request (safe to send from any thread), and the reading of its answer with the log lines
  // (on the thread that logs).
  static mh::net::HttpRequest FetchRequest(const std::string& bundleId, const std::string& platform,
                                           std::chrono::milliseconds deadline = FETCH_TIME_OUT);
  static std::string ReadFetchResponse(const mh::net::HttpResponse& response);

  // POSTs the document as the form field "data" and returns the reply text. Sends
  // "Authorization: Bearer <token>" when a push token is configured (the environment variable
  // MINIHUB_PUSH_TOKEN). Throws ServerCommunicationError.
  static std::string SyncAppWithServer(const std::string& appDataJson);
  static std::string SyncAppWithServer(const std::string& appDataJson, const std::optional<std::string>& pushToken,
                                       std::chrono::milliseconds timeOut = std::chrono::milliseconds(
                                           static_cast<long long>(SERVER_PUSH_TIME_OUT * 1000)));
};

}  // namespace TessaroStudio
