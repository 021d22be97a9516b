#pragma once
// The one-stroke link puzzle: the player presses on an object and drags a line from object
// to object; a link is made only to an object of the same group that lies straight beside
// the line's end (same row or column) within reach. Lifting the finger wins when every
// object of that group is on the line and loses otherwise. One stroke per level.
#include <vector>

#include "games/puzzle/link_objects/LinkableObject.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

namespace mh {

class LinkObjects : public Component {
 public:
  // Settings (level data).
  float linkDistance = 1.5f;

  // State.
  Ref<LinkableObject> startObject;  // the line's fixed end: the first object, then the last linked
  Ref<LineRenderer> currentLine;
  bool isLinking = false;
  std::vector<Ref<LinkableObject>> linkedObjects;
  bool isComplete = false;

  void Update() override;

  // Same x or same y (up to one part in a million), and at most `reach` apart.
  static bool IsAlignedAndWithinDistance(Vec3 a, Vec3 b, float reach);
  bool IsAlignedAndWithinDistance(const LinkableObject& a, const LinkableObject& b) const;

 private:
  LinkableObject* ObjectUnderPointer() const;
  void StartLine(LinkableObject& obj);
  void UpdateLineToMousePosition();
  void LinkToObject(LinkableObject& target);
  void EndStroke();
  void ResetLine();
  bool AreAllSameIDObjectsLinked() const;
};

}  // namespace mh
