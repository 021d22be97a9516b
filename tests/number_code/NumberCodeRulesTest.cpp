// The moving number code through the real hub: the code, the bus and the sign, and the
// keypad's entry and verdicts.
#include <gtest/gtest.h>

#include <functional>

#include "number_code/NumberCodeFixture.h"
#include "platform/core/Log.h"
#include "shell/PlaySound.h"
#include "support/Drawn.h"

using namespace mh;
using namespace mhtest;

namespace {

using NumberCode = NumberCodeFixture;

// Equal digit counts on neighbouring levels pass, since the check is only that the count never
// drops. Starting previous at 0 leaves level 1 with nothing to beat.
TEST_F(NumberCode, TheCodeHasOneDigitPerSlotAndGrowsWithTheLevel) {
  int previous = 0;
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayLevel(level);
    // Stored levels count from 1 and the table from 0, so level 10 reads entry 9.
    const auto& levelData = number_code::Levels()[static_cast<std::size_t>(level - 1)];
    EXPECT_EQ(Game()->isObjectMoving, levelData.bus);
    EXPECT_EQ(Game()->targetSequence.size(), Game()->userDigitTexts.size());
    EXPECT_EQ(static_cast<int>(Game()->userDigitTexts.size()), levelData.digits);
    EXPECT_GE(levelData.digits, previous);
    previous = levelData.digits;
  }
  // Many draws: every digit in 0..9, and a code may begin with 0.
  bool leadingZero = false;
  // The draws call the generator directly on the running game, so no restart is needed. If the
  // first digit is drawn evenly, the chance that 300 codes all miss a leading 0 is 0.9 to the
  // power 300, far too small to make the test flaky.
  for (int draw = 0; draw < 300; ++draw) {
    Game()->GenerateTargetSequence();
    ASSERT_EQ(Game()->targetSequence.size(), Game()->userDigitTexts.size());
    for (int d : Game()->targetSequence) ASSERT_TRUE(d >= 0 && d <= 9) << d;
    leadingZero = leadingZero || Game()->targetSequence.front() == 0;
  }
  EXPECT_TRUE(leadingZero);
}

TEST_F(NumberCode, TheBusShowsTheCodeAtOnceAndDrivesToTheEndPoint) {
  PlayLevel(kBusLevel);
  PlaySound& sound = *PlaySound::Instance();
  EXPECT_EQ(sound.source1->clip, sound.busDrive);
  EXPECT_TRUE(Game()->codeShown());
  EXPECT_EQ(Shown(), Game()->TargetText());
  // Slots() writes one underscore per empty slot, so this also pins the first bus level at three
  // digits.
  EXPECT_EQ(Slots(), "___");
  Vec3 end = Game()->endPoint->transform.position();
  float duration = Game()->moveDuration;
  // Half way through, the bus must still be more than one unit to the right of its end point,
  // which shows both that it drives leftwards and that it does not jump there. The second run adds
  // 0.1 s so that frame rounding cannot stop it short.
  Run(duration / 2);
  EXPECT_GT(Game()->movingObj->transform.position().x, end.x + 1);
  Run(duration / 2 + 0.1);
  EXPECT_NEAR(Game()->movingObj->transform.position().x, end.x, 1e-3);
}

TEST_F(NumberCode, TheSignSlidesInFlickeringThenShowsTheCode) {
  PlayLevel(kScrambleLevel);
  MovingNumberGame& g = *Game();
  Vec3 start = g.startPoint->transform.position(), end = g.endPoint->transform.position();
  // The digit labels are children of the sign, so the slide is read from their parent's position.
  Transform& sign = *g.movingDigitTexts.front()->transform().parent();
  EXPECT_FALSE(g.codeShown());
  int changes = 0;
  std::string last = Shown();
  float lastX = sign.position().x;
  double began = world.time();
  // The ten-second limit on world time lets a sign that never settles fail at the assertion below
  // instead of looping forever.
  while (!g.codeShown() && world.time() < began + 10) {
    sim.Step();
    if (Shown() != last) ++changes;
    // The end lies at a smaller x than the start, so x may fall or stand still but not rise. The
    // next check rules out overshooting the end; 1e-3 allows for float rounding.
    EXPECT_LE(sign.position().x, lastX + 1e-3f) << "the sign only moves towards its end";
    EXPECT_GE(sign.position().x, end.x - 1e-3f);
    last = Shown();
    lastX = sign.position().x;
  }
  ASSERT_TRUE(g.codeShown());
  EXPECT_LT(end.x, start.x);
  // One step per shuffle interval, each adding one logic step's time.
  const double steps = g.moveDuration / kLogicStep;
  // The slide lasts the number of steps times the shuffle interval, not moveDuration itself. For
  // instance, a duration of 2 s with steps of 0.02 s and an interval of 0.05 s would make 100
  // steps and take 5 s.
  EXPECT_NEAR(world.time() - began, steps * g.shuffleInterval, 2 * g.shuffleInterval + 0.05);
  // Half the steps is enough because a fresh shuffle can repeat the same digits, and changes
  // between two frames count once.
  EXPECT_GT(changes, steps / 2) << "the digits flicker while the sign moves";
  EXPECT_EQ(Shown(), g.TargetText());
  EXPECT_EQ(sign.position(), end);
  PlaySound& sound = *PlaySound::Instance();
  EXPECT_EQ(sound.source3->clip, sound.numberHide);
}

