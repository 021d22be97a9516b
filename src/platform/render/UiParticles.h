#pragma once
// Draws the particle system of its object in the UI pass, at its place among the canvas's
// graphics, so an effect can show above panels and buttons. The particles live either in
// canvas pixels (the object sits on a canvas) or in world space seen through the main camera
// (an effect placed by world position, such as the tap burst).
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Widgets.h"

namespace mh {

class UiParticles : public Graphic {
 public:
  UiParticles() { raycastTarget = false; }
  bool canvasSpace = true;
  // The system this view draws (it leaves the world pass).
  void Show(ParticleSystem* ps) {
    system = ps;
    if (ps) ps->drawnInUi = true;
  }
  ParticleSystem* shown() const { return system.get(); }

 private:
  Ref<ParticleSystem> system;
};

}  // namespace mh
