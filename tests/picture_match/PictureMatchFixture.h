#pragma once
// The memory game in the real hub: started from its card at a chosen stored level, with
// helpers to find the board and tap cards on the screen.
#include <string>
#include <vector>

#include "games/puzzle/picture_match/PictureMatchEntry.h"
#include "games/puzzle/picture_match/_Card.h"
#include "games/puzzle/picture_match/_CardGameManager.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "platform/render/RenderList.h"
#include "support/HubFixture.h"

namespace mhtest {

class PictureMatchFixture : public HubFixture {
 public:
  // Public so that table cases can drive the board.
  using HubFixture::Run;
  using HubFixture::RunUntil;
  void SetUp() override { StartHub({mh::PictureMatchEntry()}); }

  // Starts the game at a stored level and runs until the board has dealt its cards.
  void PlayLevel(int level) {
    mh::PlayerPrefController::SetGameLevel("PictureMatch", level);
    if (!played_)
      ASSERT_TRUE(Press(mh::content::CardButtonName(mh::GameType::PictureMatch)));
    else
      hub().PlayGame(mh::GameType::PictureMatch);
    played_ = true;
    std::size_t starts = Lines("analytics", "game_picturematch_start").size();
    ASSERT_TRUE(RunUntil([&] { return Lines("analytics", "game_picturematch_start").size() > starts; }, 8));
    ASSERT_TRUE(RunUntil([&] { return Board() && Board()->gameStart && !Board()->cards.empty(); }, 1));
  }
  mh::_CardGameManager* Board() const { return mh::_CardGameManager::Instance(); }
  mh::_Card& Card(int id) const { return *Board()->cards[static_cast<std::size_t>(id)].get(); }
  int CardCount() const { return static_cast<int>(Board()->cards.size()); }
  // Runs until the dealt faces have turned face down.
  void WaitForHiddenCards() {
    ASSERT_TRUE(RunUntil(
        [&] {
          for (auto& c : Board()->cards)
            if (c->flipped || c->turning) return false;
          return true;
        },
        2));
  }
  // A tap on the card's place on the screen; the button reacts on the release a frame later.
  void TapCard(int id) {
    sim.pointer().Tap(Card(id).GetComponent<mh::RectTransform>()->WorldRect().center());
    sim.Step();
    sim.Step();
  }
  // Another card with the same picture, or -1.
  int PartnerOf(int id) const {
    for (int i = 0; i < CardCount(); ++i)
      if (i != id && Card(i).SpriteID() == Card(id).SpriteID()) return i;
    return -1;
  }
  // A card whose picture differs from the given one.
  int OtherPictureThan(int id) const {
    for (int i = 0; i < CardCount(); ++i)
      if (Card(i).SpriteID() != Card(id).SpriteID()) return i;
    return -1;
  }
  // The picture drawn over each card this frame, by card id ("" where none is drawn): what a
  // player sees, not the card's own flags.
  std::vector<std::string> DrawnPictures() {
    mh::RenderList list = mh::BuildRenderList(world);
    std::vector<std::string> out;
    for (int id = 0; id < CardCount(); ++id) {
      mh::Vec2 at = Card(id).img->GetComponent<mh::RectTransform>()->WorldRect().center();
      std::string drawn;
      for (const mh::DrawCommand& c : list.commands)
        if (c.kind == mh::DrawKind::Quad && c.source == "Picture" && c.Bounds().Contains(at)) drawn = c.image;
      out.push_back(drawn);
    }
    return out;
  }
  std::string Face(int id) const { return Board()->GetSprite(Card(id).SpriteID()); }
  // Turns every pair still face down, partner after partner; returns the last card tapped.
  int SolveAll() {
    int last = -1;
    for (int i = 0; i < CardCount(); ++i) {
      if (Card(i).flipped || Card(i).turning) continue;
      int partner = -1;
      for (int j = i + 1; j < CardCount() && partner < 0; ++j)
        if (!Card(j).flipped && Card(j).SpriteID() == Card(i).SpriteID()) partner = j;
      TapCard(i);
      TapCard(partner);
      last = partner;
    }
    return last;
  }
  // Turns two cards of different pictures and waits until they lie face down again.
  void Mismatch() {
    int a = -1;
    for (int i = 0; i < CardCount() && a < 0; ++i)
      if (!Card(i).flipped) a = i;
    int b = -1;
    for (int i = 0; i < CardCount() && b < 0; ++i)
      if (!Card(i).flipped && Card(i).SpriteID() != Card(a).SpriteID()) b = i;
    TapCard(a);
    TapCard(b);
    ASSERT_TRUE(RunUntil([&] { return !Card(a).flipped && !Card(a).turning && !Card(b).turning; }, 2));
  }
  // Where the card's front points along the view: -1 face up (half a turn), +1 face down.
  static float Facing(const mh::_Card& card) { return (card.transform().rotation() * mh::Vec3::Forward()).z; }

 private:
  bool played_ = false;
};

}  // namespace mhtest
