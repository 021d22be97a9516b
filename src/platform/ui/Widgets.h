#pragma once
// UI widgets: text label, image, button, slider, drop-down, input field.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/input/Keys.h"
#include "platform/ui/RectTransform.h"

namespace mh {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Anything drawn on a canvas; a raycast target takes the pointer.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  RectTransform* rect() const { return GetComponent<RectTransform>(); }
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 36;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;  // picture name in the asset set ("" draws a plain rectangle)
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool preserveAspect = false;
  float cornerRadius = 0;  // rounded corners in canvas pixels

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = mathf::Clamp01(v); }
  // Sizes the rectangle to the picture's own size (when the asset set knows it).
  void SetNativeSize();

 private:
  float fillAmount_ = 1;
};

// The size of a named picture in canvas pixels; set by the asset layer.
using SpriteSizeLookup = bool (*)(const std::string& name, Vec2* size);
void SetSpriteSizeLookup(SpriteSizeLookup lookup);
// Asks the installed lookup; false when there is none or it does not know the picture.
bool LookupSpriteSize(const std::string& name, Vec2* size);

class Selectable : public Component {
 public:
  bool interactable = true;
  bool keyFocus = true;  // the keyboard focus may move to it (KeyboardFocus)
  // A key that presses it wherever the focus is, while the pointer could reach it (KeyboardFocus).
  std::optional<Key> shortcut;
  bool pressed() const { return pressed_; }
  // The UI system calls these for the selectable under the pointer.
  virtual void OnPointerPressed(Vec2 /*screen*/) { pressed_ = true; }
  virtual void OnPointerDragged(Vec2 /*screen*/) {}
  virtual void OnPointerReleased(Vec2 /*screen*/, bool /*inside*/) { pressed_ = false; }

 protected:
  bool pressed_ = false;
};

// A click is the pointer going down and up inside the button.
class Button : public Selectable {
 public:
  Event<> onClick;
  void OnPointerReleased(Vec2 screen, bool inside) override;
  // What a click does, for scripted presses and tests.
  void Click();
};

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void OnPointerPressed(Vec2 screen) override;
  void OnPointerDragged(Vec2 screen) override;
  float normalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

 private:
  float Clamp(float v) const;
  void SetFromPointer(Vec2 screen);
  float value_ = 0;
};

// A list of options; a click moves to the next option, or opens the front-end's list.
class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Event<int> onValueChanged;
  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void ClearOptions() {
    options.clear();
    value_ = 0;
  }
  void AddOptions(const std::vector<std::string>& more) { options.insert(options.end(), more.begin(), more.end()); }
  void OnPointerReleased(Vec2 screen, bool inside) override;
  // Set by a front-end that shows the options as a list to pick from; without one, a click
  // moves to the next option.
  static inline std::function<void(Dropdown&)> showList;

 private:
  int value_ = 0;
};

class InputField : public Selectable {
 public:
  std::string text;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  bool focused = false;
  void SetText(const std::string& t);
  void OnPointerReleased(Vec2 screen, bool inside) override;
};

}  // namespace mh
