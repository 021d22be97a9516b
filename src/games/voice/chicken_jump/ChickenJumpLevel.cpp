#include "games/voice/chicken_jump/ChickenJumpLevel.h"

#include <string>

#include "games/common/LevelParts.h"
#include "games/voice/chicken_jump/Companions.h"
#include "games/voice/chicken_jump/GameManagerScream.h"
#include "games/voice/chicken_jump/SmoothPressBasedForwardJump.h"
#include "games/voice/chicken_jump/VoiceJump.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "shell/PlaySound.h"
#include "voice/AudioVisualizer.h"
#include "voice/MicInput.h"

namespace mh::chicken_jump {

namespace {

using level_parts::Child;
using level_parts::Draw;

// Drawing order of the track, back to front.
constexpr int kBackOrder = -10, kWaterOrder = 1, kGroundOrder = 2, kThingOrder = 4, kChickenOrder = 6, kEffectOrder = 8;
constexpr float kGroundDepth = 3;  // from the surface down past the screen's bottom
const Color kAccent = Color::Hex(0xFDCB6E);

// The box is centred on the object plus `offset`, and solid unless `trigger` is set. The returned
// reference lets a caller set what the parameters leave out, as Ground does with friction.
BoxCollider2D& Box(GameObject& g, Vec2 size, Vec2 offset = {}, bool trigger = false) {
  auto* box = g.AddComponent<BoxCollider2D>();
  box->size = size;
  box->offset = offset;
  box->isTrigger = trigger;
  return *box;
}

// A piece of ground from x0 to x1 (stage-local), its surface `rise` above the track's. The
// collider sits on `root`, whose tag is "Ground", so the recycler returns the whole stage.
void Ground(GameObject& root, float x0, float x1, float rise = 0, const char* art = "chicken_jump_ground") {
  // At rise 0 the top is at -2 and the piece is 3 deep, so its bottom is at -5. A rise of 0.45
  // lifts the top to -1.55 and deepens the piece to 3.45, which keeps the bottom at -5 and leaves
  // no opening under a step.
  const float top = kGroundTop + rise, w = x1 - x0;
  const float h = kGroundDepth + rise;
  // Boxes and pictures are placed by their centre, hence the halves: a piece from 2.1 to 3.7 is
  // 1.6 wide and centred at x 2.9, y -3.5. The collider reaches that spot through its offset, the
  // picture through a child object.
  Box(root, {w, h}, {x0 + w / 2, top - h / 2}).friction = 0.6f;
  GameObject& look = Child(root, "GroundArt", {x0 + w / 2, top - h / 2, 0});
  // A raised piece overlaps the flat ground behind it, so it is drawn one order higher to stay in
  // front.
  Draw(look, art, {w, h}, kGroundOrder + (rise > 0 ? 1 : 0));
}

// A trigger thing standing on the ground at x, tagged for the chicken.
GameObject& Thing(GameObject& root, const char* name, const char* tag, float x, float y, Vec2 box,
                  const std::string& art, Vec2 drawn) {
  GameObject& g = Child(root, name, {x, y, 0});
  g.tag = tag;
  // As a trigger the box reports a touch without blocking or pushing the chicken. The tag sits on
  // the same object as the collider, so whoever receives the event can read it from there.
  Box(g, box, {}, true);
  Draw(g, art, drawn, kThingOrder);
  return g;
}

// A score marker: a star that spins where the chicken passes.
void Marker(GameObject& root, const char* name, float x, float y) {
  Thing(root, name, "Score", x, y, {0.3f, 0.5f}, "emoji:⭐", {0.42f, 0.42f}).AddComponent<Rotate>()->rotSpeed = 90;
}

void BuildStage(GameObject& root, StageKind kind) {
  root.tag = "Ground";
  switch (kind) {
    case StageKind::Flat:
      Ground(root, 0, kStageWidth);
      Draw(Child(root, "Flower", {1.8f, kGroundTop + 0.22f, 0}), "emoji:🌼", {0.4f, 0.4f}, kThingOrder);
      break;
    case StageKind::Gap: {
      // A one-unit gap: wider than the chicken, so it falls in unless it jumps.
      Ground(root, 0, 1.1f);
      Ground(root, 2.1f, kStageWidth);
      GameObject& water = Child(root, "Water", {1.6f, kGroundTop - 1.9f, 0});
      water.tag = "Water";
      Box(water, {1.0f, 2.6f}, {}, true);
      Draw(water, "chicken_jump_water", {1.0f, 2.6f}, kWaterOrder);
      break;
    }
    case StageKind::Enemy:
      Ground(root, 0, kStageWidth);
      Thing(root, "Hedgehog", "Enemy", 1.9f, kGroundTop + 0.24f, {0.5f, 0.42f}, "chicken_jump_hedgehog",
            {0.62f, 0.62f});
      break;
    case StageKind::ScoreRun:
      Ground(root, 0, kStageWidth);
      for (int i = 0; i < 3; ++i)
        Marker(root, ("Star" + std::to_string(i)).c_str(), 0.8f + 1.0f * static_cast<float>(i), kGroundTop + 0.45f);
      break;
    case StageKind::Steps:
      Ground(root, 0, kStageWidth);
      // A raised step to climb by a jump (walking alone cannot get up it).
      Ground(root, 1.3f, 2.9f, 0.45f, "chicken_jump_block");
      Marker(root, "Star", 2.1f, kGroundTop + 0.9f);
      break;
    case StageKind::Mover: {
      Ground(root, 0, kStageWidth);
      GameObject& crab =
          Thing(root, "Crab", "Enemy", 3.2f, kGroundTop + 0.22f, {0.5f, 0.38f}, "chicken_jump_crab", {0.6f, 0.6f});
      auto* body = crab.AddComponent<Rigidbody2D>();
      body->SetBodyType(RigidbodyType2D::Kinematic);
      crab.AddComponent<ScrollingObject>()->scrollSpeed = -0.8f;
      break;
    }
  }
}

const char* StageName(StageKind kind) {
  switch (kind) {
    case StageKind::Flat:
      return "StageFlat";
    case StageKind::Gap:
      return "StageGap";
    case StageKind::Enemy:
      return "StageEnemy";
    case StageKind::ScoreRun:
      return "StageScoreRun";
    case StageKind::Steps:
      return "StageSteps";
    case StageKind::Mover:
      return "StageMover";
  }
  // Reached only by a value outside the enum, since each of the six kinds returns above.
  return "Stage";
}

// Nothing shows until the returned system is played, because playOnAwake is off. The zero rate and
// the single burst at time 0 release 40 pieces at once and none afterwards.
ParticleSystem& WinConfetti(GameObject& at) {
  auto* ps = at.AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 1;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, 40}};
  ps->startLifetime = {0.8f, 1.4f};
  ps->startSpeed = {3, 6};
  ps->startSize = {0.1f, 0.2f};
  ps->startColor = kAccent;
  ps->colorOverLifetime = true;
  ps->endColor = Color::Hex(0xE17055, 0);
  ps->gravityModifier = 0.5f;
  ps->shapeAngle = 40;
  ps->sortingOrder = kEffectOrder;
  return *ps;
}

