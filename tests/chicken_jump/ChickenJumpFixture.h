#pragma once
// Chicken Jump in the real hub: started from its card at a chosen stored level, with the
// mode answered and the first reset run, and helpers to hold the screen and to read the run.
#include <memory>
#include <string>

#include "games/voice/chicken_jump/ChickenJumpEntry.h"
#include "games/voice/chicken_jump/ChickenJumpLevel.h"
#include "games/voice/chicken_jump/GameManagerScream.h"
#include "games/voice/chicken_jump/VoiceJump.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "platform/audio/GeneratedMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/HubFixture.h"
#include "voice/AudioVisualizer.h"

namespace mhtest {

class ChickenJumpFixture : public HubFixture {
 public:
  using HubFixture::Run;
  using HubFixture::RunUntil;
  void SetUp() override {
    mh::Microphone::SetBackend(std::make_unique<mh::GeneratedMicrophone>());
    StartHub({mh::ChickenJumpEntry()});
  }
  void TearDown() override {
    HubFixture::TearDown();
    mh::Microphone::SetBackend(nullptr);
  }

  // Starts the game at a stored level and runs until its mode panel is up.
  void OpenLevel(int level) {
    mh::PlayerPrefController::SetGameLevel("ChickenJump", level);
    std::size_t starts = Lines("analytics", "game_chickenjump_start").size();
    if (!played_)
      ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::ChickenJump)));
    else
      hub().PlayGame(mh::GameType::ChickenJump);
    played_ = true;
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_chickenjump_start").size() > starts; }, 8));
    Run(0.1);
  }
  // Opens the level, answers the mode panel and runs until control begins.
  void PlayLevel(int level, bool voice, bool flatTrack = false) {
    OpenLevel(level);
    if (flatTrack) FlatTrack();
    ASSERT_TRUE(Press(voice ? mh::chicken_jump::kVoiceButton : mh::chicken_jump::kTouchButton));
    ASSERT_TRUE(RunUntil([&] { return !chicken().isDead; }, 3));
  }

  // Before the run starts: every stage to come is flat ground, nothing to jump.
  void FlatTrack() {
    run().m_stageTemplates = {mh::chicken_jump::StagePrefab(mh::chicken_jump::StageKind::Flat)};
    run().m_stageSpawnPool.clear();
    run().PreCreate(10);
  }

  mh::GameObject& level() const { return *mh::GameManager::Instance()->currentGame->prevLevel.get(); }
  mh::VoiceJump& chicken() const { return *level().GetComponentInChildren<mh::VoiceJump>(); }
  mh::GameManagerScream& run() const { return *mh::GameManagerScream::_instance.get(); }
  mh::Rigidbody2D& body() const { return *chicken().rgb2D.get(); }
  mh::Vec3 position() const { return chicken().transform().position(); }

  void Down() {
    sim.pointer().Hold({540, 1000});
    sim.Step();
  }
  void Up() {
    sim.pointer().Release();
    sim.Step();
  }
  // The generated microphone's loudness, in the analyser's decibels.
  static void Voice(float db) { mh::GeneratedMicrophone::SetTone(mh::GeneratedMicrophone::AmplitudeForDb(db)); }
  // Holds the analyser's published loudness at an exact value (its own measurement is
  // switched off), as the chicken reads it in every physics step.
  void HoldDb(float db) {
    mh::AudioVisualizer* analyser = mh::AudioVisualizer::_instance.get();
    ASSERT_NE(analyser, nullptr);
    analyser->SetEnabled(false);
    analyser->dbValue = db;
  }
  // A tagged trigger of the test's own, to hand to the chicken's trigger callback.
  mh::Collider2D& Tagged(const std::string& tag) {
    mh::GameObject* g = world.CreateObject("Test" + tag, &level().transform);
    g->tag = tag;
    g->transform.SetLocalPosition({100, 100, 0});  // far from everything
    auto* box = g->AddComponent<mh::BoxCollider2D>();
    box->isTrigger = true;
    return *box;
  }
  std::size_t Results(const std::string& outcome) const { return Lines("result", "\"outcome\":\"" + outcome).size(); }

 private:
  bool played_ = false;
};

}  // namespace mhtest
