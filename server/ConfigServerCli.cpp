/*
 * Reads the command line, runs exactly one subcommand and returns the process's exit code.
 * Subcommands share one set of variables that the parser fills in; validate works on a file alone,
 * while the others open the store first and pass it to the publishing, history or serving code.
 * Results go to `out`, warnings and errors to `err`. Refusals and store failures arrive as
 * exceptions and are turned into messages at the end, so the branches handle only their own plain
 * cases.
 */
#include "ConfigServerCli.h"

#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "ConfigOperations.h"
#include "ConfigServer.h"
#include "ConfigStore.h"
#include "ContentHash.h"
#include "DocumentRules.h"
#include "minihub_version.h"

namespace mh::config_server {
namespace {

// Returns the bytes unchanged, or none when the file cannot be opened; an empty file gives an
// empty string.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The name ends up in log lines and in the tab-separated history, so blanks, tabs and control
// characters are refused. A colon is refused too, as it separates name and token.
bool ValidTokenName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // isalnum is undefined for negative values, which a plain char may hold.
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != '@') return false;
  }
  return true;
}

// The push tokens: the file's lines ("name:token" each, or one bare token, named "push"), else
// $MINIHUB_PUSH_TOKEN. None on an unreadable or malformed file (the reason is said, never a token).
std::optional<std::vector<PushToken>> PushTokens(const std::string& tokenFile, std::ostream& err) {
  std::vector<PushToken> tokens;
  if (!tokenFile.empty()) {
    auto text = ReadFile(tokenFile);
    if (!text) {
      err << "cannot read " << tokenFile << "\n";
      return std::nullopt;
    }
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
      // Files with Windows line ends would otherwise carry a '\r' into the token.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    // The bare form counts only when it is the single line left: "abc" becomes push with token
    // "abc", while "alice:abc" goes on to the loop.
    if (lines.size() == 1 && lines[0].find(':') == std::string::npos) return std::vector<PushToken>{{"push", lines[0]}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Only the first colon separates, so "alice:a:b" names alice with the token "a:b".
      const std::size_t colon = lines[i].find(':');
      const std::string name = colon == std::string::npos ? "" : lines[i].substr(0, colon);
      // A line without a colon has an empty name and is refused by the first test, so `colon + 1`
      // is computed only for a colon that was found.
      if (!ValidTokenName(name) || colon + 1 >= lines[i].size()) {
        err << tokenFile << " line " << i + 1 << ": expected name:token (a name of letters, digits, - _ . @)\n";
        return std::nullopt;
      }
      tokens.push_back({name, lines[i].substr(colon + 1)});
    }
    // A file with nothing but blank lines and comments falls through to the environment variable.
    if (!tokens.empty()) return tokens;
  }
  const char* env = std::getenv("MINIHUB_PUSH_TOKEN");
  // A variable set to nothing counts as not set.
  if (env && *env) tokens.push_back({"push", env});
  return tokens;
}

// Who a command-line change is recorded as.
std::string CommandLineUser() {
  // Gives "cli:alice" when USER is alice, and plain "cli" when it is unset or empty.
  const char* user = std::getenv("USER");
  return std::string("cli") + (user && *user ? std::string(":") + user : "");
}

// Runs the server until SIGINT or SIGTERM, then lets begun requests finish for up to `drain`. It
// blocks the calling thread all that time.
int Serve(ConfigStore& store, ServerOptions options, std::chrono::milliseconds drain, std::ostream& out) {
  // Every connection is a descriptor: allow as many as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    // A process may raise its soft limit up to the hard one without privileges. If that fails the
    // server runs with the limit it had.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  // Signals are taken by this thread alone (the server's threads inherit the mask).
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must come before the server starts its threads: one started earlier would leave the signals
  // unblocked and could let them end the process without a drain.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ConfigServer server(store, std::move(options));
  const int port = server.Start();
  // endl flushes, so a script that started the server with port 0 can read the port at once.
  out << "listening on port " << port << std::endl;
  int received = 0;
  // Takes the signal as an ordinary return value, so the shutdown below is normal code and not a
  // signal handler.
  sigwait(&signals, &received);
  server.Drain(drain);
  return 0;
}

