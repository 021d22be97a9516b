#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/Recorder.h"

using namespace mh;
using mhtest::Recorder;

TEST(Lifecycle, CallbacksRunInOrderAcrossFrames) {
  World world;
  std::vector<std::string> log;
  GameObject* obj = world.CreateObject("A");
  obj->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  world.Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}
