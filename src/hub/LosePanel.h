#pragma once
// The lose panel: retry the same game or go home.
#include "platform/core/World.h"

namespace mh {

class LosePanel : public Component {
 public:
  void OpenLosePanel();
  void TryAgain();
  void Home();
};

}  // namespace mh
