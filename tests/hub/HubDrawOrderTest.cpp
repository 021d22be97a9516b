/*
 * Opens the settings popup and compares positions in the render list, where a later command paints
 * over an earlier one.
 */
#include <gtest/gtest.h>

#include "content/SettingsPanel.h"
#include "content/ShellWidgets.h"
#include "hub/TestGame.h"
#include "platform/render/RenderList.h"
#include "support/HubFixture.h"

using namespace mh;
using namespace mhtest;

class HubDrawOrder : public HubFixture {};

TEST_F(HubDrawOrder, TheSettingsPopupDimsEverythingOfTheHubScreen) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  ASSERT_TRUE(Press(content::kSettingsButton));
  Run(0.6);
  RenderList list = BuildRenderList(world);
  // Gives the first command of a source, or -1 if it drew nothing; without the check for that, a
  // missing object would pass as lying underneath.
  auto index = [&](const std::string& source) {
    for (std::size_t i = 0; i < list.commands.size(); ++i)
      if (list.commands[i].source == source) return static_cast<long>(i);
    return -1L;
  };
  long dim = index(content::kSettingsPopup);
  ASSERT_GE(dim, 0);
  for (const char* under : {content::kPromoButton, "Card_SwapCup", content::kRandomButton}) {
    long at = index(under);
    EXPECT_GE(at, 0) << under << " is not drawn";
    EXPECT_LT(at, dim) << under;
  }
}
