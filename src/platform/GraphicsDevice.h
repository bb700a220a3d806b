// The system side of CDirectGraphics8, CSprite and CFont, shared by those classes only.
#pragma once

#include <SDL.h>

#include <vector>

// A sprite's texture. A texture of a single pixel is also kept as that pixel's colour: such a sprite
// is one flat colour however it is stretched, and draws as a plain filled rectangle.
//
// The software renderer blends a tinted or faded picture several times slower than a plain one, so
// there a tinted sprite draws a copy of its texture with the tint already applied (`tinted`, made
// again only when the tint changes).
struct SSpriteTexture {
  SDL_Texture *texture = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false; // every pixel fully opaque
  bool singlePixel = false;
  Uint8 pixelRed = 0, pixelGreen = 0, pixelBlue = 0, pixelAlpha = 0;

  SDL_Texture *tinted = nullptr;
  Uint8 tint[4] = {255, 255, 255, 255}; // red, green, blue, alpha applied to `tinted`

  // The software renderer's copy of the picture already stretched to `stretchedWidth` x
  // `stretchedHeight` (a layer far larger than the display, such as drifting clouds or water), made
  // from `stretchedFrom` with the tint `stretchedTint`, so that each frame only copies what shows.
  SDL_Texture *stretched = nullptr;
  SDL_Texture *stretchedFrom = nullptr;
  int stretchedWidth = 0, stretchedHeight = 0;
  Uint8 stretchedTint[4] = {0, 0, 0, 0};

  ~SSpriteTexture() {
    if (texture) SDL_DestroyTexture(texture);
    if (tinted) SDL_DestroyTexture(tinted);
    if (stretched) SDL_DestroyTexture(stretched);
  }
};

// One drawing call held back until the end of the frame (see SGraphicsDevice::gathering).
struct SDrawCommand {
  enum class Kind : Uint8 { Clear, Fill, Copy };
  Kind kind = Kind::Clear;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 flip = SDL_FLIP_NONE;
  SDL_Color colour{0, 0, 0, 0}; // the fill colour, or the texture's colour and alpha modulation
  SDL_Texture *texture = nullptr;
  SDL_Rect source{0, 0, 0, 0};
  SDL_FRect target{0, 0, 0, 0};
  int firstRect = 0, rectCount = 0; // a fill's rectangles in the frame's list

  bool operator==(const SDrawCommand &other) const;
  bool operator!=(const SDrawCommand &other) const { return !(*this == other); }
};

struct SGraphicsDevice {
  SDL_Renderer *renderer = nullptr; // null until a display mode is obtained
  SDL_Surface *frame = nullptr;     // the headless frame (not owned), or null on screen
  bool headless = false;
  bool software = false; // the software renderer: tinted pictures are drawn from tinted copies
  // The software renderer on a window draws the frame at the game's own size into this picture,
  // which is scaled to the window once when presented (instead of scaling every sprite). Null
  // elsewhere.
  SDL_Texture *canvas = nullptr;

  // Flat opaque rectangles waiting to be drawn in one call: a run of them in one colour (the title's
  // logo is tens of thousands of single pixels) costs one renderer command instead of one each.
  // A rectangle on whole pixels that continues the last one along its row joins it, so a row of the
  // logo's pixels is filled as one rectangle: the same pixels, a fraction of the work.
  std::vector<SDL_FRect> solidRects;
  SDL_Color solidColour{0, 0, 0, 0};

