/*
 * Builds the hub's settings popup and the gear button that opens it. A dimmed full-screen panel
 * holds the card, whose Setting component receives the switch buttons and answers taps on the
 * switches and page buttons. The popup starts switched off; the gear switches it on, and Close
 * runs the popup animation's hide. Most callbacks hold a Ref and test it first, so a tap does
 * nothing once its target is gone.
 */
#include "content/SettingsPanel.h"

#include "content/AdConsoleScene.h"
#include "content/ShellWidgets.h"
#include "content/ui/UiBuilder.h"
#include "shell/LoadSceneUtility.h"
#include "shell/PlaySound.h"
#include "shell/PopupAnimation.h"
#include "shell/Setting.h"

namespace mh::content {

namespace {
using namespace palette;

// A switch row: the label, and two buttons in one place of which one shows at a time.
void SwitchRow(GameObject& card, const std::string& name, const std::string& label, const std::string& icon, float y,
               Ref<Button>& on, Ref<Button>& off, void (Setting::*toggle)(), Setting* setting) {
  Image* badge = Panel(card, name + "Icon", {-330, y}, {84, 84}, kSecondary, 42);
  // With raycastTarget off the badge takes no taps.
  badge->raycastTarget = false;
  Picture(badge->gameObject(), "Icon", {0, 0}, {52, 52}, icon);
  Label(card, name + "Label", {-90, y}, {340, 90}, label, 44, kTextDark, true, TextAnchor::MiddleLeft);
  Ref<Setting> s(setting);
  // Both buttons are written through the references straight into the Setting's own fields.
  // Neither is hidden here; choosing the visible one is left to the Setting.
  on = MakeButton(card, name + "On", {230, y}, {220, 90}, kPrimary, "ON", 40);
  // Dark grey, so OFF reads as clearly as ON (white on it is over 5:1).
  off = MakeButton(card, name + "Off", {230, y}, {220, 90}, kNeutral, "OFF", 40);
  // ON and OFF call the same toggle and carry no value of their own, so the state lives in the
  // Setting and not in the buttons.
  on->onClick.AddListener([s, toggle] {
    if (auto* p = s.get()) (p->*toggle)();
  });
  off->onClick.AddListener([s, toggle] {
    if (auto* p = s.get()) (p->*toggle)();
  });
}
}  // namespace

void BuildSettings(World& world, GameObject& hubScreen, const std::string& gearButtonName, bool developer) {
  GameObject* canvas = Canvas(world, "SettingsCanvas", 15);
  Image* dim = Panel(*canvas, kSettingsPopup, {540, 960}, {1080, 1920}, Color{0, 0, 0, 0});
  GameObject& popupObj = dim->gameObject();
  // The card ends under its last button (the ad console's only in a developer build), and
  // stays centred: rows are laid out from the top down, then moved by the card's middle.
  const float closeY = developer ? -530 : -410;
  // The same margin, 60 px, over the title and under "Close".
  const float top = 740, bottom = closeY - 105, mid = (top + bottom) / 2;
  // Without `developer`, closeY is -410, so bottom is -515, mid 112.5 and the card 1255 high. The
  // title's centre lands at 517.5 and its 100 px box ends 60 below the card's top edge at 627.5.
  // With `developer`, closeY is -530, mid 52.5 and the height 1375.
  Image* card = Panel(popupObj, "Content", {0, 0}, {880, top - bottom}, kPanel, 48);
  GameObject& c = card->gameObject();
  Label(c, "Title", {0, 630 - mid}, {800, 100}, "Settings", 72, kTextDark, true);

  auto* setting = c.AddComponent<Setting>();
  SwitchRow(c, "Sound", "Sound", "sound_on", 480 - mid, setting->onSoundButton, setting->offSoundButton,
            &Setting::SoundControl, setting);
  SwitchRow(c, "Music", "Music", "music", 360 - mid, setting->onMusicButton, setting->offMusicButton,
            &Setting::MusicControl, setting);
  SwitchRow(c, "Vibration", "Vibration", "vibrate", 240 - mid, setting->onVibrationButton, setting->offVibrationButton,
            &Setting::VibrationControl, setting);
  Ref<Setting> s(setting);
  MakeButton(c, "RateUs", {0, 100 - mid}, {640, 100}, kSecondary, "Rate us", 40)->onClick.AddListener([s] {
    if (s) s->RateUs();
  });
  MakeButton(c, "Privacy", {0, -20 - mid}, {640, 100}, kSecondary, "Privacy policy", 40)->onClick.AddListener([s] {
    if (s) s->PrivacyPolicy();
  });
  MakeButton(c, "MoreGames", {0, -140 - mid}, {640, 100}, kSecondary, "More games", 40)->onClick.AddListener([s] {
    if (s) s->MoreGame();
  });

  // The button rows step by 120 from 100 down to -260. The developer's extra row takes -380, which
  // is why Close moves down by the same 120.
  BuildRemoveAdsButton(c, {0, -260 - mid});
  if (developer)
    MakeButton(c, kAdConsoleButton, {0, -380 - mid}, {640, 100}, Color::Hex(0x2D3436), "Ad console", 40)
        ->onClick.AddListener([] { LoadSceneUtility::LoadScene(kAdConsoleScene); });
  auto* popup = popupObj.AddComponent<PopupAnimation>();
  popup->background = dim;
  popup->content = c.GetComponent<RectTransform>();
  popup->animationType = PopupAnimationType::scale;
  popup->backgroundEndAlpha = 0.6f;
  popup->endScale = 1;
  // The popup is built without sounds when there is no audio service.
  if (auto* sound = PlaySound::Instance()) {
    popup->openSound = sound->clickOnChallenge;
    popup->closeSound = sound->numberHide;
  }
  Ref<PopupAnimation> p(popup);
  MakeButton(c, kSettingsClose, {0, closeY - mid}, {300, 90}, kDanger, "Close", 40)->onClick.AddListener([p] {
    if (p) p->OnHide();
  });
  // Switched off once the whole popup is wired. The gear has to stay outside it, on the hub
  // screen, or it would be hidden along with it.
  popupObj.SetActive(false);

  Ref<GameObject> target(&popupObj);
  Button* gear = MakeButton(hubScreen, gearButtonName, {990, 1840}, {110, 110}, kSecondary, "");
  Picture(gear->gameObject(), "Gear", {0, 0}, {72, 72}, "gear");
  gear->onClick.AddListener([target] {
    if (auto* g = target.get()) g->SetActive(true);
  });
}

}  // namespace mh::content