void BuildFinal(GameObject& root) {
  root.tag = "Ground";
  Ground(root, 0, 14);
  GameObject& flag = Child(root, "Finish", {3.0f, kGroundTop + 0.7f, 0});
  flag.tag = "Complete";
  // The flag stands at y -1.3, so the offset of 2 centres the trigger at 0.7 and it spans -2.3 to
  // 3.7. That is well above the chicken's maxJumpHeight of 1.2, so a chicken in mid-jump crosses
  // it as surely as a walking one.
  Box(flag, {0.3f, 6}, {0, 2}, true);
  Draw(flag, "emoji:🏁", {1.2f, 1.2f}, kThingOrder);
}

GameObject& Chicken(GameObject& level) {
  GameObject& chicken = Child(level, "Chicken", {kChickenStart.x, kChickenStart.y, 0});
  Draw(chicken, "chicken_jump_chicken", {0.95f, 0.95f}, kChickenOrder);
  auto* body = chicken.AddComponent<Rigidbody2D>();
  body->SetFreezeRotation(true);
  body->SetDrag(0.6f);
  auto* circle = chicken.AddComponent<CircleCollider2D>();
  circle->radius = kChickenRadius;
  circle->friction = 0.3f;
  auto* animator = chicken.AddComponent<Animator>();
  // Wings up in the air, down on the ground. (No squash: a scaled body would rebuild its
  // collider and lose the ground it stands on.)
  Animator::State flap, stand;
  flap.sprite = "chicken_jump_chicken_flap";
  stand.sprite = "chicken_jump_chicken";
  animator->AddState("Jump", flap);
  animator->AddState("Land", stand);
  animator->AddTriggerTransition("jump", "Jump");
  animator->AddTriggerTransition("ground", "Land");
  GameObject& eye = Child(chicken, "Eye", {0.17f, 0.16f, 0});
  Draw(eye, "chicken_jump_eye", {0.2f, 0.2f}, kChickenOrder + 1);
  GameObject& notes = Child(chicken, "Melody", {0.1f, 0.4f, 0});
  auto* ps = notes.AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 5;
  ps->emission.enabled = false;
  ps->startLifetime = {0.8f, 1.2f};
  ps->startSpeed = {0.8f, 1.4f};
  ps->startSize = {0.22f, 0.3f};
  ps->colorOverLifetime = true;
  ps->startColor = Color::White();
  ps->endColor = Color::Hex(0xFFFFFF, 0);
  ps->shapeAngle = 30;
  ps->sprite = Sprite("emoji:🎵");
  ps->sortingOrder = kEffectOrder;

  // The touch hop: a tap alone hops up on the spot (about 1.2 up and 0.9 forward), too
  // short for a gap and onto a hedgehog; holding through the flight carries it forward, about
  // 3.7 units for a second's hold and 4.3 held to the landing, and letting go early lands it
  // short. So a hop is timed twice: where it starts and when it is let go. The forces of the
  // hold are per logic step.
  auto* hop = chicken.AddComponent<SmoothPressBasedForwardJump>();
  hop->baseForwardForce = 1.2f;
  hop->baseJumpForce = 5.4f;
  hop->maxForwardForce = 350.0f;
  hop->maxJumpForce = 220.0f;
  hop->maxHoldTime = 0.4f;
  hop->maxJumpHeight = kGroundTop + 3.2f;

  auto* jump = chicken.AddComponent<VoiceJump>();
  jump->eye = eye.GetComponent<SpriteRenderer>();
  jump->deadEyeSpr = Sprite("chicken_jump_eye_dead");
  jump->splashTemplate = SplashPrefab();
  jump->particleMelodie = ps;
  // Scene values: a shout lifts it over a gap or an enemy, and speech (or a held screen)
  // walks it at about 3 units/s.
  jump->multiply = 3;
  jump->maxSpeed = 3.2f;
  jump->maxSpeedJ = 6.5f;
  jump->walkForce = 6.0f;
  return chicken;
}

