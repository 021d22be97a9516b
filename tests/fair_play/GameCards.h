#pragma once
// The game cards as test parameters: every table in this folder runs once per shipped game.
#include <ostream>
#include <string>

#include "content/Catalogue.h"

namespace mh::content {
inline void PrintTo(const CardInfo& card, std::ostream* os) { *os << GameTypeName(card.type); }
}  // namespace mh::content

namespace mhtest {
inline std::string CardTestName(const testing::TestParamInfo<mh::content::CardInfo>& info) {
  return mh::GameTypeName(info.param.type);
}
}  // namespace mhtest
