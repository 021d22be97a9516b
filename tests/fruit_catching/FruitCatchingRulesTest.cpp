// Fruit catching's rules through the real hub: spawning, falling and missing, the fruit-only
// start, the basket under the finger and its bounds, a fruit scoring once, and the one loss
// on an obstacle that freezes all.
#include <cmath>

#include "fruit_catching/FruitCatchingFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "shell/PlaySound.h"

namespace mhtest {
namespace {

using FruitCatching = FruitCatchingFixture;

TEST_F(FruitCatching, ItemsSpawnAboveTheScreenAtRandomPlacesAndMissesCostNothing) {
  basket().GetComponent<mh::BoxCollider2D>()->SetEnabled(false);  // nothing is caught
  spawner().fruitCaught = true;                                   // as after the first catch
  EXPECT_NEAR(spawner().screenHalfWidth, 5.4f, 1e-4f);
  std::vector<double> spawnTimes;
  int fruits = 0, total = 0;
  std::vector<mh::Ref<mh::FruitCatchingItem>> seen;
  double start = world.time();
  while (world.time() < start + 200) {
    sim.Step();
    for (mh::FruitCatchingItem* item : Items()) {
      bool known = false;
      for (auto& s : seen) known = known || s.get() == item;
      if (known) continue;
      seen.emplace_back(item);
      ++total;
      fruits += item->isFruit;
      spawnTimes.push_back(world.time());
      mh::Vec3 p = item->transform().position();
      EXPECT_LE(std::fabs(p.x), 5.4f + 1e-4f);
      EXPECT_NEAR(p.y, 10.6f, item->fallSpeed * 0.021f) << "one frame's fall below its spawn point";
    }
    // Out of sight below the screen, an item is removed.
    for (mh::FruitCatchingItem* item : Items()) EXPECT_GE(item->transform().position().y, -10.6f - 0.2f);
  }
  ASSERT_GT(total, 60);
  EXPECT_GE(spawnTimes.front() - start, 0);
  for (std::size_t i = 1; i < spawnTimes.size(); ++i) {
    double gap = spawnTimes[i] - spawnTimes[i - 1];
    EXPECT_GE(gap, 1 - 0.021) << "spawn " << i;
    EXPECT_LE(gap, 3 + 0.021) << "spawn " << i;
  }
  double share = static_cast<double>(fruits) / total;
  EXPECT_GT(share, 0.15);
  EXPECT_LT(share, 0.45);
  EXPECT_EQ(driver().score, 0);
  EXPECT_TRUE(Lines("result").empty()) << "a missed obstacle costs nothing either";
}

TEST_F(FruitCatching, OnlyFruitFallsUntilTheFirstCatch) {
  basket().GetComponent<mh::BoxCollider2D>()->SetEnabled(false);  // a player who catches nothing
  spawner().minSpawnInterval = spawner().maxSpawnInterval = 0.5f;
  std::vector<mh::Ref<mh::FruitCatchingItem>> known;
  int obstacles = 0;
  // Runs until `count` more items have fallen.
  auto watch = [&](std::size_t count) {
    const std::size_t until = known.size() + count;
    while (known.size() < until) {
      sim.Step();
      for (mh::FruitCatchingItem* item : Items()) {
        bool old = false;
        for (auto& k : known) old = old || k.get() == item;
        if (old) continue;
        known.emplace_back(item);
        obstacles += !item->isFruit;
      }
    }
  };
  // Forty items in a row, with seven in ten drawn as obstacles: all fruit while none is caught.
  watch(40);
  EXPECT_EQ(obstacles, 0);
  EXPECT_TRUE(Lines("result").empty());
  // Once a fruit is in the basket, obstacles fall too.
  basket().GetComponent<mh::BoxCollider2D>()->SetEnabled(true);
  DropOnBasket(true);
  ASSERT_TRUE(RunUntil([&] { return driver().score == 1; }, 1));
  basket().GetComponent<mh::BoxCollider2D>()->SetEnabled(false);
  watch(20);
  EXPECT_GT(obstacles, 5);
}

TEST_F(FruitCatching, TheBasketStandsUnderTheHeldFingerAndStaysOnScreen) {
  mh::Camera& cam = *mh::Camera::main();
  const float y = basket().transform().position().y;
  // A quick flick: 260 canvas px to the right in 0.2 s, then the finger is lifted.
  sim.pointer().Hold({540, 300});
  sim.Step();
  EXPECT_NEAR(basketX(), 0, 1e-4f);
  for (int i = 1; i <= 12; ++i) {
    sim.pointer().Hold({540 + 260.0f * static_cast<float>(i) / 12, 300});
    sim.Step();
  }
  sim.pointer().Release();
  Run(0.5);
  EXPECT_NEAR(basketX(), cam.ScreenToWorldPoint({800, 300, 0}).x, 1e-4f) << "all the way, not part of it";
  EXPECT_NEAR(basket().transform().position().y, y, 1e-5f);
  // Without the finger it stays; held far off screen it stops at the edge.
  float x = basketX();
  for (int i = 0; i < 20; ++i) Frame(0.02, false, 0);
  EXPECT_FLOAT_EQ(basketX(), x);
  for (float screenX : {-3000.0f, 4000.0f}) {
    Frame(0.02, true, screenX);
    EXPECT_NEAR(std::fabs(basketX()), 5.4f, 1e-4f);
    EXPECT_LE(std::fabs(basketX()), 5.4f + 1e-5f);
  }
}

TEST_F(FruitCatching, ACaughtFruitStaysInTheBasketAndScoresOnce) {
  basket().GetComponent<mh::BoxCollider2D>()->SetEnabled(true);
  spawner().minSpawnInterval = spawner().maxSpawnInterval = 1000;  // only the test's items
  mh::PlaySound& sound = *mh::PlaySound::Instance();
  mh::Ref<mh::GameObject> fruit = DropOnBasket(true);
  ASSERT_TRUE(RunUntil([&] { return driver().score > 0; }, 1));
  EXPECT_EQ(fruit->transform.parent(), &basket().transform());
  EXPECT_EQ(fruit->GetComponent<mh::FruitCatchingItem>(), nullptr) << "it stops falling";
  mh::Vec3 local = fruit->transform.localPosition();
  EXPECT_LE(std::fabs(local.x), 0.8f);
  EXPECT_FLOAT_EQ(local.y, -0.2f);
  EXPECT_EQ(sound.source2->clip, sound.objCatching);
  EXPECT_EQ(Lines("pref", "\"key\":\"Catching\"").size(), 1u) << "the high score is stored";

  // It rides along with the basket, and nothing scores it again.
  for (int i = 0; i < 60; ++i) Frame(0.02, true, 900);
  EXPECT_EQ(fruit->transform.parent(), &basket().transform());
  EXPECT_NEAR(fruit->transform.position().x - basketX(), local.x, 1e-4f);
  DropOnBasket(true);
  ASSERT_TRUE(RunUntil([&] { return driver().score > 1; }, 1));
  Run(1);
  EXPECT_EQ(driver().score, 2);
  EXPECT_EQ(basket().transform().childCount(), 3) << "its picture and two fruits";

  // Something without the item component in the opening is ignored.
  mh::GameObject* stray = world.CreateObject("Stray", &level().transform);
  stray->AddComponent<mh::CircleCollider2D>()->radius = 0.4f;
  stray->transform.SetPosition({basketX(), mh::fruit_catching::kBasketY - 0.45f, 0});
  Run(0.2);
  EXPECT_EQ(driver().score, 2);
  EXPECT_TRUE(Lines("result").empty());
}

TEST_F(FruitCatching, TheFirstObstacleCaughtLosesOnceAndFreezesTheGame) {
  mh::PlaySound& sound = *mh::PlaySound::Instance();
  spawner().minSpawnInterval = spawner().maxSpawnInterval = 0.5f;
  Run(2);
  DropOnBasket(false);
  ASSERT_TRUE(RunUntil([&] { return spawner().IsLose; }, 1));
  EXPECT_EQ(Lines("result", "\"lose\"").size(), 1u);
  EXPECT_EQ(sound.source3->clip, sound.objDrop);
  EXPECT_TRUE(sound.source3->isPlaying());

  // Everything stops where it is, the basket too.
  std::vector<std::pair<mh::Ref<mh::FruitCatchingItem>, mh::Vec3>> frozen;
  for (auto* item : Items()) frozen.emplace_back(item, item->transform().position());
  float x = basketX();
  for (int i = 0; i < 100; ++i) Frame(0.02, true, 1000);
  EXPECT_FLOAT_EQ(basketX(), x);
  for (auto& [item, at] : frozen) {
    if (item) {
      EXPECT_EQ(item->transform().position().y, at.y);
    }
  }
  // The wait that was running ends with one more item, then spawning stops.
  EXPECT_EQ(Items().size(), frozen.size() + 1);

  // A second obstacle in the basket reports and plays nothing.
  sound.source3->Stop();
  mh::GameObject* second = DropOnBasket(false);
  second->transform.SetPosition({x, mh::fruit_catching::kBasketY - 0.45f, 0});
  Run(0.5);
  EXPECT_FALSE(sound.source3->isPlaying());
  EXPECT_EQ(Lines("result").size(), 1u);
}

}  // namespace
}  // namespace mhtest
