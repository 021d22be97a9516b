#pragma once
// Reads a story (short words, one per trace record) by what its records are, not by their
// positions, so a record added elsewhere (a log line, an advert call) does not break it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mhtest {

// The position of each step, each found after the one before; a step ending in "=" matches
// any value ("playerGems=" matches "playerGems=2"). A missing step fails the test and reads -1.
inline std::vector<int> FindInOrder(const std::vector<std::string>& story, const std::vector<std::string>& steps) {
  std::vector<int> at;
  std::size_t from = 0;
  for (const std::string& step : steps) {
    int found = -1;
    for (std::size_t i = from; i < story.size(); ++i)
      if (step.ends_with("=") ? story[i].starts_with(step) : story[i] == step) {
        found = static_cast<int>(i);
        break;
      }
    EXPECT_GE(found, 0) << "no \"" << step << "\" after position " << from << " in " << ::testing::PrintToString(story);
    at.push_back(found);
    if (found >= 0) from = static_cast<std::size_t>(found) + 1;
  }
  return at;
}

// The number after "key=" in a story record.
inline int ValueOf(const std::vector<std::string>& story, int at) {
  if (at < 0) return -1;
  const std::string& s = story[static_cast<std::size_t>(at)];
  return std::stoi(s.substr(s.find('=') + 1));
}

}  // namespace mhtest
