#pragma once
// The shape filler's manager: drops a piece from a dispenser on each tap of its button, wins
// the level two seconds after the last drop once every dispenser is empty, and loses it on
// the first piece (or anything) that reaches a lose zone.
#include <vector>

#include "games/puzzle/shape_filler/ShapeFiller.h"
#include "platform/core/Component.h"

namespace mh {

class ShapFillerController;

class ShapFillerManager : public Component {
 public:
  static ShapFillerManager* Instance() { return instance_.get(); }

  // The current level's dispensers: the controller's own list, shared.
  std::vector<ShapeFiller>* shapeFillers = nullptr;
  Ref<ShapFillerController> owner;  // whose list it is
  Ref<GameObject> parent;           // new pieces go under its transform
  bool isFail = false;
  bool isWin = false;
  RoutineHandle winCheckRoutine;

  static constexpr float kWinWait = 2;  // seconds after the last drop

  void Awake() override;

  // Bound to the dispensers' buttons, each with its index.
  void InstantiateObj(int id);
  void CheckFail();

  // The dispenser with this index, or none (also once the level that owns the list is gone).
  ShapeFiller* Dispenser(int id);
  int DispenserCount();

 private:
  Routine CheckWin();

  static inline Ref<ShapFillerManager> instance_;
};

}  // namespace mh