TEST_F(NumberCode, TheCodeHidesBeforeTheKeysTakeADigit) {
  for (int level : {kBusLevel, kScrambleLevel}) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayLevel(level);
    MovingNumberGame& g = *Game();
    ASSERT_TRUE(RunUntil([&] { return g.codeShown(); }, 10));
    const double shownAt = world.time();
    // These refused presses run four frames, two for each key. They fall inside the measured time
    // because shownAt was taken before them.
    Type(g.TargetText().substr(0, 1));
    PressKey(number_code::kBackspaceKey);
    EXPECT_EQ(Slots(), "___") << "a key is refused while the code shows";
    EXPECT_EQ(Shown(), g.TargetText());
    WaitForKeypad();
    EXPECT_EQ(Shown(), std::string(g.TargetText().size(), '?')) << "typed from memory";
    // The bus hides it as it drives off; the sign shows each digit for its share of time.
    const double shown = world.time() - shownAt;
    if (level == kBusLevel)
      EXPECT_NEAR(shown, g.moveDuration, 0.1);
    else
      EXPECT_NEAR(shown, g.showSecondsPerDigit * static_cast<double>(g.TargetText().size()), 0.1);
    // This is the same digit that was refused above, so the difference comes from the keypad
    // having opened and not from the key.
    Type(g.TargetText().substr(0, 1));
    EXPECT_EQ(Slots().substr(0, 1), g.TargetText().substr(0, 1));
  }
}

// Each case types keys, then looks at the slots, the verdict and the log.
struct EntryCase {
  const char* what;
  int level;
  // A function rather than a fixed text, because the code is drawn when the level starts, after
  // the table is built. It is called once the keypad is open.
  std::function<std::string(NumberCodeFixture&)> keys;  // digits, 'b' for backspace
  // Three forms are told apart: kTheWrongCode stands for the fixture's wrong code, an empty text
  // for the target code, and other text is compared as written.
  const char* slots;                                    // after the keys
  const char* outcome;                                  // "" for none yet
};

// Recognised by its address, not its letters, so a case must name this constant; a separate
// literal with the same words need not match.
constexpr const char* kTheWrongCode = "the wrong code";

