/*
 * Builds the fetch and push requests for the configuration server and turns the answers into text.
 * Both take the base address from ConfiguredBase, which looks it up anew on each call. A fetch is
 * FetchRequest, a send and ReadFetchResponse, chained by GetNetworkIdsJson or run apart by a
 * caller with its own sending. The two report failure differently: a fetch returns empty text, a
 * push throws.
 */
#include "ads/ServerCommunicator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "ads/config/ConfigSecrets.h"
#include "ads/config/JsonLimits.h"
#include "build_settings.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TessaroStudio {
namespace {

using mh::net::HttpClient;

std::optional<std::string>& LinkBaseOverride() {
  static std::optional<std::string> base;
  return base;
}

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset, so the next source is used.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::string ConfiguredBase() {
  // An override holding an empty string still wins, so SetLinkBase("") makes HasServer false even
  // when the environment or the build names a server.
  if (LinkBaseOverride()) return *LinkBaseOverride();
  if (auto env = Env("MINIHUB_CONFIG_SERVER")) return *env;
  return mh::build::kConfigServer;
}

}  // namespace

std::string ServerCommunicator::LINK_BASE() {
  std::string base = ConfiguredBase();
  // The request paths are appended to it.
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

// Asks for the raw address, because LINK_BASE turns an empty one into "/" and is never empty.
bool ServerCommunicator::HasServer() { return !ConfiguredBase().empty(); }

std::string ServerCommunicator::InstallId() {
  mh::PrefsStore& prefs = mh::PlayerPrefs::store();
  std::optional<int> high = prefs.GetInt(INSTALL_ID_KEYS[0]), low = prefs.GetInt(INSTALL_ID_KEYS[1]);
  // Half an id counts as none: when either number is missing, both are drawn again.
  if (!high || !low) {
    std::random_device entropy;
    high = static_cast<int>(entropy());
    low = static_cast<int>(entropy());
    // Written to the store itself, not through PlayerPrefs: the id is random by design and is no
    // part of play, and the simulator's trace of preference writes must repeat run after run.
    prefs.SetInt(INSTALL_ID_KEYS[0], *high);
    prefs.SetInt(INSTALL_ID_KEYS[1], *low);
    prefs.Save();
  }
  // Room for 16 digits and the terminator. The padding and the cast to unsigned give each half
  // exactly 8 digits: 10 prints as 0000000a and -1 as ffffffff.
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", static_cast<unsigned>(*high), static_cast<unsigned>(*low));
  return text;
}

void ServerCommunicator::SetLinkBase(std::optional<std::string> base) { LinkBaseOverride() = std::move(base); }

std::string ServerCommunicator::GetNetworkIdsJson(const std::string& bundleId, const std::string& platform,
                                                  std::chrono::milliseconds deadline) {
  return ReadFetchResponse(HttpClient::Send(FetchRequest(bundleId, platform, deadline)));
}

// Building the request reads the preferences through InstallId, and writes them when no id is
// stored yet; only the finished request is left for another thread to send.
mh::net::HttpRequest ServerCommunicator::FetchRequest(const std::string& bundleId, const std::string& platform,
                                                      std::chrono::milliseconds deadline) {
  mh::net::HttpRequest request;
  // Both values are escaped: a raw "&" or "#" would change the query.
  request.url = LINK_BASE() + "api/fetch-app-data.php?b_id=" + HttpClient::UrlEncode(bundleId) +
                "&platform=" + HttpClient::UrlEncode(platform) + "&install=" + InstallId();
  request.timeout = deadline;
  // A point in time fixed now, not when the request is sent, so any delay before the send shortens
  // what is left.
  request.deadline = std::chrono::steady_clock::now() + deadline;
  request.maxBodyBytes = MAX_DOCUMENT_BYTES;
  request.acceptCompressed = true;
  return request;
}

std::string ServerCommunicator::ReadFetchResponse(const mh::net::HttpResponse& response) {
  if (response.timedOut) mh::Log::Warning("========== TIME OUT FETCHING JSON ==========");
  if (response.Succeeded()) {
    // The body can be anything the network handed us: the log gets a short printable head.
    mh::Log::Debug("Fetched " + std::to_string(response.body.size()) +
                   " bytes: " + LoggedBodyHead(response.body, LOGGED_BODY_BYTES));
    return response.body;
  }
  // The empty text returned below is the only sign of failure the caller gets, and a successful
  // answer with an empty body looks the same.
  mh::Log::Error("ERROR: Couldn't download the json. " + response.error);
  return std::string();
}

std::string ServerCommunicator::SyncAppWithServer(const std::string& appDataJson) {
  // The token is read from the environment at each push, so a change applies to the next one.
  return SyncAppWithServer(appDataJson, Env("MINIHUB_PUSH_TOKEN"));
}

std::string ServerCommunicator::SyncAppWithServer(const std::string& appDataJson,
                                                  const std::optional<std::string>& pushToken,
                                                  std::chrono::milliseconds timeOut) {
  mh::net::HttpRequest request;
  request.url = LINK_BASE() + "api/push-app-data.php";
  // With a missing or empty token the push goes out with no Authorization header at all.
  if (pushToken && !pushToken->empty()) request.headers.push_back("Authorization: Bearer " + *pushToken);
  request.formBody = HttpClient::FormEncode({{"data", appDataJson}});
  request.timeout = timeOut;
  const mh::net::HttpResponse response = HttpClient::Send(request);
  if (!response.Succeeded()) throw ServerCommunicationError(response.error);
  mh::Log::Debug(PrintablePrefix(response.body, LOGGED_BODY_BYTES));
  return response.body;
}

}  // namespace TessaroStudio
