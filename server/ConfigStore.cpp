/*
 * Implements the backend-independent half of the store: it holds the SQL, numbers and prunes
 * versions, and turns text rows into documents, while a backend supplies Query and
 * WriteTransaction. Both kinds of write go through Insert, which takes the next number, stores the
 * row and deletes old ones in one transaction, then calls the listeners if a configuration
 * document changed. Documents are read through Select, or through Group where the fully rolled-out
 * and staged versions are wanted apart. OpenConfigStore picks the backend from the address.
 */
#include "ConfigStore.h"

#include "PostgresConfigStore.h"
#include "SqliteConfigStore.h"

namespace mh::config_server {
namespace {

// The statements run on both backends unchanged: $N parameters, standard SQL. Table names are
// constants of this file, never outside input.
constexpr const char* kNextDocumentVersion =
    "SELECT COALESCE(MAX(version), 0) + 1 FROM documents WHERE b_id = $1 AND platform = $2";
constexpr const char* kInsertDocument =
    "INSERT INTO documents (b_id, platform, version, body, note, pushed_by, rollout) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7)";
// The newest fully rolled-out version is kept whatever its age: it is what most installs get.
constexpr const char* kPruneDocuments =
    "DELETE FROM documents WHERE b_id = $1 AND platform = $2 AND version <= $3 AND version <> "
    "(SELECT COALESCE(MAX(version), 0) FROM documents WHERE b_id = $1 AND platform = $2 AND rollout >= 100)";
constexpr const char* kNextAppDataVersion =
    "SELECT COALESCE(MAX(version), 0) + 1 FROM app_data WHERE b_id = $1 AND platform = $2";
constexpr const char* kInsertAppData =
    "INSERT INTO app_data (b_id, platform, version, body, note, pushed_by, rollout) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7)";
// Needs no exception for a fully rolled-out row, because PutAppData stores its rows at 100
// percent.
constexpr const char* kPruneAppData = "DELETE FROM app_data WHERE b_id = $1 AND platform = $2 AND version <= $3";
constexpr const char* kNewestDocument =
    "SELECT id, version, body, created_at, note, pushed_by, rollout FROM documents WHERE b_id = $1 AND platform = $2 "
    "ORDER BY version DESC LIMIT 1";
constexpr const char* kDocumentVersion =
    "SELECT id, version, body, created_at, note, pushed_by, rollout FROM documents WHERE b_id = $1 AND platform = $2 "
    "AND version = $3";
constexpr const char* kDocumentHistory =
    "SELECT id, version, body, created_at, note, pushed_by, rollout FROM documents WHERE b_id = $1 AND platform = $2 "
    "ORDER BY version";
constexpr const char* kNewestAppData =
    "SELECT id, version, body, created_at, note, pushed_by, rollout FROM app_data WHERE b_id = $1 AND platform = $2 "
    "ORDER BY version DESC LIMIT 1";
constexpr const char* kAppDataHistory =
    "SELECT id, version, body, created_at, note, pushed_by, rollout FROM app_data WHERE b_id = $1 AND platform = $2 "
    "ORDER BY version";
// The newest version of each app and its newest fully rolled-out one (the same row when the
// newest is rolled out fully).
#define MINIHUB_LIVE_DOCUMENTS(where)                                                                 \
  "SELECT d.b_id, d.platform, d.id, d.version, d.body, d.created_at, d.note, d.pushed_by, d.rollout " \
  "FROM documents d JOIN (SELECT b_id, platform, MAX(version) AS newest, "                            \
  "MAX(CASE WHEN rollout >= 100 THEN version END) AS fully FROM documents " where                     \
  " GROUP BY b_id, platform) n ON d.b_id = n.b_id AND d.platform = n.platform "                       \
  "AND (d.version = n.newest OR d.version = n.fully) ORDER BY d.b_id, d.platform, d.version"
// With version 1 at 100 percent, 2 at 10 and 3 at 20, `newest` is 3 and `fully` is 1, so rows 1
// and 3 come back and 2 is skipped. Without a fully rolled-out version `fully` is NULL, which
// matches nothing, and just the newest row is returned.
constexpr const char* kLiveOfEveryApp = MINIHUB_LIVE_DOCUMENTS("");
constexpr const char* kLiveOfOneApp = MINIHUB_LIVE_DOCUMENTS("WHERE b_id = $1 AND platform = $2");
#undef MINIHUB_LIVE_DOCUMENTS

// Rows arrive as text, so a malformed or out-of-range number surfaces here as a StoreError,
// quoting at most 20 characters of it.
std::int64_t Number(const std::string& text) {
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    throw StoreError("not a number in the store: " + text.substr(0, 20));
  }
}

// Reads seven columns from position `at` in the order the SELECT lists name them, so a change to
// those lists must be made here too. The body is moved out: the row no longer holds it afterwards.
StoredDocument DocumentOf(std::vector<std::string>& row, std::size_t at) {
  return {Number(row.at(at)),
          static_cast<int>(Number(row.at(at + 1))),
          std::move(row.at(at + 2)),
          row.at(at + 3),
          row.at(at + 4),
          row.at(at + 5),
          static_cast<int>(Number(row.at(at + 6)))};
}

}  // namespace

