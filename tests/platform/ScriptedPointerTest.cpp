#include <gtest/gtest.h>

#include <string>

#include "platform/input/ScriptedPointer.h"

using namespace mh;

TEST(ScriptedPointer, DeliversInTimeOrderOneTapAFrameAndForgetsWhatItDelivered) {
  ScriptedPointer p;
  std::string error;
  ASSERT_TRUE(p.Parse("{\"at\":2,\"tap\":[30,40]}\n{\"at\":1,\"down\":[10,20]}\n{\"at\":1.5,\"up\":[11,21]}\n", &error))
      << error;
  EXPECT_FALSE(p.Next(0.5).pointerPressed);
  FrameInput down = p.Next(1.0);
  EXPECT_TRUE(down.pointerPressed);
  EXPECT_EQ(down.pointerPosition.x, 10);
  EXPECT_FALSE(p.Next(1.6).pointerPressed);
  EXPECT_EQ(p.pending(), 1u);
  EXPECT_TRUE(p.Next(2.0).pointerPressed);  // the tap: down for one frame
  EXPECT_FALSE(p.Next(2.1).pointerPressed);
  EXPECT_TRUE(p.finished());
  EXPECT_EQ(p.pending(), 0u);
}

TEST(ScriptedPointer, ALongRunKeepsOnlyTheEventsStillToCome) {
  // A bot taps all game long: the queue must not grow with the taps already made.
  ScriptedPointer p;
  double now = 0;
  for (int i = 0; i < 100000; ++i) {
    p.Tap({static_cast<float>(i % 1080), 500});
    now += 1.0 / 60;
    p.Next(now);
    p.Next(now + 0.5 / 60);
    ASSERT_LE(p.pending(), 1u) << "after tap " << i;
  }
  EXPECT_TRUE(p.finished());
}

TEST(ScriptedPointer, ADownWithNoLaterUpHoldsThePointerToTheEnd) {
  ScriptedPointer p;
  std::string error;
  ASSERT_TRUE(
      p.Parse("{\"session\":\"minihub\",\"seed\":3}\n{\"at\":1,\"down\":[10,20]}\n{\"at\":1.5,\"closeAdvert\":true}\n"
              "{\"at\":4,\"end\":true}\n",
              &error))
      << error;
  EXPECT_EQ(p.endTime(), 4);
  EXPECT_TRUE(p.Next(1.0).pointerPressed);
  EXPECT_EQ(p.TakeAdvertCloses(), 0);
  EXPECT_TRUE(p.Next(2.0).pointerPressed);
  EXPECT_EQ(p.TakeAdvertCloses(), 1);
  EXPECT_TRUE(p.Next(9.0).pointerPressed);
  EXPECT_FALSE(p.finished()) << "a held pointer is still the script's";
}
