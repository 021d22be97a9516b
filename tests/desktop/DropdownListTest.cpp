/*
 * Checks that a drop-down's option list is placed, drawn and closed correctly, first by driving
 * the list directly and then through the whole desktop app. Each test builds a fresh scene with
 * one three-option drop-down whose change events are recorded. Clicks go in as canvas points, and
 * results are read from the drop-down's value, the recorded events and the drawn text.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/sdl/DropdownList.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

using namespace mh;

namespace {

struct Scene {
  Scene(Vec3 at = {540, 1200, 0}) {
    auto* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* g = world.CreateObject("Mics", &canvas->transform);
    g->transform.SetLocalPosition(at);
    g->AddComponent<RectTransform>()->size = {600, 100};
    g->AddComponent<Image>();
    dropdown = g->AddComponent<Dropdown>();
    dropdown->AddOptions({"WAV file voice.wav", "Built-in Audio Analog Stereo", "USB microphone"});
    // The listener captures this scene's address, so a Scene must not be copied or moved once
    // built.
    dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
  }
  std::vector<std::string> Texts(const sdl::DropdownList& list) const {
    RenderList l;
    list.Append(l);
    std::vector<std::string> out;
    // Keeps draw order, so comparing the result with the options checks their order as well as
    // their wording.
    for (auto& c : l.commands)
      if (c.kind == DrawKind::Text) out.push_back(c.text);
    return out;
  }
  World world;
  Dropdown* dropdown;
  std::vector<int> changes;
};

TEST(DropdownList, ShowsTheOptionsBelowAndPicksTheOneClicked) {
  Scene s;
  sdl::DropdownList list;
  list.Open(*s.dropdown);
  EXPECT_EQ(s.Texts(list), s.dropdown->options);
  EXPECT_NEAR(list.Item(0).yMax, 1150, 0.01f);  // just under the drop-down
  // The drop-down is 100 high and centred on 1200, so its bottom is 1150; three rows of 100 end at
  // 850.
  EXPECT_NEAR(list.Item(2).yMin, 850, 0.01f);
  EXPECT_TRUE(list.PointerDown(list.Item(2).center()));
  EXPECT_FALSE(list.open());
  EXPECT_EQ(s.dropdown->value(), 2);
  EXPECT_EQ(s.changes, std::vector<int>{2});

  list.Open(*s.dropdown);
  EXPECT_TRUE(list.PointerDown({20, 20}));  // elsewhere: closes, picks nothing
  EXPECT_FALSE(list.open());
  EXPECT_EQ(s.dropdown->value(), 2);
  EXPECT_FALSE(list.PointerDown({20, 20}));  // closed: the game gets the pointer
}

TEST(DropdownList, OpensAboveWhenThereIsNoRoomBelowAndClosesWithItsDropdown) {
  // Centred on 150, the drop-down's bottom is at 100, too low for 300 of rows beneath it.
  Scene s({540, 150, 0});
  sdl::DropdownList list;
  list.Open(*s.dropdown);
  EXPECT_NEAR(list.Item(2).yMin, 200, 0.01f);  // stacked upwards from the drop-down's top
  s.dropdown->gameObject().SetActive(false);
  EXPECT_FALSE(list.open());
  EXPECT_TRUE(s.Texts(list).empty());
}

TEST(DropdownList, TheDesktopOpensItOnAClickAndAPickReachesTheDropdown) {
  Scene s;
  sdl::SdlAppOptions o;
  o.screenshotPath = (std::filesystem::temp_directory_path() / "minihub-dropdown-test.png").string();
  // Must come after the script's second tap at 0.1, so that the pick happens before the picture.
  o.screenshotAt = 0.2;
  // A tap on the drop-down (canvas 540, 1200), then on its third option (canvas 540, 900).
  o.script = "{\"at\":0.02,\"tap\":[540,1200]}\n{\"at\":0.1,\"tap\":[540,900]}\n";
  {
    sdl::SdlApp app(s.world, o);
    std::string error;
    ASSERT_TRUE(app.Open(&error)) << error;
    EXPECT_EQ(app.Run(), 0);
  }
  std::filesystem::remove(o.screenshotPath);
  EXPECT_EQ(s.changes, std::vector<int>{2});
  EXPECT_FALSE(Dropdown::showList);  // the app took its list with it
}

}  // namespace
