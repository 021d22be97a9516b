/*
 * Forwards static preference calls to one process-wide store and traces the writes it accepts.
 * Without SetStore the first call creates an in-memory store, so the calls need no set-up.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/Trace.h"

namespace mh {
namespace {
std::unique_ptr<PrefsStore>& Store() {
  static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefs>();
  return store;
}
}  // namespace

// A null argument installs a fresh MemoryPrefs, so Store() never holds null and the other methods
// dereference it unchecked. Values in the old store are not carried over.
void PlayerPrefs::SetStore(std::unique_ptr<PrefsStore> s) {
  Store() = s ? std::move(s) : std::make_unique<MemoryPrefs>();
}
PrefsStore& PlayerPrefs::store() { return *Store(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  return Store()->GetInt(key).value_or(defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (Store()->SetInt(key, value)) Trace::Emit("pref", Trace::Fields{{"key", key}, {"value", value}});
}

void PlayerPrefs::AddInts(const std::vector<std::pair<std::string, int>>& adds) {
  if (!Store()->AddInts(adds)) return;
  // The trace carries the new total, not the delta: adding 5 to 40 reports 45. A key listed twice
  // reports its final total both times.
  for (auto& [key, delta] : adds)
    Trace::Emit("pref", Trace::Fields{{"key", key}, {"value", Store()->GetInt(key).value_or(0)}});
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Store()->GetFloat(key).value_or(defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (Store()->SetFloat(key, value)) Trace::Emit("pref", Trace::Fields{{"key", key}, {"value", value}});
}

bool PlayerPrefs::HasKey(const std::string& key) { return Store()->HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store()->DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store()->DeleteAll(); }
void PlayerPrefs::Save() { Store()->Save(); }

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  // An environment variable that is set but empty counts as unset.
  fs::path dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    dir = fs::path(xdg) / "minihub";
  else if (const char* home = std::getenv("HOME"); home && *home)
    dir = fs::path(home) / ".local" / "share" / "minihub";
  else
    dir = fs::current_path() / "minihub-data";
  std::error_code ec;
  // The error code keeps a failed creation from throwing; the path is returned either way.
  fs::create_directories(dir, ec);
  return dir.string();
}

std::string PrefsPath(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / "prefs.sqlite3").string();
}

}  // namespace mh
