#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/TempDir.h"

namespace {
std::string RunCommand(const std::string& cmd) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
  return out;
}
}  // namespace

TEST(Simulator, SameSeedGivesTheSameTraceByteForByte) {
  mhtest::TempDir a, b;
  std::string base = std::string(MINIHUB_SIM_PATH) + " --seed 1 --frames 600 --trace - --data-dir ";
  std::string first = RunCommand(base + a.path().string() + " 2>/dev/null");
  std::string second = RunCommand(base + b.path().string() + " 2>/dev/null");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.rfind("{\"t\":", 0), 0u);
}
