#include "ConfigServerCli.h"

#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "ConfigServer.h"
#include "ConfigStore.h"
#include "DocumentRules.h"
#include "minihub_version.h"

namespace mh::config_server {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> PushToken(const std::string& tokenFile, std::ostream& err) {
  if (!tokenFile.empty()) {
    auto text = ReadFile(tokenFile);
    if (!text) {
      err << "cannot read " << tokenFile << "\n";
      return std::nullopt;
    }
    const auto end = text->find_first_of("\r\n");
    std::string token = text->substr(0, end);
    if (!token.empty()) return token;
  }
  const char* env = std::getenv("MINIHUB_PUSH_TOKEN");
  if (env && *env) return std::string(env);
  return std::nullopt;
}

int Serve(ConfigStore& store, ServerOptions options, std::ostream& out) {
  // Every connection is a descriptor: allow as many as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  // Signals are taken by this thread alone (the server's threads inherit the mask).
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ConfigServer server(store, std::move(options));
  const int port = server.Start();
  out << "listening on port " << port << std::endl;
  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}

void PrintHistory(const std::vector<StoredDocument>& rows, std::ostream& out) {
  for (const StoredDocument& d : rows) {
    out << d.version << "\t" << d.createdAt << "\t" << d.body.size() << " bytes";
    if (!d.note.empty()) out << "\t" << d.note;
    out << "\n";
  }
}

}  // namespace

int RunConfigServerCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"The Minihub ad configuration server and its document store"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("minihub-config-server ") + build::kVersionText);
  std::string db;
  AppKey key;
  std::string file;
  std::string tokenFile;
  int version = 0;
  bool appData = false;
  ServerOptions options;
  StoreOptions storeOptions;
  constexpr const char* kDbHelp = "The store: a SQLite file, or postgresql://user@host:port/database";

  auto addStore = [&](CLI::App* cmd) {
    cmd->add_option("--db", db, kDbHelp)->required();
    cmd->add_option("--keep-versions", storeOptions.keepVersions,
                    "Versions kept per app and platform (older ones are deleted by each write)")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
  };
  auto addApp = [&](CLI::App* cmd) {
    addStore(cmd);
    cmd->add_option("--b-id", key.bundleId, "Bundle identifier of the app")->required();
    cmd->add_option("--platform", key.platform, "Google or Apple")
        ->required()
        ->check(CLI::IsMember({"Google", "Apple"}));
  };

  CLI::App* serve = app.add_subcommand("serve", "Serve the fetch and push endpoints");
  addStore(serve);
  serve->add_option("--port", options.port, "Port (0: any free port)")->required()->check(CLI::Range(0, 65535));
  serve->add_option("--bind", options.bind, "Address to listen on")->capture_default_str();
  serve->add_option("--push-token-file", tokenFile,
                    "File whose first line is the push token (default: $MINIHUB_PUSH_TOKEN; none: pushes refused)");
  serve->add_option("--threads", options.threads, "Event-loop threads (0: one per processor, at most 16)")
      ->capture_default_str()
      ->check(CLI::Range(0, 256));
  serve->add_option("--max-age", options.fetchMaxAge, "Seconds a cache in front may serve a fetched document")
      ->capture_default_str()
      ->check(CLI::Range(0, 86400));

  CLI::App* put = app.add_subcommand("put", "Store a document as the app's newest version");
  addApp(put);
  put->add_option("--file", file, "JSON document")->required();

  CLI::App* get = app.add_subcommand("get", "Print the newest (or a given) version");
  addApp(get);
  get->add_option("--version", version, "Version to print");
  get->add_flag("--app-data", appData, "Print the newest pushed app-data document instead");

  CLI::App* history = app.add_subcommand("history", "List the versions: number, time, size, note");
  addApp(history);
  history->add_flag("--app-data", appData, "List the pushed app-data documents instead");

  CLI::App* rollback = app.add_subcommand("rollback", "Store an older version again as the newest");
  addApp(rollback);
  rollback->add_option("--to", version, "Version to restore")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A first word that names no subcommand is said so, with the ones there are.
    if (argc > 1 && argv[1][0] != '-' && app.get_subcommands().empty()) {
      std::string names;
      for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
      err << "unknown subcommand " << argv[1] << "; the subcommands are " << names << "\n";
      return 2;
    }
    return app.exit(e, out, err);
  }

  try {
    const auto opened = OpenConfigStore(db, storeOptions);
    ConfigStore& store = *opened;
    if (serve->parsed()) {
      options.pushToken = PushToken(tokenFile, err);
      if (!tokenFile.empty() && !options.pushToken) return 1;
      if (!options.pushToken) err << "no push token configured: pushes are refused\n";
      return Serve(store, std::move(options), out);
    }
    if (put->parsed()) {
      const auto text = ReadFile(file);
      if (!text) {
        err << "cannot read " << file << "\n";
        return 1;
      }
      // The same rules as for a push: what the game reads must be a small, sane JSON object.
      if (const auto refusal = CheckDocument(*text, file).refusal) {
        err << *refusal << ": nothing stored\n";
        return 1;
      }
      out << "stored version " << store.Put(key, *text) << "\n";
      return 0;
    }
    if (get->parsed()) {
      const auto doc = appData       ? store.NewestAppData(key)
                       : version > 0 ? store.Version(key, version)
                                     : store.Newest(key);
      if (!doc) {
        err << "nothing stored for " << key.bundleId << " " << key.platform << "\n";
        return 1;
      }
      out << doc->body;
      if (doc->body.empty() || doc->body.back() != '\n') out << "\n";
      return 0;
    }
    if (history->parsed()) {
      PrintHistory(appData ? store.AppDataHistory(key) : store.History(key), out);
      return 0;
    }
    if (rollback->parsed()) {
      // Restored first: a refused rollback prints its one error line and nothing else.
      const auto stored = store.Rollback(key, version);
      out << "stored version " << stored << " (copy of version " << version << ")\n";
      return 0;
    }
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
  return 1;
}

}  // namespace mh::config_server
