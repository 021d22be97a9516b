#pragma once
// The back key (Esc on the desktop, back on a phone): closes the open popup, or leaves the
// running game or result panel for the hub. On the hub screen itself it does nothing.
#include "platform/core/World.h"

namespace mh::content {

class BackAction : public Component {
 public:
  void Update() override;
};

}  // namespace mh::content