// UI pieces, in canvas pixels local to their parent.
GameObject& UiRect(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
  GameObject& g = Child(parent, name, {centre.x, centre.y, 0});
  g.AddComponent<RectTransform>()->size = size;
  return g;
}

Image& UiImage(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
               const std::string& sprite = "", float radius = 0) {
  auto* img = UiRect(parent, name, centre, size).AddComponent<Image>();
  img->color = color;
  img->sprite = sprite;
  img->cornerRadius = radius;
  img->preserveAspect = !sprite.empty();
  // Pictures made here often lie on top of a button, and must not take the press meant for it.
  // UiText does the same for labels.
  img->raycastTarget = false;
  return *img;
}

Text& UiText(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text,
             float fontSize, Color color, bool bold) {
  auto* t = UiRect(parent, name, centre, size).AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->raycastTarget = false;
  return *t;
}

Button& UiButton(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color) {
  GameObject& g = UiRect(parent, name, centre, size);
  auto* img = g.AddComponent<Image>();
  img->color = color;
  // The corners scale with the height: 39 pixels on the 130-pixel restart button, 90 on the
  // 300-pixel mode buttons.
  img->cornerRadius = size.y * 0.3f;
  return *g.AddComponent<Button>();
}

void ModePanel(GameObject& canvas, VoiceJump& jump) {
  // The dim reaches past both screen edges (the card sits a little below the middle) and the
  // card is opaque, as every modal panel is.
  GameObject& panel = UiRect(canvas, "ModeSelection", {540, 900}, {1080, 2040});
  panel.AddComponent<Image>()->color = Color::Hex(0x000000, 0.6f);
  UiImage(panel, "Card", {0, -20}, {920, 700}, Color::White(), "", 24);
  UiText(panel, "Title", {0, 220}, {860, 90}, "How will you play?", 60, Color::Hex(0x2D3436), true);
  // Room for two lines: the no-microphone hint keeps its size.
  UiText(panel, "Hint", {0, 128}, {860, 96}, kModeHint, 32, Color::Hex(0x636E72), false);
  Ref<VoiceJump> ref(&jump);
  auto choice = [&](const char* name, float x, Color color, const char* picture, const char* label, bool voice) {
    Button& b = UiButton(panel, name, {x, -80}, {380, 300}, color);
    UiImage(b.gameObject(), "Picture", {0, 40}, {150, 150}, Color::White(), picture);
    UiText(b.gameObject(), "Label", {0, -95}, {360, 70}, label, 48, Color::White(), true);
    b.onClick.AddListener([ref, voice] {
      if (VoiceJump* j = ref.get()) {
        j->GameMode(voice);
        j->RestartGame();
      }
    });
    return &b;
  };
  choice(kVoiceButton, -210, Color::Hex(0x00B894), "emoji:🎤", "Voice", true);
  choice(kTouchButton, 210, Color::Hex(0x0984E3), "emoji:👆", "Touch", false);
  jump.selection = &panel;
  // Voice needs a microphone: without one the panel says so and only touch can be chosen,
  // so nobody waits for a voice that cannot be heard.
  if (Microphone::devices().empty()) ShowNoMicrophone(panel);
}

}  // namespace

