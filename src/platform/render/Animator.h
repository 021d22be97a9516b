#pragma once
// A stand-in for an animation controller: games set parameters and triggers and play
// states by name. A state may show a sprite on the object's SpriteRenderer (or Image) and
// may give the object a short squash. No animation files.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

namespace mh {

class Animator : public Component {
 public:
  struct State {
    std::string sprite;   // shown on entry when not empty
    bool squash = false;  // a squash-and-stretch of the scale on entry
    float squashAmount = 0.2f;
    float squashDuration = 0.2f;
  };

  float speed = 1;
  Event<const std::string&> onStateEntered;

  // Authoring.
  void AddState(const std::string& name, State state) { states_[name] = std::move(state); }
  // Setting the trigger enters the state.
  void AddTriggerTransition(const std::string& trigger, const std::string& state) { triggerTo_[trigger] = state; }
  // Setting the bool enters one state or the other when its value changes.
  void AddBoolTransition(const std::string& param, const std::string& whenTrue, const std::string& whenFalse) {
    boolTo_[param] = {whenTrue, whenFalse};
  }

  // Parameters.
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const { return Lookup(floats_, name, 0.0f); }
  void SetInteger(const std::string& name, int v) { ints_[name] = v; }
  int GetInteger(const std::string& name) const { return Lookup(ints_, name, 0); }
  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const { return Lookup(bools_, name, false); }
  // A trigger with a transition is consumed at once; otherwise it stays set until reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  void Play(const std::string& state);
  const std::string& currentState() const { return current_; }

 private:
  template <class M, class V>
  static V Lookup(const M& m, const std::string& k, V fallback) {
    auto it = m.find(k);
    return it == m.end() ? fallback : it->second;
  }
  void Squash(const State& s);

  std::map<std::string, State> states_;
  std::map<std::string, std::string> triggerTo_;
  std::map<std::string, std::pair<std::string, std::string>> boolTo_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::string current_;
  bool haveBaseScale_ = false;
  Vec3 baseScale_{1, 1, 1};
  TweenHandle squashTween_;
};

}  // namespace mh
