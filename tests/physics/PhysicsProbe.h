/*
 * Turns physics callbacks into plain text that tests can count, for 2D and 3D alike. Each callback
 * appends one line to a shared log in order of arrival, and tests then look for exact lines; mouse
 * presses are only counted.
 */
#pragma once
// Records the physics events an object hears, as "Enter2D:<other>" lines plus the
// normals of the entering contacts.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics3d/Collider.h"

namespace mhtest {

class PhysicsProbe : public mh::Component {
 public:
  std::vector<std::string> log;
  // Filled by 2D enters only; the 3D handler records names and tags but no normals.
  std::vector<mh::Vec2> normals;
  int mouseDowns = 0;
  // Optional hooks, skipped while empty. They run after the event has been logged, so a hook
  // already finds its own event in the log.
  std::function<void(const mh::Collision2D&)> onEnter2D;
  std::function<void(mh::Collider2D&)> onTrigger2D;

  void OnCollisionEnter2D(const mh::Collision2D& c) override {
    log.push_back("Enter2D:" + c.gameObject->name);
    for (auto& p : c.contacts) normals.push_back(p.normal);
    if (onEnter2D) onEnter2D(c);
  }
  void OnCollisionExit2D(const mh::Collision2D& c) override { log.push_back("Exit2D:" + c.gameObject->name); }
  void OnTriggerEnter2D(mh::Collider2D& other) override {
    log.push_back("TriggerEnter2D:" + other.gameObject().name);
    if (onTrigger2D) onTrigger2D(other);
  }
  void OnTriggerExit2D(mh::Collider2D& other) override { log.push_back("TriggerExit2D:" + other.gameObject().name); }
  void OnCollisionEnter(const mh::Collision& c) override {
    // Only this line carries the tag, as in "Enter:Wall1/Wall"; a search for "Enter:Wall1" alone
    // would count 0.
    log.push_back("Enter:" + c.gameObject->name + "/" + c.gameObject->tag);
  }
  void OnCollisionExit(const mh::Collision& c) override { log.push_back("Exit:" + c.gameObject->name); }
  void OnTriggerEnter(mh::Collider& other) override { log.push_back("TriggerEnter:" + other.gameObject().name); }
  void OnTriggerExit(mh::Collider& other) override { log.push_back("TriggerExit:" + other.gameObject().name); }
  void OnMouseDown() override { ++mouseDowns; }

  int Count(const std::string& line) const {
    int n = 0;
    // The comparison adds 1 for an equal line and 0 otherwise; partial matches do not count.
    for (auto& l : log) n += l == line;
    return n;
  }
};

}  // namespace mhtest