const std::vector<AddedColumn>& AddedColumns() {
  // The defaults equal those in StoreSchema, so rows that predate a column read as fully rolled
  // out, with an empty pusher's name.
  static const std::vector<AddedColumn> columns = {
      {"documents", "pushed_by", "TEXT NOT NULL DEFAULT ''"},
      {"documents", "rollout", "INTEGER NOT NULL DEFAULT 100"},
      {"app_data", "pushed_by", "TEXT NOT NULL DEFAULT ''"},
      {"app_data", "rollout", "INTEGER NOT NULL DEFAULT 100"},
  };
  return columns;
}

// IF NOT EXISTS makes this harmless on an existing store but also leaves an older table's columns
// as they are, which is why AddedColumns is needed beside it. The UNIQUE constraint makes a second
// writer that computed the same version number fail instead of storing a duplicate.
std::string StoreSchema(const char* idColumn, const char* now) {
  std::string schema;
  for (const char* table : {"documents", "app_data"}) {
    schema += std::string("CREATE TABLE IF NOT EXISTS ") + table + " (\n  " + idColumn + R"(,
  b_id TEXT NOT NULL,
  platform TEXT NOT NULL,
  version INTEGER NOT NULL,
  body TEXT NOT NULL,
  created_at TEXT NOT NULL DEFAULT ()" +
              now + R"(),
  note TEXT NOT NULL DEFAULT '',
  pushed_by TEXT NOT NULL DEFAULT '',
  rollout INTEGER NOT NULL DEFAULT 100,
  UNIQUE (b_id, platform, version)
);
)";
  }
  return schema;
}

int ConfigStore::Insert(bool documents, const AppKey& app, const std::string& body, const std::string& note,
                        const std::string& pushedBy, int rollout) {
  if (rollout < 1 || rollout > 100) throw StoreRefusal("a roll-out share is 1 to 100 percent");
  int version = 0;
  WriteTransaction(
      [&] {
        // The number is read in the same transaction that inserts it. Pruning spares the newest
        // row, so MAX(version) keeps rising and pruned numbers are not handed out again.
        const auto next = Query(documents ? kNextDocumentVersion : kNextAppDataVersion, {app.bundleId, app.platform});
        version = next.empty() ? 1 : static_cast<int>(Number(next.front().at(0)));
        Query(documents ? kInsertDocument : kInsertAppData,
              {app.bundleId, app.platform, std::to_string(version), body, note, pushedBy, std::to_string(rollout)});
        // A setting of zero or less counts as 1, so the row just inserted survives. With 50 kept,
        // storing version 60 deletes versions up to 10, except the newest fully rolled-out
        // document.
        const int keep = options_.keepVersions > 0 ? options_.keepVersions : 1;
        if (version > keep) {
          Query(documents ? kPruneDocuments : kPruneAppData,
                {app.bundleId, app.platform, std::to_string(version - keep)});
        }
      },
      documents);
  // Reached after the transaction has returned, so a failed write, which throws, notifies nobody.
  // Listeners run with the mutex held: one that adds or removes a listener here would deadlock,
  // and a slow one holds up other writers of documents.
  if (documents) {
    std::lock_guard lock(listenersMutex_);
    for (const auto& [id, listener] : listeners_) listener();
  }
  return version;
}

// A given version is bound as $3, so pass one just with a statement that has that parameter.
std::vector<StoredDocument> ConfigStore::Select(const char* sql, const AppKey& app, std::optional<int> version) {
  std::vector<std::string> params = {app.bundleId, app.platform};
  if (version) params.push_back(std::to_string(*version));
  std::vector<StoredDocument> documents;
  for (Row& row : Query(sql, params)) documents.push_back(DocumentOf(row, 0));
  return documents;
}

