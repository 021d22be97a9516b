#pragma once
// The shape filler's manager: drops a piece from a dispenser on each tap of its button (a
// little to one side or the other, so that pieces never balance in a tower on one another),
// and loses the level on the first piece (or anything) that reaches a lose zone. Two seconds
// after the last drop, once every dispenser is empty, the level is won if every piece lies
// inside the shape as drawn; a piece still outside then (stacked above the rim, say) has up
// to kSettleWait more to roll in, and the level is lost if one is outside when all lie still
// or that time is up.
#include <vector>

#include "games/puzzle/shape_filler/SFShapeOutline.h"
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
  Ref<SFShapeOutline> shape;        // the shape to fill
  bool isFail = false;
  bool isWin = false;
  RoutineHandle winCheckRoutine;

  static constexpr float kWinWait = 2;         // seconds after the last drop
  static constexpr float kSettleWait = 2;      // at most, for pieces outside the shape to roll in
  static constexpr float kDropSpread = 0.06f;  // world units either side of the drop point
  static constexpr float kAtRest = 0.05f;      // units per second

  void Awake() override;

  // Bound to the dispensers' buttons, each with its index.
  void InstantiateObj(int id);
  void CheckFail(const char* reason = "");
  // Pieces dropped this level that do not lie inside the shape.
  int PiecesOutside() const;

  // The dispenser with this index, or none (also once the level that owns the list is gone).
  ShapeFiller* Dispenser(int id);
  int DispenserCount();

 private:
  Routine CheckWin();
  bool AnyPieceMoving() const;
  void Judge();

  std::vector<Ref<GameObject>> pieces_;  // dropped this level

  static inline Ref<ShapFillerManager> instance_;
};

}  // namespace mh
