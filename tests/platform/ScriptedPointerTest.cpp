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

// Keys: a tap is down for one step, a press holds until its release (or to the end), a key
// changes once a step (a tap and a release of it in one step are seen one after the other), and
// a line that names no key is refused with its line number.
TEST(ScriptedPointer, KeysTapHoldAndRelease) {
  ScriptedPointer p;
  std::string error;
  ASSERT_TRUE(
      p.Parse("{\"at\":1,\"key\":\"Space\"}\n{\"at\":1,\"key\":\"Left\",\"down\":true}\n"
              "{\"at\":2,\"key\":\"Digit7\",\"down\":true}\n{\"at\":2,\"key\":\"Digit7\",\"down\":false}\n"
              "{\"at\":3,\"key\":\"Left\",\"down\":false}\n{\"at\":4,\"key\":\"Enter\",\"down\":true}\n",
              &error))
      << error;
  const KeyMask space = KeyBit(Key::Space), left = KeyBit(Key::Left), seven = KeyBit(Key::Digit7);
  EXPECT_EQ(p.Next(1.0).keys, space | left);
  EXPECT_EQ(p.Next(1.1).keys, left) << "a tapped key is up at the next step";
  EXPECT_EQ(p.Next(2.0).keys, left | seven);
  EXPECT_EQ(p.Next(2.1).keys, left) << "its release in the same step comes a step later";
  EXPECT_EQ(p.Next(3.0).keys, 0u);
  EXPECT_EQ(p.Next(4.0).keys, KeyBit(Key::Enter));
  EXPECT_EQ(p.Next(9.0).keys, KeyBit(Key::Enter));
  EXPECT_FALSE(p.finished()) << "a held key is still the script's";

  for (const char* bad :
       {"{\"at\":1,\"key\":\"F13\"}", "{\"at\":1,\"key\":3}", "{\"at\":1,\"key\":\"Space\",\"down\":1}"}) {
    ScriptedPointer q;
    EXPECT_FALSE(q.Parse(std::string("{\"at\":0,\"key\":\"Up\"}\n") + bad + "\n", &error)) << bad;
    EXPECT_EQ(error.rfind("script line 2: ", 0), 0u) << error;
  }
}
