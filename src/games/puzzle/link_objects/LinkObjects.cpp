/*
 * Turns one press, drag and release into a stroke over linkable objects and reports the result.
 * Update finds the object under the pointer by raycast; StartLine takes the first one,
 * LinkToObject adds further ones, and EndStroke judges the stroke on release. startObject moves on
 * to the newest linked object, so group and reach are checked from the line's end, while
 * currentLine stays the first object's renderer and gathers the points.
 */
#include "games/puzzle/link_objects/LinkObjects.h"

#include <cmath>

#include "games/common/GameOutcome.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics3d/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

void LineDrawSound() {
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->lineDraw, true);
}

Vec2 Pointer() {
  Vec3 p = Input::mousePosition();
  return {p.x, p.y};
}

}  // namespace

// With cells 1.2 apart and a reach of 1.5, the next cell in a row passes, the one after it (2.4)
// is too far, and a diagonal one shares neither x nor y.
bool LinkObjects::IsAlignedAndWithinDistance(Vec3 a, Vec3 b, float reach) {
  bool aligned = mathf::Approximately(a.x, b.x) || mathf::Approximately(a.y, b.y);
  return aligned && Vec3::Distance(a, b) <= reach;
}

bool LinkObjects::IsAlignedAndWithinDistance(const LinkableObject& a, const LinkableObject& b) const {
  return IsAlignedAndWithinDistance(a.transform().position(), b.transform().position(), linkDistance);
}

LinkableObject* LinkObjects::ObjectUnderPointer() const {
  RaycastHit hit;
  if (!Physics::ScreenRaycast(Pointer(), hit) || !hit.gameObject) return nullptr;
  return hit.gameObject->GetComponent<LinkableObject>();
}

void LinkObjects::Update() {
  if (isComplete) return;
  // A press on the UI (an overlay button, the timer box) is the UI's alone.
  if (Input::GetMouseButtonDown(0) && !PointerOverUi(world(), Pointer()))
    if (LinkableObject* obj = ObjectUnderPointer()) StartLine(*obj);
  // LinkToObject replaces startObject, so a frame adds at most one link and the next frame
  // measures from the new end. isLinked keeps an object from being taken twice.
  if (Input::GetMouseButton(0) && startObject && isLinking) {
    UpdateLineToMousePosition();
    LinkableObject* from = startObject.get();
    LinkableObject* hit = ObjectUnderPointer();
    if (hit && hit != from && hit->objectID == from->objectID && !hit->isLinked &&
        IsAlignedAndWithinDistance(*from, *hit))
      LinkToObject(*hit);
  }
  if (Input::GetMouseButtonUp(0) && isLinking) EndStroke();
}

void LinkObjects::StartLine(LinkableObject& obj) {
  LineDrawSound();
  startObject = &obj;
  currentLine = obj.lineRenderer;
  Vec3 at = obj.transform().position();
  if (LineRenderer* line = currentLine.get()) {
    line->SetEnabled(true);
    // The first point stays on the object; the second is the loose end that follows the finger.
    line->SetPositions({at, at});
  }
  obj.isLinked = true;
  linkedObjects.emplace_back(&obj);
  isLinking = true;
}

void LinkObjects::UpdateLineToMousePosition() {
  LineRenderer* line = currentLine.get();
  Camera* cam = Camera::main();
  if (!line || !cam || line->positionCount() == 0) return;
  Ray ray = cam->ScreenPointToRay(Pointer());
  const Vec3 normal = Vec3::Forward();
  float along = Vec3::Dot(ray.direction, normal);
  if (std::fabs(along) < 1e-6f) return;  // parallel to the plane z = 0
  // Solves origin.z + distance * direction.z = 0: from z = -10 with direction z = 0.5 the distance
  // is 20.
  float distance = -Vec3::Dot(ray.origin, normal) / along;
  if (distance <= 0) return;  // the plane lies behind the camera
  line->SetPosition(line->positionCount() - 1, ray.GetPoint(distance));
}

void LinkObjects::LinkToObject(LinkableObject& target) {
  Vec3 at = target.transform().position();
  if (LineRenderer* line = currentLine.get()) {
    // The old loose end is pinned on the target and a new one starts there: two points become
    // three, index 1 fixed and index 2 free.
    int n = line->positionCount() + 1;
    line->SetPositionCount(n);
    line->SetPosition(n - 2, at);
    line->SetPosition(n - 1, at);
  }
  LineDrawSound();
  startObject = &target;
  target.isLinked = true;
  linkedObjects.emplace_back(&target);
}

// Comparing counts is enough because linkedObjects holds one group without repeats.
bool LinkObjects::AreAllSameIDObjectsLinked() const {
  const LinkableObject* end = startObject.get();
  if (!end) return false;
  int members = 0;
  for (LinkableObject* obj : world().FindObjectsOfType<LinkableObject>())
    if (obj->objectID == end->objectID) ++members;
  return members == static_cast<int>(linkedObjects.size());
}

void LinkObjects::EndStroke() {
  // Judged before ResetLine, which clears both the list and the startObject that the check reads.
  bool all = AreAllSameIDObjectsLinked();
  isComplete = true;
  if (all) {
    Log::Debug("Success! All same-ID objects are linked.");
    game_outcome::ReportWin();
  } else {
    game_outcome::ReportLoss();
    ResetLine();
  }
}

void LinkObjects::ResetLine() {
  if (LineRenderer* line = currentLine.get()) {
    line->SetEnabled(false);
    line->SetPositionCount(2);
  }
  currentLine.Reset();
  for (auto& ref : linkedObjects)
    if (LinkableObject* obj = ref.get()) obj->isLinked = false;
  linkedObjects.clear();
  startObject.Reset();
  isLinking = false;
}

}  // namespace mh
