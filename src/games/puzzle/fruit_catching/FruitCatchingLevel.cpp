/*
 * Builds the templates for the playing field and for everything that falls on it. LevelPrefab
 * hands the fruit and obstacle pools to the spawner and gives the basket its trigger, while
 * ItemPrefab makes both pools from one recipe that differs only in picture, speed and the isFruit
 * flag. Sizes come from the header constants the bot also plans with, so the two stay in step.
 */
#include "games/puzzle/fruit_catching/FruitCatchingLevel.h"

#include <string>

#include "games/common/LevelParts.h"
#include "games/puzzle/fruit_catching/FruitBasketController.h"
#include "games/puzzle/fruit_catching/FruitCatchingController.h"
#include "games/puzzle/fruit_catching/FruitCatchingItem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace mh::fruit_catching {

namespace {

using level_parts::Child;
using level_parts::Draw;

// Caught fruit sits behind the basket's front, peeking over its rim.
constexpr int kGroundOrder = -5, kItemOrder = 2, kBasketOrder = 3;

struct ItemKind {
  const char* name;
  const char* picture;
  float fallSpeed;
};

Prefab ItemPrefab(const ItemKind& kind, bool fruit) {
  // The kind is captured by value, so the builder does not depend on the reference passed in.
  return Prefab(kind.name, [kind, fruit](GameObject& root) {
    Draw(root, kind.picture, {0.95f, 0.95f}, kItemOrder);
    // The bot times its passes with this same radius; a different one here would make its
    // predictions wrong.
    root.AddComponent<CircleCollider2D>()->radius = kItemRadius;
    auto* item = root.AddComponent<FruitCatchingItem>();
    item->fallSpeed = kind.fallSpeed;
    // The basket goes by this flag alone: true is kept and scored, false loses the game.
    item->isFruit = fruit;
  });
}

}  // namespace

std::vector<Prefab> FruitPrefabs() {
  static const ItemKind kinds[] = {{"Apple", "emoji:🍎", 5},
                                   {"Banana", "emoji:🍌", 5.5f},
                                   {"Grapes", "emoji:🍇", 4.5f},
                                   {"Strawberry", "emoji:🍓", 5},
                                   {"Orange", "emoji:🍊", 6}};
  std::vector<Prefab> out;
  for (const ItemKind& k : kinds) out.push_back(ItemPrefab(k, true));
  return out;
}

// A new obstacle needs only a row here, as the spawner draws from the whole list.
std::vector<Prefab> ObstaclePrefabs() {
  static const ItemKind kinds[] = {{"Bomb", "emoji:💣", 5}, {"Rock", "emoji:🪨", 6}};
  std::vector<Prefab> out;
  for (const ItemKind& k : kinds) out.push_back(ItemPrefab(k, false));
  return out;
}

Prefab LevelPrefab() {
  return Prefab("FruitCatching", [](GameObject& root) {
    level_parts::Backdrop(root, "fruit_catching_bg");
    Draw(Child(root, "Ground", {0, -8.6f, 1}), "fruit_catching_ground", {10.8f, 2.2f}, kGroundOrder);

    GameObject& spawner = Child(root, "Spawner");
    auto* spawn = spawner.AddComponent<FruitCatchingController>();
    // Both pools are filled while the level is being built; a spawner with an empty pool would
    // drop nothing on that draw.
    spawn->fruitTemplates = FruitPrefabs();
    spawn->obstacleTemplates = ObstaclePrefabs();

    GameObject& basket = Child(root, "Basket", {0, kBasketY, 0});
    Draw(Child(basket, "Picture", {0, -0.72f, 0}), "basket", {2.4f, 1.57f}, kBasketOrder);
    // Kinematic, so the basket is moved by its controller and not by gravity. The falling items
    // carry a collider but no body of their own.
    basket.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* opening = basket.AddComponent<BoxCollider2D>();
    // A trigger reports a fruit entering without pushing it away.
    opening->isTrigger = true;
    opening->offset = {0, kOpeningY};
    opening->size = {kOpeningWidth, kOpeningHeight};
    basket.AddComponent<FruitBasketController>();
  });
}

}  // namespace mh::fruit_catching
