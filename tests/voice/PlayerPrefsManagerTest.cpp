/*
 * Checks that the voice settings accept only in-range values and keep the old value when they
 * refuse one. A parameterized test seeds a preference directly, calls one setter, then compares
 * the getter's result and the captured error log with what the case expects. A separate test
 * covers reads from an empty store and the unrestricted microphone index. All of them share the
 * global PlayerPrefs store, so each installs a fresh in-memory one first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "voice/PlayerPrefsManager.h"

namespace {

using mh::PlayerPrefsManager;

struct SetterCase {
  const char* key;
  void (*set)(float);
  float (*get)();
  float value;
  bool stored;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in SetterCase's namespace; a
// failing case then prints as, say, sensitivity=500.5.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.key << "=" << c.value; }

class VoiceSetters : public ::testing::TestWithParam<SetterCase> {
 protected:
  void SetUp() override { mh::PlayerPrefs::SetStore(std::make_unique<mh::MemoryPrefs>()); }
  void TearDown() override { mh::PlayerPrefs::SetStore(nullptr); }
};

TEST_P(VoiceSetters, StoreValuesInRangeAndRefuseOthersWithAMessage) {
  const auto& c = GetParam();
  // Seeding bypasses the setter, since 0.75 is itself below the sensitivity minimum of 1. No case
  // may use 0.75 as its value, or a refused write would look like a stored one.
  mh::PlayerPrefs::SetFloat(c.key, 0.75f);
  mh::LogCapture log;
  c.set(c.value);
  if (c.stored) {
    EXPECT_EQ(c.get(), c.value);
    EXPECT_TRUE(log.Texts(mh::LogLevel::Error).empty());
  } else {
    EXPECT_EQ(c.get(), 0.75f) << "the stored value stays";
    EXPECT_TRUE(log.Contains(mh::LogLevel::Error, c.message));
  }
}

void SetS(float v) { PlayerPrefsManager::SetSensitivity(v); }
float GetS() { return PlayerPrefsManager::GetSensitivity(); }
void SetT(float v) { PlayerPrefsManager::SetThreshold(v); }
float GetT() { return PlayerPrefsManager::GetThreshold(); }
constexpr const char* kS = "Sensitivity out of range";
constexpr const char* kT = "Threshold out of range";

// NAN has its own rows because every ordered comparison with it is false, so a check like v < min
// || v > max would let it through.
INSTANTIATE_TEST_SUITE_P(Ranges, VoiceSetters,
                         ::testing::Values(SetterCase{"sensitivity", SetS, GetS, 1, true, kS},
                                           SetterCase{"sensitivity", SetS, GetS, 500, true, kS},
                                           SetterCase{"sensitivity", SetS, GetS, 0.5f, false, kS},
                                           SetterCase{"sensitivity", SetS, GetS, 500.5f, false, kS},
                                           SetterCase{"sensitivity", SetS, GetS, NAN, false, kS},
                                           SetterCase{"threshold", SetT, GetT, 0, true, kT},
                                           SetterCase{"threshold", SetT, GetT, 1, true, kT},
                                           SetterCase{"threshold", SetT, GetT, 1.5f, false, kT},
                                           SetterCase{"threshold", SetT, GetT, -0.01f, false, kT},
                                           SetterCase{"threshold", SetT, GetT, NAN, false, kT}));

TEST(PlayerPrefsManagerTest, NothingStoredReadsZeroAndAnyMicrophoneIndexIsKept) {
  mh::PlayerPrefs::SetStore(std::make_unique<mh::MemoryPrefs>());
  EXPECT_EQ(PlayerPrefsManager::GetMicrophone(), 0);
  EXPECT_EQ(PlayerPrefsManager::GetSensitivity(), 0);
  EXPECT_EQ(PlayerPrefsManager::GetThreshold(), 0);
  PlayerPrefsManager::SetMicrophone(-3);
  // Reading the raw key also pins the name under which the index is saved.
  EXPECT_EQ(mh::PlayerPrefs::GetInt("microphone"), -3);
  mh::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
