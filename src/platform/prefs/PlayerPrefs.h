#pragma once
// The player's preferences, as game code reaches them. Every write is traced as
// {"kind":"pref","key":...,"value":...} once the store took it; a write the store could not make
// now is not traced. Until a store is installed, values live in memory.
#include <memory>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace mh {

class PlayerPrefs {
 public:
  static void SetStore(std::unique_ptr<PrefsStore> store);
  static PrefsStore& store();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  // Adds to integer values (absent ones count as 0) in one write: the win's gems and stars.
  static void AddInts(const std::vector<std::pair<std::string, int>>& adds);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

// The player's data folder: --data-dir when given, else $XDG_DATA_HOME/minihub, else
// ~/.local/share/minihub (created when missing).
std::string DefaultDataDir();
std::string PrefsPath(const std::string& dataDir);

}  // namespace mh
