/*
 * Writes and reads the game manager's description text; without a manager or a text, Show does
 * nothing and Current returns an empty string.
 */
#include "games/common/LevelHint.h"

#include "hub/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace mh::level_hint {

namespace {
Text* Line() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->descriptionText.get() : nullptr;
}
}  // namespace

void Show(const std::string& text) {
  if (Text* line = Line()) {
    line->text = text;
    line->gameObject().SetActive(!text.empty());
  }
}

std::string Current() {
  Text* line = Line();
  // A hidden parent hides the line too.
  return line && line->gameObject().activeInHierarchy() ? line->text : std::string();
}

}  // namespace mh::level_hint