// Prints one tab-separated row per version. App-data rows (`documents` false) get no heading and
// only the first three columns.
void PrintHistory(const std::vector<StoredDocument>& rows, bool documents, std::ostream& out) {
  if (documents) out << "version\ttime\tbytes\tsha256\tby\trollout\tnote\n";
  for (const StoredDocument& d : rows) {
    out << d.version << "\t" << d.createdAt << "\t" << d.body.size();
    if (documents) {
      // An empty name or note prints as "-", so that no column is blank.
      out << "\t" << Sha256Hex(d.body) << "\t" << (d.pushedBy.empty() ? "-" : d.pushedBy) << "\t" << d.rollout << "%\t"
          << (d.note.empty() ? "-" : d.note);
    }
    out << "\n";
  }
}

// Kept out of `out`, so that a command's result can be piped on without them.
void PrintWarnings(const std::vector<std::string>& warnings, std::ostream& err) {
  for (const std::string& w : warnings) err << "warning: " << w << "\n";
}

}  // namespace

int RunConfigServerCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"The Minihub ad configuration server and its document store"};
  // Exactly one subcommand must be given; otherwise parsing fails.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("minihub-config-server ") + build::kVersionText);
  std::string db;
  // Filled by whichever subcommand was given. Since only one runs, they can all bind the same
  // variables.
  AppKey key;
  std::string file;
  std::string tokenFile;
  // 0 means not given; get then prints the newest version, and rollback leaves the choice to
  // RollBack.
  int version = 0;
  int fromVersion = 0, toVersion = 0;
  int rolloutShare = 100;
  int drainSeconds = 10;
  std::string logFormat = "text";
  bool appData = false;
  ServerOptions options;
  StoreOptions storeOptions;
  constexpr const char* kDbHelp = "The store: a SQLite file, or postgresql://user@host:port/database";

  // Adds the store's options to a subcommand. The parser keeps references to the variables above,
  // so they have to outlive the parse.
  auto addStore = [&](CLI::App* cmd) {
    cmd->add_option("--db", db, kDbHelp)->required();
    cmd->add_option("--keep-versions", storeOptions.keepVersions,
                    "Versions kept per app and platform (older ones are deleted by each write)")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
  };
  // Adds the store's options as well, so a subcommand calls either this or addStore, not both.
  auto addApp = [&](CLI::App* cmd) {
    addStore(cmd);
    cmd->add_option("--b-id", key.bundleId, "Bundle identifier of the app")->required();
    cmd->add_option("--platform", key.platform, "Google or Apple")
        ->required()
        ->check(CLI::IsMember({"Google", "Apple"}));
  };

  CLI::App* serve = app.add_subcommand("serve", "Serve the fetch and push endpoints");
  addStore(serve);
  // The range lets Start narrow the port to 16 bits without loss.
  serve->add_option("--port", options.port, "Port (0: any free port)")->required()->check(CLI::Range(0, 65535));
  serve->add_option("--bind", options.bind, "Address to listen on")->capture_default_str();
  serve->add_option("--push-token-file", tokenFile,
                    "File of name:token lines, or of one bare token (default: $MINIHUB_PUSH_TOKEN; none: pushes "
                    "refused)");
  serve->add_flag("--console", options.console, "Serve the web console under /console/");
  serve->add_option("--cors-origin", options.corsOrigins,
                    "Let pages of this origin (e.g. http://127.0.0.1:8080) fetch the configuration\n"
                    "from a browser; may be given more than once (default: none)");
  serve->add_option("--drain-seconds", drainSeconds, "On SIGTERM or SIGINT, seconds to let requests finish")
      ->capture_default_str()
      ->check(CLI::Range(0, 3600));
  serve->add_option("--log-format", logFormat, "Access log: text, or json (one object per request)")
      ->capture_default_str()
      ->check(CLI::IsMember({"text", "json"}));
  // The cap of 16 holds for the automatic count only; a number given here is used as it is.
  serve->add_option("--threads", options.threads, "Event-loop threads (0: one per processor, at most 16)")
      ->capture_default_str()
      ->check(CLI::Range(0, 256));
  serve->add_option("--max-age", options.fetchMaxAge, "Seconds a cache in front may serve a fetched document")
      ->capture_default_str()
      ->check(CLI::Range(0, 86400));

  CLI::App* init = app.add_subcommand("init", "Create an empty store");
  addStore(init);

  CLI::App* put = app.add_subcommand("put", "Check a document and store it as the app's newest version");
  addApp(put);
  put->add_option("--file", file, "JSON document")->required();
  // The least is 1, so a version for nobody is refused while parsing.
  put->add_option("--rollout", rolloutShare, "Percent of installs that get it (the others keep the previous one)")
      ->capture_default_str()
      ->check(CLI::Range(1, 100));

  CLI::App* validate = app.add_subcommand("validate", "Check a document as put would, storing nothing");
  // Only the file matters here. The app and platform below are accepted, so put's arguments can be
  // reused, but the check does not use them.
  validate->add_option("--file", file, "JSON document")->required();
  validate->add_option("--b-id", key.bundleId, "Bundle identifier of the app");
  validate->add_option("--platform", key.platform, "Google or Apple")->check(CLI::IsMember({"Google", "Apple"}));

  CLI::App* promote = app.add_subcommand("promote", "Give the version being rolled out to every install");
  addApp(promote);

  CLI::App* diff = app.add_subcommand("diff", "Print the changes from one version to another");
  addApp(diff);
  diff->add_option("--from", fromVersion, "Older version")->required();
  diff->add_option("--to", toVersion, "Newer version")->required();

  CLI::App* get = app.add_subcommand("get", "Print the newest (or a given) version");
  addApp(get);
  get->add_option("--version", version, "Version to print");
  // Takes precedence over --version when both are given.
  get->add_flag("--app-data", appData, "Print the newest pushed app-data document instead");

  CLI::App* history =
      app.add_subcommand("history", "List the versions: number, time, size, content hash, who, roll-out, note");
  addApp(history);
  history->add_flag("--app-data", appData, "List the pushed app-data documents instead");

  CLI::App* rollback =
      app.add_subcommand("rollback", "Store an older version again for every install (default: end the roll-out)");
  addApp(rollback);
  rollback->add_option("--to", version, "Version to restore");

  try {
    // Also throws for --help and --version, which app.exit below prints as normal output with exit
    // code 0.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A first word that names no subcommand is said so, with the ones there are.
    if (argc > 1 && argv[1][0] != '-' && app.get_subcommands().empty()) {
      std::string names;
      // With a filter this lists the subcommands that are defined; without one, as above, those
      // that were given.
      for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
      err << "unknown subcommand " << argv[1] << "; the subcommands are " << names << "\n";
      return 2;
    }
    return app.exit(e, out, err);
  }

  // Handled before any store is opened, so it needs no --db.
  if (validate->parsed()) {
    const auto text = ReadFile(file);
    if (!text) {
      err << "cannot read " << file << "\n";
      return 1;
    }
    const CheckedConfig checked = CheckConfigDocument(*text);
    if (checked.refusal) {
      err << file << ": " << checked.refusal->message << "\n";
      return 1;
    }
    PrintWarnings(checked.warnings, err);
    out << file << ": the game reads it\n";
    return 0;
  }
  // A store that is not there is a mistyped path more often than a new one: only init and put
  // create one, and serve says how.
  if (serve->parsed() && !IsPostgresAddress(db) && db != ":memory:" && !std::filesystem::exists(db)) {
    err << "no store at " << db << ": create one with `minihub-config-server init --db " << db << "`\n";
    return 1;
  }

  try {
    // `opened` owns the store; `store` and whatever uses it must stay inside this block.
    const auto opened = OpenConfigStore(db, storeOptions);
    ConfigStore& store = *opened;
    // Opening was all there was to do.
    if (init->parsed()) {
      out << "store ready\n";
      return 0;
    }
    if (serve->parsed()) {
      const auto tokens = PushTokens(tokenFile, err);
      // PushTokens has already said why.
      if (!tokens) return 1;
      // Not an error: fetches are served without any token.
      if (tokens->empty()) err << "no push token configured: pushes are refused\n";
      options.pushTokens = *tokens;
      options.logFormat = logFormat == "json" ? ServerOptions::LogFormat::Json : ServerOptions::LogFormat::Text;
      return Serve(store, std::move(options), std::chrono::seconds(drainSeconds), out);
    }
    if (put->parsed()) {
      const auto text = ReadFile(file);
      if (!text) {
        err << "cannot read " << file << "\n";
        return 1;
      }
      // A document that is refused leaves through DocumentRefused, so the lines below run only
      // once it is stored.
      const Published published = PublishDocument(store, key, *text, CommandLineUser(), rolloutShare);
      PrintWarnings(published.warnings, err);
      out << "stored version " << published.version;
      if (rolloutShare < 100) out << " for " << rolloutShare << "% of installs";
      out << "\n";
      return 0;
    }
    if (get->parsed()) {
      // The app-data flag is looked at first, then a version above 0, and otherwise the newest is
      // taken.
      const auto doc = appData       ? store.NewestAppData(key)
                       : version > 0 ? store.Version(key, version)
                                     : store.Newest(key);
      if (!doc) {
        err << "nothing stored for " << key.bundleId << " " << key.platform << "\n";
        return 1;
      }
      out << doc->body;
      // The body is printed as stored; a line end is added only where it has none.
      if (doc->body.empty() || doc->body.back() != '\n') out << "\n";
      return 0;
    }
    if (history->parsed()) {
      // The flag is turned round: app-data rows are the short kind in PrintHistory.
      PrintHistory(appData ? store.AppDataHistory(key) : store.History(key), !appData, out);
      return 0;
    }
    if (diff->parsed()) {
      const auto from = store.Version(key, fromVersion), to = store.Version(key, toVersion);
      if (!from || !to) {
        // Names the version that is missing; when both are, the --from one.
        err << "no version " << (from ? toVersion : fromVersion) << " for " << key.bundleId << " " << key.platform
            << "\n";
        return 1;
      }
      const auto lines = DiffDocuments(from->body, to->body);
      if (lines.empty()) out << "no changes\n";
      for (const std::string& line : lines) out << line << "\n";
      return 0;
    }
    if (promote->parsed()) {
      out << "stored version " << PromoteRollout(store, key, CommandLineUser()).version << " for every install\n";
      return 0;
    }
    if (rollback->parsed()) {
      // Without --to an empty value is passed, which the option's help calls ending the roll-out.
      const std::optional<int> to = version > 0 ? std::optional<int>(version) : std::nullopt;
      const Published published = RollBack(store, key, to, CommandLineUser());
      out << "stored version " << published.version << " (copy of version " << published.copyOf << ")\n";
      return 0;
    }
  } catch (const DocumentRefused& e) {
    // Names what was refused: for rollback the version, such as "version 7", for put the file, and
    // for promote, which has neither, "the document".
    const std::string what = rollback->parsed() ? (version > 0 ? "version " + std::to_string(version) : "the version")
                                                : (file.empty() ? "the document" : file);
    err << what << ": " << e.what() << ": nothing stored\n";
    return 1;
  } catch (const std::exception& e) {
    // Store failures and a server that cannot listen end here, with the exception's own text.
    err << e.what() << "\n";
    return 1;
  }
  return 1;
}

}  // namespace mh::config_server
