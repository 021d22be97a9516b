#include "content/SettingsPanel.h"

#include "content/ui/UiBuilder.h"
#include "shell/PopupAnimation.h"
#include "shell/Setting.h"

namespace mh::content {

namespace {
using namespace palette;

// A switch row: the label, and two buttons in one place of which one shows at a time.
void SwitchRow(GameObject& card, const std::string& name, const std::string& label, float y, Ref<Button>& on,
               Ref<Button>& off, void (Setting::*toggle)(), Setting* setting) {
  Label(card, name + "Label", {-170, y}, {420, 90}, label, 44, kTextDark, true, TextAnchor::MiddleLeft);
  Ref<Setting> s(setting);
  on = MakeButton(card, name + "On", {230, y}, {220, 90}, kPrimary, "ON", 40);
  off = MakeButton(card, name + "Off", {230, y}, {220, 90}, Color::Hex(0xB2BEC3), "OFF", 40);
  on->onClick.AddListener([s, toggle] { if (auto* p = s.get()) (p->*toggle)(); });
  off->onClick.AddListener([s, toggle] { if (auto* p = s.get()) (p->*toggle)(); });
}
}  // namespace

void BuildSettings(World& world, GameObject& hubScreen, const std::string& gearButtonName) {
  GameObject* canvas = Canvas(world, "SettingsCanvas", 15);
  Image* dim = Panel(*canvas, kSettingsPopup, {540, 960}, {1080, 1920}, Color{0, 0, 0, 0});
  GameObject& popupObj = dim->gameObject();
  Image* card = Panel(popupObj, "Content", {0, 0}, {880, 1100}, kPanel, 48);
  GameObject& c = card->gameObject();
  Label(c, "Title", {0, 460}, {800, 100}, "Settings", 72, kTextDark, true);

  auto* setting = c.AddComponent<Setting>();
  SwitchRow(c, "Sound", "Sound", 300, setting->onSoundButton, setting->offSoundButton, &Setting::SoundControl, setting);
  SwitchRow(c, "Music", "Music", 180, setting->onMusicButton, setting->offMusicButton, &Setting::MusicControl, setting);
  SwitchRow(c, "Vibration", "Vibration", 60, setting->onVibrationButton, setting->offVibrationButton,
            &Setting::VibrationControl, setting);
  Ref<Setting> s(setting);
  MakeButton(c, "RateUs", {0, -90}, {640, 100}, kSecondary, "Rate us", 40)->onClick.AddListener([s] { if (s) s->RateUs(); });
  MakeButton(c, "Privacy", {0, -210}, {640, 100}, kSecondary, "Privacy policy", 40)->onClick.AddListener([s] {
    if (s) s->PrivacyPolicy();
  });
  MakeButton(c, "MoreGames", {0, -330}, {640, 100}, kSecondary, "More games", 40)->onClick.AddListener([s] {
    if (s) s->MoreGame();
  });

  auto* popup = popupObj.AddComponent<PopupAnimation>();
  popup->background = dim;
  popup->content = c.GetComponent<RectTransform>();
  popup->animationType = PopupAnimationType::scale;
  popup->backgroundEndAlpha = 0.6f;
  popup->endScale = 1;
  Ref<PopupAnimation> p(popup);
  MakeButton(c, kSettingsClose, {0, -470}, {300, 90}, kDanger, "Close", 40)->onClick.AddListener([p] {
    if (p) p->OnHide();
  });
  popupObj.SetActive(false);

  Ref<GameObject> target(&popupObj);
  Button* gear = MakeButton(hubScreen, gearButtonName, {990, 1840}, {110, 110}, kSecondary, "");
  Picture(gear->gameObject(), "Gear", {0, 0}, {72, 72}, "emoji:⚙️");
  gear->onClick.AddListener([target] {
    if (auto* g = target.get()) g->SetActive(true);
  });
}

}  // namespace mh::content
