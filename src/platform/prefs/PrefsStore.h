#pragma once
// Integer and float values under text keys.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mh {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual std::optional<int> GetInt(const std::string& key) = 0;      // none when absent or a float
  virtual std::optional<float> GetFloat(const std::string& key) = 0;  // none when absent or an int
  // Each write is committed before it returns. False when the store could not write.
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  // Adds to integer values (an absent one counts as 0), all in one write. False when the store
  // could not write now.
  virtual bool AddInts(const std::vector<std::pair<std::string, int>>& adds) {
    bool ok = true;
    for (auto& [key, delta] : adds) ok = SetInt(key, GetInt(key).value_or(0) + delta) && ok;
    return ok;
  }
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Save() {}
};

// For unit tests and as the fallback when no file can be used.
class MemoryPrefs : public PrefsStore {
 public:
  std::optional<int> GetInt(const std::string& key) override;
  std::optional<float> GetFloat(const std::string& key) override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) override { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }

 private:
  std::map<std::string, std::variant<int, float>> values_;
};

// One SQLite file (WAL mode), with every value also held in memory. Only a file SQLite reports
// as corrupt is moved aside (to "<file>.corrupt-<time>", with its -wal and -shm files) and
// started afresh. A file that is locked by another process, read-only or otherwise unusable is
// left as it is: play goes on in memory with one error line, and the values are written when the
// file can be used again (tried on later reads and writes). A failed write logs one error line,
// keeps its value in memory and is retried. A file that does not exist yet is made by the first
// write, so a run that writes nothing creates nothing and waits for no disk.
class SqlitePrefs : public PrefsStore {
 public:
  // How far a commit goes before it returns. Full: onto the disk. Normal: into the file's log,
  // so it survives the program crashing, while a power cut may take back the newest commits (the
  // file stays sound). The game keeps Full; the simulator, which commits at hundreds of times
  // the game's pace, writes Normal.
  enum class Sync { Full, Normal };
  static std::unique_ptr<PrefsStore> Open(const std::string& path, Sync sync = Sync::Full);
  ~SqlitePrefs() override;
  struct Impl;

  std::optional<int> GetInt(const std::string& key) override;
  std::optional<float> GetFloat(const std::string& key) override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool AddInts(const std::vector<std::pair<std::string, int>>& adds) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;

  // True while the file takes the writes (tests and tools).
  bool attached() const { return impl_ != nullptr; }
  // Called after each commit to the file (the browser copies its file system to durable
  // storage then). One listener; empty for none.
  static void SetCommitListener(std::function<void()> listener) { committed_ = std::move(listener); }
  bool hasUnwrittenValues() const { return !dirty_.empty() || !pendingAdds_.empty(); }

 private:
  using Value = std::variant<int, float>;
  static inline std::function<void()> committed_;
  SqlitePrefs(std::string path, Sync sync);
  void Attach(std::unique_ptr<Impl> impl);
  bool Reattach();
  bool Flush();
  bool Failed(std::string why = "");
  void Retry();
  bool Set(const std::string& key, Value value);

  std::string path_;
  Sync sync_;
  std::unique_ptr<Impl> impl_;
  std::map<std::string, Value> values_;
  std::set<std::string> dirty_;             // changed in memory, not yet in the file
  std::map<std::string, int> pendingAdds_;  // added before the file was ever read
  bool failing_ = false;
  bool absent_ = false;  // no file at the start, none made yet: nothing to read
  std::chrono::steady_clock::time_point lastAttempt_{};
};

}  // namespace mh