TEST_F(NumberCode, TheKeypadFillsTheSlotsAndTheLastSlotIsJudged) {
  const EntryCase cases[] = {
      {"two digits", kBusLevel, [](NumberCodeFixture&) { return std::string("12"); }, "12_", ""},
      {"a backspace takes the last digit", kBusLevel, [](NumberCodeFixture&) { return std::string("12b"); }, "1__", ""},
      {"a backspace on an empty entry does nothing", kBusLevel, [](NumberCodeFixture&) { return std::string("bb7"); },
       "7__", ""},
      {"the right code in bus mode", kBusLevel, [](NumberCodeFixture& f) { return f.Game()->TargetText(); }, "", "win"},
      {"a corrected right code", kBusLevel,
       [](NumberCodeFixture& f) { return f.WrongCode().substr(0, 2) + "bb" + f.Game()->TargetText(); }, "", "win"},
      {"a wrong code stays in the slots", kBusLevel, [](NumberCodeFixture& f) { return f.WrongCode(); }, kTheWrongCode,
       "lose"},
      {"the right code in scramble mode", kScrambleLevel, [](NumberCodeFixture& f) { return f.Game()->TargetText(); },
       "", "win"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayLevel(c.level);
    WaitForKeypad();
    LogCapture log;
    // Results are compared with this count, so those logged by earlier cases do not matter.
    int results = Results();
    std::string keys = c.keys(*this);
    // Backspace has to be split off here, since Type turns each character into a digit by
    // subtracting '0', and 'b' would give 50.
    for (char k : keys) k == 'b' ? PressKey(number_code::kBackspaceKey) : Type(std::string(1, k));
    std::string expectedSlots = c.slots == kTheWrongCode ? WrongCode() : *c.slots ? c.slots : Game()->TargetText();
    EXPECT_EQ(Slots(), expectedSlots);
    EXPECT_EQ(Game()->judged(), *c.outcome != 0);
    if (!*c.outcome) {
      EXPECT_EQ(Results(), results);
      continue;
    }
    ASSERT_EQ(Results(), results + 1);
    // The closing quote is left out of the search text, so the outcome is matched by its
    // beginning.
    EXPECT_NE(Lines("result").back().find(std::string("\"outcome\":\"") + c.outcome), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Debug, std::string(c.outcome) == "win" ? "You win!" : "You fail!"));
    // The keypad is shut after the verdict.
    Type("0");
    // The slots are already full, so an extra digit would have no room; the backspace is the key
    // that would visibly change them if the keypad still took input.
    PressKey(number_code::kBackspaceKey);
    EXPECT_EQ(Slots(), expectedSlots);
    EXPECT_EQ(Results(), results + 1);
    ASSERT_TRUE(RunUntil([&] { return !Lines("panel").empty(); }, 3));
  }
}

TEST_F(NumberCode, AWrongCodeShowsRedThenTheRightCodeBeforeTheLosePanel) {
  PlayLevel(kBusLevel);
  WaitForKeypad();
  // The wrong code differs in its last digit alone, with 9 wrapping to 0: 123 gives 124 and 129
  // gives 120. The two texts therefore cannot be equal, and the drawn digits tell which one is up.
  const std::string wrong = WrongCode(), code = Game()->TargetText();
  // The digits drawn in the entry slots, and the colour of the first.
  auto drawn = [&](Color* colour) {
    std::string out;
    for (const DrawCommand& c : DrawnBy(world, "SlotDigit")) {
      // The colour is copied until some text has been collected, so later digits do not overwrite
      // it.
      if (out.empty() && colour) *colour = c.color;
      out += c.text;
    }
    return out;
  };
  Type(wrong);
  Color colour;
  EXPECT_EQ(drawn(&colour), wrong) << "the wrong entry stays up";
  EXPECT_EQ(colour, MovingNumberGame::kWrongColour);
  // The wait starts after the last key has been judged, and the extra 0.05 s carries it just past
  // the swap to the right code.
  Run(MovingNumberGame::kAnswerDelay + 0.05);
  EXPECT_EQ(drawn(&colour), code) << "then the code itself";
  EXPECT_EQ(colour, MovingNumberGame::kAnswerColour);
  EXPECT_TRUE(Lines("panel").empty()) << "before the lose panel";
  EXPECT_EQ(hub().currentGame->loseReason, "Wrong code: the right one is shown");
  ASSERT_TRUE(RunUntil([&] { return !Lines("panel").empty(); }, 2));
}

TEST_F(NumberCode, OnlyAWinInScrambleModeOpensTheJailDoor) {
  PlaySound& sound = *PlaySound::Instance();
  // The bus level goes first so that a gate clip left on source1 by the scramble win cannot be
  // mistaken for one played by the bus win.
  for (int level : {kBusLevel, kScrambleLevel}) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayLevel(level);
    WaitForKeypad();
    GameObject* door = Game()->jailDoor.get();
    // The door exists in the scramble level alone, so the null pointer also selects the branch
    // below.
    ASSERT_EQ(door != nullptr, level == kScrambleLevel);
    Type(Game()->TargetText());
    if (!door) {
      EXPECT_NE(sound.source1->clip, sound.gateOpen);
      continue;
    }
    EXPECT_EQ(sound.source1->clip, sound.gateOpen);
    // The clip is set as soon as the code is judged, but the door needs time to swing before its
    // final rotation is compared.
    Run(0.6);
    Quat open = Quat::AngleAxis(-135, Vec3::Up());
    EXPECT_LT(Quat::Angle(door->transform.localRotation(), open), 0.01f);
  }
}

}  // namespace
