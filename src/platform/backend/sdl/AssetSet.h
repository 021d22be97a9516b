#pragma once
// The pictures and fonts of the desktop game, made into textures on demand: SVG art
// rasterised at the size it is drawn (in power-of-two steps), colour emoji rendered from
// the Noto Color Emoji font at its bitmap size, and text in DejaVu Sans. A missing
// picture logs one error line naming the file and draws as a magenta placeholder.
#include <SDL_stdinc.h>

#include <map>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace mh::sdl {

struct FontPaths {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

class AssetSet {
 public:
  static constexpr int kEmojiPointSize = 109;  // the colour font's one bitmap size

  AssetSet(SDL_Renderer* renderer, std::string artDir, FontPaths fonts = {});
  ~AssetSet();
  AssetSet(const AssetSet&) = delete;
  AssetSet& operator=(const AssetSet&) = delete;

  // A texture of a picture to be drawn at about width x height window pixels. Never null
  // for a non-empty name (the placeholder stands in for what is missing). With exact, a
  // large picture is rasterised at exactly that size (a few sizes per picture), so the
  // renderer copies it without scaling.
  SDL_Texture* Picture(const std::string& name, float width, float height, bool exact = false);
  // A large picture multiplied by a colour once, so that copying it needs no colour
  // modulation (slow in software); the texture itself when it cannot be had.
  SDL_Texture* Tinted(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b);
  // A smooth quarter disc of radius r pixels, white, for a top-left rounded corner (flip it
  // for the others).
  SDL_Texture* Corner(int radius);
  // True when every pixel of the texture is opaque (it may be drawn without blending).
  bool IsOpaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }

  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // White text (colour it with the texture's colour mod), wrapped at wrapWidth pixels
  // (0: only at line breaks), lines aligned 0 left, 1 centre, 2 right.
  TextTexture Text(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);
  // Width and height of one unwrapped line.
  bool MeasureLine(const std::string& text, int pixelSize, bool bold, int* w, int* h);

  // Called once a frame: drops text textures not used for a while.
  void EndFrame();

  SDL_Texture* placeholder();
  int missingCount() const { return static_cast<int>(missing_.size()); }
  int textureCount() const { return static_cast<int>(pictures_.size() + texts_.size()); }

 private:
  SDL_Texture* Emoji(const std::string& name);
  SDL_Texture* Svg(const std::string& name, int bucket, int exactW = 0, int exactH = 0);
  TTF_Font* Font(int pixelSize, bool bold);
  void Missing(const std::string& what, const std::string& why);

  SDL_Renderer* renderer_;
  std::string artDir_;
  FontPaths fontPaths_;
  bool ttfReady_ = false;
  TTF_Font* emojiFont_ = nullptr;
  bool emojiTried_ = false;
  SDL_Texture* placeholder_ = nullptr;
  std::map<std::string, SDL_Texture*> pictures_;  // name@bucket, name@WxH
  std::map<std::string, int> exactSizes_;         // per picture
  std::set<SDL_Texture*> opaque_;
  std::map<SDL_Texture*, SDL_Surface*> exactPixels_;  // kept to make tinted copies from
  std::map<std::pair<SDL_Texture*, Uint32>, SDL_Texture*> tinted_;
  std::map<SDL_Texture*, int> tintCount_;
  std::map<int, SDL_Texture*> corners_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  struct CachedText {
    TextTexture tex;
    long long lastUsed = 0;
  };
  std::map<std::string, CachedText> texts_;
  std::set<std::string> missing_;
  long long frame_ = 0;
};

}  // namespace mh::sdl
