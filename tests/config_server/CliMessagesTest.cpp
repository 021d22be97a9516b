// The configuration server's command line as a new user meets it: the README's example
// document, and one clear line for each mistake.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ConfigServerCliRun.h"
#include "ads/config/AdTypes.h"
#include "ads/config/RemoteConfigReader.h"
#include "support/TempDir.h"

namespace {

// Runs the command line inside the test process and checks its exit code and both output streams.
// Slurp returns a file's whole text, or an empty string if the file cannot be opened; it supplies
// the README and the example document. Each test works on a database in its own temporary
// directory, so versions start at 1.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ConfigServerCliMessages, TheReadmesExampleDocumentIsStoredAndReadsAsAConfiguration) {
  const std::string readme = Slurp(std::string(MINIHUB_SOURCE_DIR) + "/README.md");
  // Ties the README to the arguments used below: changing the documented command without this test
  // makes it fail.
  ASSERT_NE(readme.find("put --db ads.sqlite3 --b-id com.tessarostudio.minihub --platform Google --file "
                        "server/examples/doc.json"),
            std::string::npos)
      << "the README shows the example as this test runs it";
  mhtest::TempDir dir;
  const std::string doc = std::string(MINIHUB_SOURCE_DIR) + "/server/examples/doc.json";
  std::string out, err;
  ASSERT_EQ(mhtest::ConfigServerCli({"put", "--db", dir.File("ads.sqlite3"), "--b-id", "com.tessarostudio.minihub",
                                     "--platform", "Google", "--file", doc},
                                    &out, &err),
            0)
      << err;
  EXPECT_EQ(out, "stored version 1\n");
  TessaroStudio::AdsConfiguration config;
  // The file that was stored is also read by the client's reader, so the example must suit both
  // sides.
  TessaroStudio::ApplyRemoteConfig(config, Slurp(doc), "1.0.0");
  EXPECT_EQ(config.adShowMechanism, TessaroStudio::AdShowMechanism::RoundRobin);
  EXPECT_EQ(config.placements.size(), 2u);
}

TEST(ConfigServerCliMessages, MistakesGetOneClearLine) {
  mhtest::TempDir dir;
  std::string out, err;
  EXPECT_EQ(mhtest::ConfigServerCli({"frobnicate"}, &out, &err), 2);
  EXPECT_EQ(err,
            "unknown subcommand frobnicate; the subcommands are serve, init, put, validate, promote, diff, get, "
            "history, rollback\n");

  out.clear();
  err.clear();
  // Nothing was stored in this database, so version 99 cannot exist. A failed operation exits with
  // 1, an unknown subcommand with 2.
  EXPECT_EQ(mhtest::ConfigServerCli({"rollback", "--db", dir.File("ads.sqlite3"), "--b-id", "com.tessarostudio.minihub",
                                     "--platform", "Google", "--to", "99"},
                                    &out, &err),
            1);
  EXPECT_EQ(out, "") << "no half line on the output";
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("99"), std::string::npos) << err;
}

}  // namespace
