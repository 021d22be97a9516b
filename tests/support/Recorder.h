/*
 * Recorders that share one list show the order of callbacks across objects, since an entry is
 * appended as its callback runs and carries the recorder's tag.
 */
#pragma once
// A component that writes each callback it receives into a shared list.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace mhtest {

class Recorder : public mh::Component {
 public:
  // The list is borrowed and must outlive the component, whose OnDestroy still writes to it.
  Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // The tag "a" gives entries such as "a.Awake".
  void Note(const char* what) { log_->push_back(tag_ + "." + what); }
  std::vector<std::string>* log_;
  std::string tag_;
};

}  // namespace mhtest