std::vector<std::pair<AppKey, LiveDocuments>> ConfigStore::Group(std::vector<Row> rows) {
  std::vector<std::pair<AppKey, LiveDocuments>> live;
  for (Row& row : rows) {
    AppKey app{row.at(0), row.at(1)};
    // Relies on the ORDER BY of the live statements: rows of one app are adjacent, so comparing
    // with the last entry is enough to know when a new one starts.
    if (live.empty() || live.back().first.bundleId != app.bundleId || live.back().first.platform != app.platform) {
      live.push_back({std::move(app), {}});
    }
    // Rows come oldest first: a staged version is newer than the fully rolled-out one.
    StoredDocument document = DocumentOf(row, 2);
    LiveDocuments& docs = live.back().second;
    // An app whose single version is partly rolled out ends with `full` empty and `staged` set.
    if (document.rollout >= 100) {
      docs.full = std::move(document);
    } else {
      docs.staged = std::move(document);
    }
  }
  return live;
}

int ConfigStore::Put(const AppKey& app, const std::string& body, const std::string& note, const std::string& pushedBy,
                     int rollout) {
  return Insert(true, app, body, note, pushedBy, rollout);
}

std::optional<StoredDocument> ConfigStore::Newest(const AppKey& app) {
  auto rows = Select(kNewestDocument, app, std::nullopt);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::optional<StoredDocument> ConfigStore::Version(const AppKey& app, int version) {
  auto rows = Select(kDocumentVersion, app, version);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<StoredDocument> ConfigStore::History(const AppKey& app) {
  return Select(kDocumentHistory, app, std::nullopt);
}

// Adds a version rather than removing newer ones: with 7 as the newest, rolling back to 3 stores
// the body of 3 as version 8, noted "rollback to 3". Put's default share of 100 serves it to every
// install. A version already pruned is refused like one that never existed.
int ConfigStore::Rollback(const AppKey& app, int version, const std::string& pushedBy) {
  const auto old = Version(app, version);
  if (!old) throw StoreRefusal("no version " + std::to_string(version) + " for " + app.bundleId + " " + app.platform);
  return Put(app, old->body, "rollback to " + std::to_string(version), pushedBy);
}

std::vector<std::pair<AppKey, LiveDocuments>> ConfigStore::LiveOfEveryApp() {
  return Group(Query(kLiveOfEveryApp, {}));
}

LiveDocuments ConfigStore::Live(const AppKey& app) {
  auto live = Group(Query(kLiveOfOneApp, {app.bundleId, app.platform}));
  return live.empty() ? LiveDocuments{} : std::move(live.front().second);
}

int ConfigStore::PutAppData(const AppKey& app, const std::string& body) {
  // The share of 100 passes Insert's range check, and `false` also means no listener is called.
  return Insert(false, app, body, "", "", 100);
}

std::optional<StoredDocument> ConfigStore::NewestAppData(const AppKey& app) {
  auto rows = Select(kNewestAppData, app, std::nullopt);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<StoredDocument> ConfigStore::AppDataHistory(const AppKey& app) {
  return Select(kAppDataHistory, app, std::nullopt);
}

void ConfigStore::Ping() { Query("SELECT 1", {}); }

std::uint64_t ConfigStore::AddDocumentsListener(std::function<void()> listener) {
  std::lock_guard lock(listenersMutex_);
  // The id is taken and advanced under one lock, so concurrent callers get different ids.
  listeners_.emplace(nextListener_, std::move(listener));
  return nextListener_++;
}

// Takes the mutex that Insert holds while calling listeners, so once this returns the listener is
// neither running nor called again from here. An unknown id is ignored.
void ConfigStore::RemoveDocumentsListener(std::uint64_t id) {
  std::lock_guard lock(listenersMutex_);
  listeners_.erase(id);
}

bool IsPostgresAddress(const std::string& db) {
  // Searching backwards from position 0 can match just at the start, so this is a prefix test. It
  // is case-sensitive.
  return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<ConfigStore> OpenConfigStore(const std::string& db, StoreOptions options) {
  if (IsPostgresAddress(db)) return std::make_unique<PostgresConfigStore>(db, options);
  return std::make_unique<SqliteConfigStore>(db, options);
}

}  // namespace mh::config_server
