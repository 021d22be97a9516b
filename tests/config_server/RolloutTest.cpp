// Staged roll-outs: a share of the installs gets the new version, each install always the same
// answer, promote and rollback move everybody; and the game's client sends its install id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ConfigOperations.h"
#include "ConfigRequestHandler.h"
#include "SqliteConfigStore.h"
#include "ads/ServerCommunicator.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/ConfigServerFixture.h"

using namespace mh::config_server;

namespace {

const AppKey kApp{"com.app", "Google"};
const std::string kOld = R"({"ad_show_mechanism":"Priority"})";
const std::string kNew = R"({"ad_show_mechanism":"RoundRobin"})";

ServerResponse Fetch(ConfigRequestHandler& handler, const std::string& install) {
  std::string target = "/api/fetch-app-data.php?b_id=com.app&platform=Google";
  if (!install.empty()) target += "&install=" + install;
  return handler.Handle({"GET", target, {}, {}, ""});
}

std::string Header(const ServerResponse& r, const std::string& name) { return std::string(r.Header(name)); }

// How many of the ids get the new document; each asked twice, which must agree.
int NewAnswers(ConfigRequestHandler& handler, int ids) {
  int given = 0;
  for (int i = 0; i < ids; ++i) {
    const std::string id = "install-" + std::to_string(i);
    const ServerResponse first = Fetch(handler, id), second = Fetch(handler, id);
    EXPECT_EQ(first.Body(), second.Body()) << id;
    given += first.Body() == kNew;
  }
  return given;
}

}  // namespace

TEST(Rollout, TwoThousandInstallsAtTenPercentThenPromoteAndRollback) {
  SqliteConfigStore store(":memory:");
  ConfigRequestHandler handler(store, std::nullopt);
  PublishDocument(store, kApp, kOld, "alice");
  EXPECT_EQ(NewAnswers(handler, 2000), 0);

  EXPECT_EQ(PublishDocument(store, kApp, kNew, "alice", 10).version, 2);
  const int given = NewAnswers(handler, 2000);
  EXPECT_GE(given, 160);  // 10 % +- 2 % of 2000
  EXPECT_LE(given, 240);
  std::printf("10 %% roll-out: %d of 2000 installs got the new version\n", given);
  // The answer depends on the id now: no shared cache may keep it.
  EXPECT_EQ(Header(Fetch(handler, "install-1"), "Cache-Control"), "private, max-age=30");
  // Without an id: what everybody outside the roll-out gets, cacheable by anyone.
  EXPECT_EQ(Fetch(handler, "").Body(), kOld);
  EXPECT_EQ(Header(Fetch(handler, ""), "Cache-Control"), "public, max-age=30");

  // A later roll-out of the same share draws its installs afresh.
  PublishDocument(store, kApp, kOld, "alice");
  PublishDocument(store, kApp, kNew, "alice", 10);
  int both = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string id = "install-" + std::to_string(i);
    both += RolloutBucket(id, 2) < 10 && RolloutBucket(id, 4) < 10;
  }
  EXPECT_LT(both, 60);  // about 1 % would be in both by chance, 10 % if the draw were the same

  EXPECT_EQ(PromoteRollout(store, kApp, "bob").version, 5);
  EXPECT_EQ(NewAnswers(handler, 2000), 2000);
  EXPECT_EQ(Header(Fetch(handler, "install-1"), "Cache-Control"), "public, max-age=30");

  PublishDocument(store, kApp, kOld, "alice", 10);
  EXPECT_EQ(RollBack(store, kApp, std::nullopt, "bob").version, 7);
  EXPECT_EQ(NewAnswers(handler, 2000), 2000);  // version 5, the last full one, for everybody
  EXPECT_THROW(RollBack(store, kApp, std::nullopt, "bob"), StoreRefusal);  // no roll-out to end
  EXPECT_THROW(PromoteRollout(store, kApp, "bob"), StoreRefusal);

  const auto history = store.History(kApp);
  ASSERT_EQ(history.size(), 7u);
  EXPECT_EQ(history[5].rollout, 10);
  EXPECT_EQ(history[6].note, "rollback to 5");
  EXPECT_EQ(history[6].pushedBy, "bob");
}

TEST(Rollout, TheGamesClientSendsOneInstallIdKeptInItsPreferences) {
  mhtest::TestConfigServer server;
  server.Put("com.app", "Google", kOld);
  const int staged = server.store().Put(kApp, kNew, "", "alice", 50);
  TessaroStudio::ServerCommunicator::SetLinkBase(server.base());
  mh::PlayerPrefs::DeleteKey(TessaroStudio::ServerCommunicator::INSTALL_ID_KEYS[0]);
  const std::string id = TessaroStudio::ServerCommunicator::InstallId();
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(TessaroStudio::ServerCommunicator::InstallId(), id);
  EXPECT_TRUE(mh::PlayerPrefs::HasKey(TessaroStudio::ServerCommunicator::INSTALL_ID_KEYS[1]));
  const std::string expected = RolloutBucket(id, staged) < 50 ? kNew : kOld;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(TessaroStudio::ServerCommunicator::GetNetworkIdsJson("com.app", "Google"), expected);
  TessaroStudio::ServerCommunicator::SetLinkBase(std::nullopt);
}