void ShowNoMicrophone(GameObject& panel) {
  if (Transform* hint = panel.transform.Find("Hint"))
    if (Text* t = hint->gameObject().GetComponent<Text>()) t->text = kNoMicrophoneHint;
  Transform* button = panel.transform.Find(kVoiceButton);
  if (!button) return;
  if (Button* b = button->gameObject().GetComponent<Button>()) b->interactable = false;
  if (Image* img = button->gameObject().GetComponent<Image>()) img->color = Color::Hex(0xB2BEC3);
  if (Transform* label = button->Find("Label"))
    if (Text* t = label->gameObject().GetComponent<Text>()) t->text = "No mic";
}

namespace {

// The microphone chooser under the mode buttons (the capture component fills its entries).
Dropdown& MicChooser(GameObject& panel) {
  GameObject& g = UiRect(panel, kMicDropdown, {0, -295}, {760, 70});
  auto* img = g.AddComponent<Image>();
  img->color = Color::Hex(0xDFE6E9);
  img->cornerRadius = 20;
  auto* dropdown = g.AddComponent<Dropdown>();
  Text& label = UiText(g, "Label", {0, 0}, {720, 60}, "Microphone: the first one  ▾", 30, Color::Hex(0x2D3436), false);
  Ref<Text> text(&label);
  Ref<Dropdown> ref(dropdown);
  // The list is filled elsewhere, so the index is checked against its present length. With two
  // options, 1 shows the second name, while 2 or -1 leaves the label as it was.
  dropdown->onValueChanged.AddListener([text, ref](int v) {
    Dropdown* d = ref.get();
    if (text && d && v >= 0 && v < static_cast<int>(d->options.size()))
      text->text = "Microphone: " + d->options[static_cast<std::size_t>(v)] + "  ▾";
  });
  return *dropdown;
}

// The jump slider: a track, the band it sets (from the handle up to the top), the handle.
Slider& JumpSlider(GameObject& canvas) {
  GameObject& g = UiRect(canvas, kJumpSlider, {560, 300}, {600, 90});
  auto* slider = g.AddComponent<Slider>();
  slider->minValue = kSliderMin;
  slider->maxValue = kSliderMax;
  UiImage(g, "Track", {0, 0}, {600, 26}, Color::Hex(0x2D3436, 0.35f), "", 13);
  // The band runs from the handle to the right end.
  Image& band = UiImage(g, "Band", {0, 0}, {600, 26}, Color::Hex(0xD63031), "", 13);
  Image& handle = UiImage(g, "Handle", {0, 0}, {64, 64}, Color::White(), "", 32);
  UiText(g, "Label", {0, 62}, {600, 44}, "Jump when louder than this", 28, Color::White(), true);
  Ref<Slider> s(slider);
  Ref<Image> bandRef(&band), handleRef(&handle);
  auto show = [s, bandRef, handleRef](float) {
    Slider* sl = s.get();
    if (!sl) return;
    const float u = sl->normalizedValue();
    if (Image* b = bandRef.get()) {
      b->transform().SetLocalPosition({300 * u, 0, 0});
      if (auto* rect = b->GetComponent<RectTransform>()) rect->size = {600 * (1 - u), 26};
    }
    if (Image* h = handleRef.get()) h->transform().SetLocalPosition({-300 + 600 * u, 0, 0});
  };
  slider->onValueChanged.AddListener(show);
  slider->SetValue(kSliderDefault);
  show(kSliderDefault);
  return *slider;
}

// The microphone meter: a mic picture under a grey cover that sinks as the voice gets louder
// (the analyser sets the cover's fill to dB / -100: full when silent, gone at 0 dB).
GameObject& MicMeter(GameObject& canvas, AudioVisualizer& analyser) {
  GameObject& mic = UiRect(canvas, "MicIndicator", {140, 300}, {150, 150});
  UiImage(mic, "Back", {0, 0}, {150, 150}, Color::Hex(0x00B894), "", 75);
  UiImage(mic, "Mic", {0, 0}, {110, 110}, Color::White(), "emoji:🎤");
  Image& cover = UiImage(mic, "Cover", {0, 0}, {150, 150}, Color::Hex(0x2D3436, 0.6f), "", 75);
  // Filled with a vertical method makes the cover shrink in height as its fill drops, uncovering
  // the picture beneath.
  cover.type = ImageType::Filled;
  cover.fillMethod = FillMethod::Vertical;
  analyser.micGraphicUI = &cover;
  return mic;
}

void BuildLevel(GameObject& root) {
  GameObject& chicken = Chicken(root);
  auto* jump = chicken.GetComponent<VoiceJump>();

  // The level's camera follows the chicken and carries the background, the spawner node and
  // the recycler with it.
  GameObject& cam = Child(root, "ChickenCamera", {kChickenStart.x + kCameraLead, 0, -10});
  cam.tag = "MainCamera";
  auto* camera = cam.AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->depth = -1;
  camera->backgroundColor = Color::Hex(0x81ECEC);
  auto* follow = cam.AddComponent<ObjectFollow>();
  follow->target = &chicken;
  cam.AddComponent<SimpleCameraShake>();
  auto& bg = Draw(Child(cam, "Background", {0, 0, 20}), "chicken_jump_bg_day", {5.8f, 10.4f}, kBackOrder);
  GameObject& spawner = Child(cam, "Spawner", {kSpawnerLead, 0, 10});
  GameObject& recycler = Child(cam, "StageRecycler", {kRecyclerBehind, 0, 10});
  recycler.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Box(recycler, {0.2f, 20}, {}, true);
  recycler.AddComponent<DisablePlatForm>();

  // The start: short pieces of ground, so the recycler takes them away one by one.
  // They reach past the first stage's left edge (the spawner's x at the reset).
  std::vector<Ref<GameObject>> startGround;
  for (int i = 0; i < 4; ++i) {
    GameObject& piece = Child(root, "StartGround" + std::to_string(i), {-6.0f + 3.2f * static_cast<float>(i), 0, 0});
    piece.tag = "Ground";
    Ground(piece, 0, 3.4f);
    startGround.emplace_back(&piece);
  }

  GameObject& stages = Child(root, "Stages");
  GameObject& finalStage = Child(root, "FinalStage");
  BuildFinal(finalStage);
  GameObject& confetti = Child(finalStage, "WinParticles", {3.0f, kGroundTop + 1.4f, 0});
  finalStage.SetActive(false);

  auto* run = root.AddComponent<GameManagerScream>();
  for (int k = 0; k < kStageKinds; ++k) run->m_stageTemplates.push_back(StagePrefab(static_cast<StageKind>(k)));
  run->m_stageFinal = &finalStage;
  run->m_stageParentGroup = &stages;
  run->m_SpanwerTrigger = &spawner;
  run->m_startGround = startGround;
  run->m_cameraFollow = follow;
  run->bgRenderer = &bg;
  run->bgSprites = {Sprite("chicken_jump_bg_day"), Sprite("chicken_jump_bg_dusk"), Sprite("chicken_jump_bg_night")};
  run->winParticles = &WinConfetti(confetti);

  auto* audio = root.AddComponent<AudioManager>();
  root.AddComponent<AudioSource>()->playOnAwake = false;
  if (PlaySound* sound = PlaySound::Instance()) {
    audio->audioPlayGame = sound->gamePlayMusic;
    audio->audioJump = sound->jump;
    audio->audioWaterSplash = sound->dropInWater;
    audio->audioGameOver = sound->levelFail;
  }

  // The microphone: recorded, analysed, and kept from the speakers (no echo of the voice).
  GameObject& voice = Child(root, "Microphone");
  auto* source = voice.AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->mixToOutput = false;
  auto* capture = voice.AddComponent<MicInput>();
  auto* analyser = voice.AddComponent<AudioVisualizer>();

  GameObject& canvas = Child(root, "ChickenJumpUI");
  canvas.AddComponent<Canvas>()->sortingOrder = 1;
  jump->mic = &MicMeter(canvas, *analyser);
  jump->jumpSlider = &JumpSlider(canvas);
  Button& restart = UiButton(canvas, kRestartButton, {960, 300}, {130, 130}, Color::Hex(0x0984E3));
  UiImage(restart.gameObject(), "Icon", {0, 0}, {80, 80}, Color::White(), "retry");
  Ref<VoiceJump> ref(jump);
  restart.onClick.AddListener([ref] {
    if (VoiceJump* j = ref.get()) j->RestartGame();
  });
  restart.gameObject().SetActive(false);
  jump->restartControl = &restart.gameObject();
  ModePanel(canvas, *jump);
  capture->micDropdown = &MicChooser(*jump->selection.get());
}

}  // namespace

Prefab StagePrefab(StageKind kind) {
  // The kind is captured by value because the template outlives this call and is copied many
  // times.
  return Prefab(StageName(kind), [kind](GameObject& root) { BuildStage(root, kind); });
}

Prefab SplashPrefab() {
  return Prefab("Splash", [](GameObject& root) {
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.6f;
    // No steady flow, just the one burst of 24 drops, which full gravity pulls back down.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 24}};
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {2.5f, 5};
    ps->startSize = {0.08f, 0.18f};
    ps->startColor = Color::Hex(0x74B9FF);
    ps->colorOverLifetime = true;
    ps->endColor = Color::Hex(0x0984E3, 0);
    ps->gravityModifier = 1;
    ps->shapeAngle = 35;
    ps->shapeRadius = 0.2f;
    ps->sortingOrder = kEffectOrder;
  });
}

Prefab LevelPrefab() { return Prefab("ChickenJumpLevel", BuildLevel); }

}  // namespace mh::chicken_jump
