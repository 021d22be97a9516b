#pragma once
// Integer and float values under text keys.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace mh {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual std::optional<int> GetInt(const std::string& key) = 0;      // none when absent or a float
  virtual std::optional<float> GetFloat(const std::string& key) = 0;  // none when absent or an int
  // Each write is committed before it returns. False when the store could not write.
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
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

// One SQLite file (WAL mode). A file that is not a readable database is renamed aside
// to "<file>.corrupt-<time>" with an error line, and a fresh one is started. When no file
// can be opened at all the values live in memory for this run (error line).
class SqlitePrefs : public PrefsStore {
 public:
  static std::unique_ptr<PrefsStore> Open(const std::string& path);
  ~SqlitePrefs() override;
  struct Impl;

  std::optional<int> GetInt(const std::string& key) override;
  std::optional<float> GetFloat(const std::string& key) override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

 private:
  explicit SqlitePrefs(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace mh
