// How much of the portrait playfield each game's board takes at the start of level 1, and
// how large the pieces a player touches are, measured on the frame as it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "hub/GameInitializer.h"
#include "platform/adsdk/AdSimulation.h"
#include "support/Drawn.h"
#include "support/HubFixture.h"

using namespace mh;
using namespace mhtest;

namespace {

struct Board {
  GameType game;
  std::vector<std::string> board;   // the objects that make the board, with all under them
  std::vector<std::string> pieces;  // objects the player touches (none: a tap anywhere plays)
  // The least share of the width.
  float least = 0.6f;
};

const Board kBoards[] = {
    {GameType::SwapCup, {"Cup1", "Cup2", "Cup3"}, {"Cup1"}},
    {GameType::KniefHit, {"Trunk"}, {}},
    {GameType::PictureMatch, {"Panel"}, {}},
    {GameType::FindColor, {"Board"}, {"Tile0"}},
    {GameType::DumbbellPres, {"Dumbbell"}, {}},
    {GameType::MatchChallenge, {"Target1", "Target2", "Crate1"}, {}, 0.45f},
    {GameType::CutsInPieces, {"Board"}, {}},
    {GameType::Decrypt, {"Key1", "Key3", "Key0"}, {"Key1"}},
    {GameType::NailHammer, {"Plank", "Hammer"}, {}},
    {GameType::FoxJump, {"Ground"}, {}},
    {GameType::Catching, {"Ground"}, {"Basket"}},
    {GameType::LengthChallenge, {"Target", "TargetZone", "Grower"}, {}},
    {GameType::BalloonPuzzle, {"Balloons", "Dart0"}, {"TapZone"}},
    {GameType::FillBalls, {"Shape"}, {"Dispenser1"}},
    {GameType::OneLine, {"Board"}, {"Object0"}},
};

class BoardShare : public HubFixture, public ::testing::WithParamInterface<Board> {};

Rect Clipped(Rect r) { return {std::max(r.xMin, 0.0f), r.yMin, std::min(r.xMax, 1080.0f), r.yMax}; }

}  // namespace

TEST_P(BoardShare, TheBoardFillsThePlayfieldAndThePiecesAreFingerSized) {
  const Board& b = GetParam();
  std::vector<GameEntry> games;
  for (const GameEntry& e : content::ShippedCatalogue())
    if (e.type == b.game) games.push_back(e);
  StartHub(games);
  ASSERT_TRUE(StartGameAtLevel(b.game, 1));
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance()->currentGame->levelOpen(); }, 8));
  ASSERT_TRUE(RunUntil([] { return !adsdk::AdSimulation::Get().showing().has_value(); }, 8));
  Run(0.5);
  const RenderList list = BuildRenderList(world);
  // Draw commands name their objects: a name that also stands outside the board ("Label",
  // "Icon") is left out.
  const std::set<std::string> hud = NamesUnder(*GameManager::Instance()->gameplayUI.get());
  std::set<std::string> inBoard, outside = hud;
  std::function<void(Transform&)> walk = [&](Transform& t) {
    const std::string& name = t.gameObject().name;
    if (std::find(b.board.begin(), b.board.end(), name) != b.board.end()) return AddNames(t, &inBoard);
    outside.insert(name);
    for (int i = 0; i < t.childCount(); ++i) walk(*t.GetChild(i));
  };
  walk(GameManager::Instance()->currentGame->prevLevel->transform);
  // A piece drawn by itself is measured alone, else with what is under it.
  auto drawn = [&](const std::string& root) {
    const Rect own = DrawnBounds(list, {root});
    if (own.xMin < own.xMax) return own;
    std::set<std::string> names;
    if (GameObject* obj = world.Find(root)) AddNames(obj->transform, &names);
    for (const std::string& name : hud) names.erase(name);
    return DrawnBounds(list, names);
  };
  for (const std::string& name : outside) inBoard.erase(name);
  const Rect board = Clipped(DrawnBounds(list, inBoard));
  ASSERT_LT(board.xMin, board.xMax) << "no board drawn";
  const float share = board.width() / 1080;
  std::printf("board share %-16s %-22s %3.0f %% (%4.0f px)\n", GameTypeName(b.game), b.board.front().c_str(),
              share * 100, board.width());
  EXPECT_GE(share, b.least);
  for (const std::string& piece : b.pieces) {
    const Rect p = drawn(piece);
    std::printf("piece       %-16s %-22s %4.0f x %4.0f px\n", GameTypeName(b.game), piece.c_str(), p.width(),
                p.height());
    EXPECT_GE(p.width(), 160) << piece << " is narrower than a finger at the 540 px window";
  }
}

INSTANTIATE_TEST_SUITE_P(Level1, BoardShare, ::testing::ValuesIn(kBoards), [](const auto& info) {
  return std::string(GameTypeName(info.param.game)) + "_" + info.param.board.back();
});
