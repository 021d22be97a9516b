/*
 * Builds pieces of the shell that scenes share, each as game objects plus the component that runs
 * them. A builder makes the visuals, hands them to its component through that component's fields,
 * and leaves the behaviour to it. The canvases made here are layered by their order number, so
 * those numbers have to be read together with the ones other scenes use. Button callbacks keep
 * Refs instead of raw pointers and test them at the tap.
 */
#include "content/ShellWidgets.h"

#include "ads/TessaroAds.h"
#include "build_settings.h"
#include "content/ui/PressFeedback.h"
#include "content/ui/UiBuilder.h"
#include "platform/core/Log.h"
#include "platform/render/UiParticles.h"
#include "platform/ui/ModalCover.h"
#include "shell/CheckInternetConnection.h"
#include "shell/ClickEffect.h"
#include "shell/CrossPrromotionAdHandler.h"
#include "shell/InAppPurchaseButton.h"

namespace mh::content {

using namespace palette;

// Order 200 puts this panel over the settings popup (15) and the loading screen (100), and under
// the tap sparkles (300).
void BuildNetworkCheck(World& world) {
  GameObject* canvas = Canvas(world, "NetworkCheck", 200);
  auto* check = canvas->AddComponent<CheckInternetConnection>();
  check->checkOnUpdate = true;
  Image* dim = Panel(*canvas, kNetworkPanel, {540, 960}, {1080, 1920}, kDim);
  dim->gameObject().AddComponent<ModalCover>();
  Image* card = Panel(dim->gameObject(), "Card", {0, 0}, {860, 760}, kPanel, 48);
  GameObject& c = card->gameObject();
  Picture(c, "Icon", {0, 220}, {180, 180}, "emoji:📡");
  Label(c, "Title", {0, 70}, {800, 90}, "No connection", 64, kTextDark, true);
  Label(c, "Body", {0, -20}, {780, 70}, "Check your network and try again.", 36, kTextDark);
  Ref<CheckInternetConnection> ref(check);
  MakeButton(c, kRetryButton, {0, -160}, {560, 110}, kPrimary, "Retry")->onClick.AddListener([ref] {
    if (ref) ref->Retry();
  });
  MakeButton(c, kQuitButton, {0, -290}, {560, 100}, kDanger, "Quit", 40)->onClick.AddListener([ref] {
    if (ref) ref->QuitGame();
  });
  check->networkNotAvailablePanel = &dim->gameObject();
  // The checker sits on the canvas and the panel is a child of it, so switching off the panel
  // leaves the checker active and able to show it later. Switching off the canvas would stop both.
  dim->gameObject().SetActive(false);
}

void BuildCrossPromotion(GameObject& screen, float y) {
  Image* banner = Panel(screen, kPromoButton, {540, y}, {1000, 110}, Color{1, 1, 1, 0.92f}, 30);
  auto* button = banner->gameObject().AddComponent<Button>();
  banner->gameObject().AddComponent<PressFeedback>();
  auto* promo = banner->gameObject().AddComponent<CrossPrromotionAdHandler>();
  // Each entry is a name, an icon and a link. The handler also gets the icon, text and button made
  // below; until it changes them, the banner has the first entry's icon and an empty name.
  promo->ads = {{"Bubble Garden", "promo_bubbles", build::kPromoUrl1},
                {"Tiny Chef", "promo_chef", build::kPromoUrl2},
                {"Rocket Hop", "promo_rocket", build::kPromoUrl3}};
  promo->iconHolder = Picture(banner->gameObject(), "Icon", {-430, 0}, {86, 86}, "promo_bubbles");
  promo->appNameText =
      Label(banner->gameObject(), "Name", {-40, 0}, {640, 80}, "", 40, kTextDark, true, TextAnchor::MiddleLeft);
  Image* play = Panel(banner->gameObject(), "Play", {390, 0}, {170, 76}, kPrimary, 24);
  // The Play badge lets taps through, so they reach the one button, which is on the banner itself.
  play->raycastTarget = false;
  Label(play->gameObject(), "Label", {0, 0}, {170, 76}, "Play", 34, kTextLight, true);
  promo->urlOpenerBtn = button;
}

void BuildClickEffect(World& world) {
  // Over every canvas, so a tap on a button sparkles too, and a second set on a canvas under
  // the game's HUD (order 5) and first-level hand (4), over a level's own canvas (1), for taps
  // on the playfield. The effect places its bursts by world position; the views draw them
  // through the main camera.
  GameObject* root = Canvas(world, "ClickEffect", 300);
  GameObject* underHud = Canvas(world, "ClickEffectUnderHud", 3);
  auto* effect = root->AddComponent<ClickEffect>();
  // Must equal the order given to the ClickEffectUnderHud canvas above; change the two together.
  effect->underHudOrder = 3;
  const std::vector<Color> palettes[2] = {{Color::Hex(0xFDCB6E), Color::Hex(0xFFFFFF), Color::Hex(0xFFEAA7)},
                                          {Color::Hex(0x81ECEC), Color::Hex(0xFFFFFF), Color::Hex(0xFD79A8)}};
  // Makes four systems, one per palette on each canvas, and files them in the effect's list for
  // that canvas. Both lists therefore hold the palettes in the same order.
  for (GameObject* canvas : {root, underHud})
    for (int i = 0; i < 2; ++i) {
      GameObject* obj = world.CreateObject("Tap" + std::to_string(i), &canvas->transform);
      auto* ps = obj->AddComponent<ParticleSystem>();
      // The systems neither start by themselves nor loop, so they stay idle until they are played.
      ps->playOnAwake = false;
      ps->loop = false;
      ps->duration = 0.1f;
      ps->emission.rateOverTime = 0;
      // The steady rate is zero, so the particles come from this single burst: 12 of them at time
      // 0.
      ps->emission.bursts = {{0, 12}};
      ps->startLifetime = {0.3f, 0.45f};
      // Speed and size come from the effect component, so the four systems share one setting for
      // each.
      ps->startSpeed = effect->startSpeed;
      ps->startSize = effect->startSize;
      ps->startRotation = {0, 90};
      ps->shapeAngle = 180;
      ps->endSize = 0.1f;
      ps->startPalette = palettes[i];
      ps->sprite = Sprite("sparkle");
      auto* view = obj->AddComponent<UiParticles>();
      view->Show(ps);
      view->canvasSpace = false;
      (canvas == root ? effect->tapFz : effect->tapFzUnderHud).emplace_back(ps);
    }
}

void BuildRemoveAdsButton(GameObject& settingsCard, Vec2 center) {
  Button* b = MakeButton(settingsCard, kRemoveAdsButton, center, {640, 100}, kStars, "Remove ads", 40);
  // The label is looked up by the child name "Label"; if no such child exists, the button keeps
  // its default text colour.
  if (Transform* label = b->transform().Find("Label")) label->gameObject().GetComponent<Text>()->color = kTextDark;
  b->gameObject().AddComponent<InAppPurchaseButton>();
  Ref<Button> ref(b);
  // The store's dialog is simulated: it answers a moment later with a purchase.
  b->onClick.AddListener([ref] {
    // The callback runs one second after the tap and captures nothing, so it needs neither the
    // button nor the card by then.
    if (auto* btn = ref.get())
      btn->Invoke("Purchase", 1.0f, [] {
        Log::Info("Purchase completed: remove ads");
        // The log line above is written even when there is no ads service to switch off.
        if (auto* ads = TessaroStudio::TessaroAds::Instance()) ads->HideAllAds();
      });
  });
}

}  // namespace mh::content
