#include <gtest/gtest.h>

#include "shell/LoadSceneManager.h"
TEST(LoadScenePlaceholder, Builds) { SUCCEED(); }