  // A frame that is the same as the one on the display is not drawn again. While `gathering`, the
  // frame's drawing calls are kept in `commands` (fills' rectangles in `commandRects`) and carried
  // out at the end of the frame only when they differ from those of the frame shown (`shown...`):
  // a scene that stands still, or moves by less than a pixel a frame, costs next to nothing. Every
  // frame begins with a clear, so the same calls on the same pictures give the same frame.
  //
  // A picture that changes or goes away (TexturesChanging) while calls on it wait has them carried
  // out first, and the frames on both sides of it are drawn in full; so is the frame after the
  // window was uncovered, resized or switched (`windowChanges`, counted by the window).
  bool gathering = false;
  std::vector<SDrawCommand> commands, shownCommands;
  std::vector<SDL_FRect> commandRects, shownRects;
  size_t commandsDone = 0;                 // commands of this frame already carried out
  bool drawWhole = true;                   // the frame shown cannot be trusted: the next one is drawn
  bool texturesChanged = false;            // a picture changed during this frame
  const uint32_t *windowChanges = nullptr; // the window's count of events that may spoil its picture
  uint32_t windowChangesSeen = 0;
  uint64_t framesDrawn = 0; // frames drawn and presented (not skipped)

  // A frame that differs from the one shown only from some call on (a drifting layer over a still
  // scene, the cursor over a still menu) starts from a copy of the frame as it stood before that
  // call (`keptCommands` calls in), instead of drawing them all again. The copy is taken where the
  // last frame began to differ: a texture on a window, the pixels of a headless frame.
  SDL_Texture *keptTexture = nullptr;
  std::vector<uint32_t> keptPixels;
  size_t keptCommands = 0;   // 0: no copy
  uint64_t callsCarried = 0; // drawing calls carried out while gathering, for tests

  static bool OnWholePixels(const SDL_FRect &rect) {
    return rect.x == static_cast<float>(static_cast<int>(rect.x)) &&
           rect.w == static_cast<float>(static_cast<int>(rect.w));
  }

  void QueueSolid(const SDL_FRect &rect, SDL_Color colour) {
    if (!solidRects.empty() && (colour.r != solidColour.r || colour.g != solidColour.g ||
                                colour.b != solidColour.b || colour.a != solidColour.a))
      FlushSolids();
    solidColour = colour;
    if (!solidRects.empty()) {
      SDL_FRect &last = solidRects.back();
      if (last.y == rect.y && last.h == rect.h && last.x + last.w == rect.x && OnWholePixels(last) &&
          OnWholePixels(rect)) {
        last.w += rect.w;
        return;
      }
    }
    solidRects.push_back(rect);
  }

  // Draws what is queued; every other kind of drawing calls this first, so the order of draws holds.
  void FlushSolids() {
    if (solidRects.empty() || !renderer) return;
    Fill(solidRects.data(), static_cast<int>(solidRects.size()), solidColour,
         solidColour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    solidRects.clear();
  }

  // The renderer's calls, carried out at once or gathered for the end of the frame. A copy takes
  // the texture's colour, alpha and blend mode as they are set now.
  void Clear(SDL_Color colour);
  void Fill(const SDL_FRect *rects, int count, SDL_Color colour, SDL_BlendMode blend);
  void Copy(SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &target, int flip);

  // Starts or stops gathering; `windowChangeCount` is the window's count of events that may spoil
  // its picture (null headless). Whatever waits is carried out first.
  void SetGathering(bool on, const uint32_t *windowChangeCount);
  // Called before a picture's pixels change or it is destroyed.
  void TexturesChanging();
  // Carries out the gathered calls not yet done; with `keepAt`, copies the frame when that many are.
  void DrawWaiting(size_t keepAt = 0);
  // The kept copy no longer fits the frame (its room is kept for the next one).
  void ForgetKept() { keptCommands = 0; }
  // Lets go of the kept copy and its room.
  void ReleaseKept();
  // At the end of a frame: whether it must be drawn and presented (false when it is the frame shown).
  // The gathered calls are carried out when it must.
  bool FinishFrame();

private:
  void Carry(const SDrawCommand &command, const SDL_FRect *rects);
  size_t CallsAsShown() const; // how many of the frame's first calls are those of the frame shown
  void ForgetGathered();       // this frame's calls, done or not
  bool Keep();
  bool RestoreKept();
};
