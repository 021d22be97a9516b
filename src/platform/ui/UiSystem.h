#pragma once
// Hands the pointer to UI elements before the rest of the world sees it.
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace mh {

class World;

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  int order() const override { return -100; }
  bool PointerDown(Vec2 screen) override;
  bool TakesPointerOverModals() const override { return true; }
  void PointerHeld(Vec2 screen) override;
  void PointerUp(Vec2 screen) override;

  // The graphics on screen, back to front (canvases by sorting order, then tree order).
  std::vector<Graphic*> DrawOrder() const;
  // The topmost raycast target under a point, or none.
  Graphic* HitTest(Vec2 screen) const;
  // Effective opacity and pointer rules from the canvas groups above an object.
  static float GroupAlpha(const GameObject& obj);
  static bool GroupInteractable(const GameObject& obj);
  static bool GroupBlocksRaycasts(const GameObject& obj);

 private:
  World& world_;
  Ref<Selectable> pressed_;
};

// A raycast-target graphic of an active canvas is under a screen point (a button, but also
// the timer box or a panel): a press there is the UI's, not the game's behind it.
bool PointerOverUi(World& world, Vec2 screen);

// Finds an active button by object name and clicks it (scripted presses). False if none.
bool PressButtonNamed(World& world, const std::string& name);

}  // namespace mh
