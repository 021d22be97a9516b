#pragma once
// The generated microphone until it is refused, as a browser's permission answered late: from
// then on no device is listed and the list's revision has moved on.
#include <string>
#include <vector>

#include "platform/audio/GeneratedMicrophone.h"

namespace mhtest {

class RefusableMicrophone : public mh::GeneratedMicrophone {
 public:
  static inline bool refused = false;
  std::vector<std::string> Devices() override {
    return refused ? std::vector<std::string>{} : GeneratedMicrophone::Devices();
  }
  int Revision() override { return refused ? 1 : 0; }
};

}  // namespace mhtest
