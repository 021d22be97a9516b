#pragma once
// The balloon-darts level: counts the darts that have flown their full distance and reports
// the win with the last of them. A dart stopped by a foreign balloon reports the loss; after
// either outcome the level takes no more taps.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace mh {

class BallonDartManager : public Component {
 public:
  static BallonDartManager* Instance() { return instance_.get(); }

  // Settings (scene data): the burst picture of balloon number k is entry k - 1.
  std::vector<std::string> popBalloons;

  // State.
  int totalDart = 0;  // darts of the level, counted on the first frame
  int dartCompleted = 0;

  void Awake() override;
  void Start() override;
  void CheckComplete();
  void ReportLoss();
  // No outcome has been reported yet (and the countdown, if any, still runs).
  bool OutcomeOpen() const;

 private:
  bool decided_ = false;
  static inline Ref<BallonDartManager> instance_;
};

}  // namespace mh
