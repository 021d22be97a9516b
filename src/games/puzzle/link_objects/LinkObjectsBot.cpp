/*
 * Plans a complete stroke once, then plays it by holding the pointer on one waypoint per frame and
 * letting go after the last. The plan uses the game's own link rule, so each planned link is one
 * that LinkObjects accepts.
 */
#include "games/puzzle/link_objects/LinkObjectsBot.h"

#include <algorithm>

#include "games/puzzle/link_objects/LinkObjects.h"
#include "games/puzzle/link_objects/LinkStroke.h"
#include "hub/GameInitializer.h"
#include "platform/render/Camera.h"

namespace mh {

namespace {

// Gives the screen origin when there is no main camera.
Vec2 ToScreen(Vec3 world) {
  Camera* cam = Camera::main();
  Vec3 s = cam ? cam->WorldToScreenPoint(world) : Vec3{};
  return {s.x, s.y};
}

}  // namespace

void LinkObjectsBot::Plan(const LinkObjects& game, const GameObject& level) {
  // Set before the search, so a level without a stroke is not searched again every frame.
  planned_ = true;
  std::vector<LinkableObject*> all = level.GetComponentsInChildren<LinkableObject>();
  std::vector<int> groups;
  for (LinkableObject* obj : all)
    if (std::find(groups.begin(), groups.end(), obj->objectID) == groups.end()) groups.push_back(obj->objectID);
  // Takes the first group that has a full stroke; finishing any one group wins.
  for (int group : groups) {
    std::vector<LinkableObject*> members;
    for (LinkableObject* obj : all)
      if (obj->objectID == group) members.push_back(obj);
    // Entries are indices into members, not into all, and so are those in the stroke.
    std::vector<std::vector<int>> links(members.size());
    for (std::size_t i = 0; i < members.size(); ++i)
      for (std::size_t j = 0; j < members.size(); ++j)
        if (i != j && game.IsAlignedAndWithinDistance(*members[i], *members[j]))
          links[i].push_back(static_cast<int>(j));
    std::vector<int> stroke = link_objects::FindStroke(links);
    if (stroke.empty()) continue;
    Vec3 from = members[static_cast<std::size_t>(stroke.front())]->transform().position();
    waypoints_ = {from};
    for (std::size_t k = 1; k < stroke.size(); ++k) {
      Vec3 to = members[static_cast<std::size_t>(stroke[k])]->transform().position();
      // Step 0 is left out because the previous link already ended there. A stroke over three
      // objects gives 1 + 2 * kStepsPerLink waypoints.
      for (int s = 1; s <= kStepsPerLink; ++s)
        waypoints_.push_back(Vec3::Lerp(from, to, static_cast<float>(s) / static_cast<float>(kStepsPerLink)));
      from = to;
    }
    return;
  }
}

void LinkObjectsBot::Update(BotContext& context) {
  GameObject* level = context.driver.prevLevel.get();
  LinkObjects* game = level ? level->GetComponent<LinkObjects>() : nullptr;
  if (!game || game->isComplete || released_) return;
  if (!planned_) Plan(*game, *level);
  if (waypoints_.empty()) return;
  if (next_ < waypoints_.size()) {
    // A press that was not taken is lifted and made again on the stroke's first object.
    if (next_ == 1 && !game->isLinking) {
      context.releaseScreen();
      next_ = 0;
      return;
    }
    context.holdScreen(ToScreen(waypoints_[next_++]));
    return;
  }
  // Comes one frame after the last waypoint, since the game links only while the pointer is held.
  context.releaseScreen();
  released_ = true;
}

}  // namespace mh
