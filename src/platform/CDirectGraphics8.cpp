#include "platform/CDirectGraphics8.h"

#include "platform/BitmapLoader.h"
#include "platform/CDisplayWindow.h"
#include "platform/CFont.h"
#include "platform/CLogFile.h"
#include "platform/CSprite.h"
#include "platform/DisplayWindowImpl.h"
#include "platform/FreedMemory.h"
#include "platform/GraphicsDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char *FormatName(int format) {
  switch (format) {
  case D3DFMT_A8R8G8B8:
    return "D3DFMT_A8R8G8B8";
  case D3DFMT_X8R8G8B8:
    return "D3DFMT_X8R8G8B8";
  case D3DFMT_R5G6B5:
    return "D3DFMT_R5G6B5";
  case D3DFMT_X1R5G5B5:
    return "D3DFMT_X1R5G5B5";
  default:
    return "";
  }
}

Uint8 ClampByte(int value) { return static_cast<Uint8>(std::min(255, std::max(0, value))); }

// The texture side of a rectangle edge pair: the difference truncated toward zero, then made
// positive. -1 when it is too large to be a texture.
int TextureSide(float from, float to) {
  double difference = std::trunc(static_cast<double>(to) - static_cast<double>(from));
  if (!(std::fabs(difference) <= kMaxTextureSide)) return -1;
  return static_cast<int>(std::fabs(difference));
}

// Coordinates this far outside the display are cut back to it before they reach the renderer, which
// works in 32-bit integers.
constexpr float kFarAway = 16384.0f;

// Along one axis of a stretched picture: the texels [first, last) that the display's span [0, size)
// shows, with one more on each side so that filtering at the cut sees the same neighbours, and the
// display span [from, to) those texels cover. `start` and `length` are the picture's on the display;
// `mirrored` when it is drawn flipped along this axis. False when none of it shows.
struct SVisibleSpan {
  int first, last;
  double from, to;
};

bool VisibleSpan(double start, double length, int texels, double size, bool mirrored, SVisibleSpan &span) {
  const double perTexel = length / texels;
  double low = -start / perTexel, high = (size - start) / perTexel;
  if (mirrored) {
    double mirroredLow = texels - high, mirroredHigh = texels - low;
    low = mirroredLow;
    high = mirroredHigh;
  }
  low = std::max(low, -2.0);
  high = std::min(high, texels + 2.0);
  span.first = std::max(0, static_cast<int>(std::floor(low)) - 1);
  span.last = std::min(texels, static_cast<int>(std::ceil(high)) + 1);
  if (span.last <= span.first) return false;
  const int before = mirrored ? texels - span.last : span.first;
  span.from = start + before * perTexel;
  span.to = span.from + (span.last - span.first) * perTexel;
  return true;
}

// The sprite's texture with the tint applied, made again only when the tint has changed since.
SDL_Texture *TintedTexture(SGraphicsDevice *device, SSpriteTexture *texture, Uint8 red, Uint8 green,
                           Uint8 blue, Uint8 alpha) {
  SDL_Renderer *renderer = device->renderer;
  if (texture->tinted && texture->tint[0] == red && texture->tint[1] == green && texture->tint[2] == blue &&
      texture->tint[3] == alpha)
    return texture->tinted;
  if (texture->tinted) device->TexturesChanging(); // its pixels are about to change
  if (!texture->tinted) {
    texture->tinted = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        texture->width, texture->height);
    if (!texture->tinted) return nullptr;
    // Stretched like the picture it copies.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture->texture, &mode);
    SDL_SetTextureScaleMode(texture->tinted, mode);
  }
  void *from = nullptr, *to = nullptr;
  int fromPitch = 0, toPitch = 0;
  if (SDL_LockTexture(texture->texture, nullptr, &from, &fromPitch) != 0) return nullptr;
  if (SDL_LockTexture(texture->tinted, nullptr, &to, &toPitch) != 0) {
    SDL_UnlockTexture(texture->texture);
    return nullptr;
  }
  // The renderer's own modulation: each channel times the tint, divided by 255 and truncated.
  bool opaque = true;
  for (int y = 0; y < texture->height; ++y) {
    const uint32_t *in =
        reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(from) + y * fromPitch);
    uint32_t *out = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(to) + y * toPitch);
    for (int x = 0; x < texture->width; ++x) {
      uint32_t p = in[x];
      uint32_t a = (p >> 24) * alpha / 255;
      uint32_t r = ((p >> 16) & 255) * red / 255;
      uint32_t g = ((p >> 8) & 255) * green / 255;
      uint32_t b = (p & 255) * blue / 255;
      opaque = opaque && a == 255;
      out[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  SDL_UnlockTexture(texture->tinted);
  SDL_UnlockTexture(texture->texture);
  SDL_SetTextureBlendMode(texture->tinted, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  texture->tint[0] = red;
  texture->tint[1] = green;
  texture->tint[2] = blue;
  texture->tint[3] = alpha;
  return texture->tinted;
}

// The largest stretched copy kept for the software renderer: 16 M pixels (64 MB).
constexpr long long kMaxStretchedPixels = 16LL * 1024 * 1024;

// `picture` stretched (filtered as it would be on the display) to width x height, made once and then
// reused while the picture, its tint and the size stay the same. Null when it cannot be made.
SDL_Texture *StretchedTexture(SGraphicsDevice *device, SSpriteTexture *texture, SDL_Texture *picture,
                              int width, int height, const Uint8 tint[4]) {
  SDL_Renderer *renderer = device->renderer;
  if (texture->stretched && texture->stretchedFrom == picture && texture->stretchedWidth == width &&
      texture->stretchedHeight == height && std::memcmp(texture->stretchedTint, tint, 4) == 0)
    return texture->stretched;
  if (texture->stretched) {
    device->TexturesChanging();
    SDL_DestroyTexture(texture->stretched);
  }
  texture->stretched = nullptr;
  SDL_Texture *copy =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return nullptr;
  SDL_Texture *previousTarget = SDL_GetRenderTarget(renderer);
  SDL_BlendMode previousMode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(picture, &previousMode);
  bool made = SDL_SetRenderTarget(renderer, copy) == 0;
  if (made) {
    // Copied as it is, transparency included: blending happens when the copy is drawn.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_Rect whole{0, 0, width, height};
    made = SDL_RenderCopy(renderer, picture, nullptr, &whole) == 0;
    SDL_SetTextureBlendMode(picture, previousMode);
    SDL_SetRenderTarget(renderer, previousTarget);
  }
  if (!made) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  texture->stretched = copy;
  texture->stretchedFrom = picture;
  texture->stretchedWidth = width;
  texture->stretchedHeight = height;
  std::memcpy(texture->stretchedTint, tint, 4);
  return copy;
}

// Whether an OpenGL renderer's "graphics card" is Mesa's rasteriser running on the processor.
bool RasterisesOnTheProcessor(SDL_Renderer *renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char *(*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const char *name = getString ? reinterpret_cast<const char *>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char *rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (std::strstr(name, rasteriser)) return true;
  return false;
}

} // namespace

CDirectGraphics8::CDirectGraphics8(CDisplayWindow *displayWindow)
    : window(displayWindow), device(new SGraphicsDevice), log(new CLogFile("CDirectGraphics8 Log.txt")) {
  if (!window) log->Write("CDirectGraphics8 failed to initialize - Direct3D interface == NULL");
}

CDirectGraphics8::~CDirectGraphics8() {
  DestroyTextures();
  device->ReleaseKept();
  if (device->canvas) SDL_DestroyTexture(device->canvas);
  if (device->renderer) SDL_DestroyRenderer(device->renderer);
  device->renderer = nullptr;
  log->Write("\n\nEND\n");
  delete log;
}

void CDirectGraphics8::DestroyTextures() {
  device->TexturesChanging();
  for (CFont *font : fonts)
    font->ReleaseDevice();
  fonts.clear();
  for (CSprite *sprite = sprites; sprite;) {
    CSprite *next = sprite->next;
    delete sprite->texture;
    sprite->texture = nullptr;
    sprite->graphics = nullptr;
    sprite->previous = sprite->next = nullptr;
    sprite = next;
  }
  sprites = nullptr;
}

int CDirectGraphics8::LiveSpriteCount() const {
  int count = 0;
  for (const CSprite *sprite = sprites; sprite; sprite = sprite->next)
    ++count;
  return count;
}

void CDirectGraphics8::Forget(CSprite *sprite) {
  device->TexturesChanging(); // the sprite's pictures go with it
  if (sprite->previous) {
    sprite->previous->next = sprite->next;
  } else if (sprites == sprite) {
    sprites = sprite->next;
  }
  if (sprite->next) sprite->next->previous = sprite->previous;
  sprite->previous = sprite->next = nullptr;
  sprite->graphics = nullptr;
}

void CDirectGraphics8::Forget(CFont *font) {
  device->TexturesChanging(); // the font's rendered texts go with it
  fonts.erase(std::remove(fonts.begin(), fonts.end(), font), fonts.end());
}

bool CDirectGraphics8::HasDevice() const { return device->renderer != nullptr; }

void CDirectGraphics8::SetSkipsUnchangedFrames(bool skips) {
  SDisplayWindowImpl *display = window ? window->Impl() : nullptr;
  device->SetGathering(skips, display ? &display->windowChanges : nullptr);
}

bool CDirectGraphics8::SkipsUnchangedFrames() const { return device->gathering; }

uint64_t CDirectGraphics8::FramesDrawn() const { return device->framesDrawn; }

uint64_t CDirectGraphics8::CallsCarried() const { return device->callsCarried; }

bool CDirectGraphics8::PresentWaitsForRetrace() const {
  SDL_RendererInfo info;
  if (!device->renderer || device->headless || SDL_GetRendererInfo(device->renderer, &info) != 0)
    return false;
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool CDirectGraphics8::CreateFullScreenDisplayMode(bool vsync, unsigned modeWidth, unsigned modeHeight,
                                                   int modeFormat) {
  format = modeFormat;
  width = modeWidth;
  height = modeHeight;

  log->Write(" Width: ");
  log->Write(static_cast<uint64_t>(width));
  log->Write(" Height: ");
  log->Write(static_cast<uint64_t>(height));
  log->Write(" Format: ");
  log->Write(FormatName(format));
  log->Write("\n", false);

  // A device obtained before stays: every texture made so far belongs to it.
  if (device->renderer) {
    SDL_RenderSetLogicalSize(device->renderer, static_cast<int>(width), static_cast<int>(height));
    log->Write("Obtained screen mode!\n");
    return true;
  }

  SDisplayWindowImpl *display = window ? window->Impl() : nullptr;
  bool sizeUsable = width >= 1 && height >= 1 && width <= kMaxTextureSide && height <= kMaxTextureSide;
  if (display && sizeUsable) {
    if (display->headless) {
      device->renderer = SDL_CreateSoftwareRenderer(display->surface);
      device->frame = display->surface;
      device->headless = true;
    } else {
      // The graphics card first; the software renderer when the card will not do.
      Uint32 flags =
          SDL_RENDERER_ACCELERATED | (vsync && display->retraceWaitAllowed ? SDL_RENDERER_PRESENTVSYNC : 0);
      device->renderer = SDL_CreateRenderer(display->window, -1, flags);
      if (device->renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
          RasterisesOnTheProcessor(device->renderer)) {
        // No graphics card, only a program standing in for one (a virtual display, a machine without
        // a driver): SDL's own software renderer draws the same pictures for a fraction of the work,
        // and hands its frames to the window directly rather than through that program again.
        SDL_DestroyRenderer(device->renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        device->renderer = nullptr;
      }
      if (!device->renderer)
        device->renderer = SDL_CreateRenderer(display->window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  SDL_RendererInfo info;
  if (device->renderer && SDL_GetRendererInfo(device->renderer, &info) == 0)
    device->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer keeps every picture in the program's own memory, and a scene's pictures
  // (full-screen ones of about 2 MB, stretched layers of 13 and 29 MB) come and go with each match.
  if (device->software) KeepLargeBlocksApart();
  if (!device->renderer) {
    log->Write("CreateFullScreenDisplayMode(): Could not do software vertex handling\n");
    log->Write("Could not obtain screen mode!\n");
    return false;
  }

  // Display pixels of the game's own size, whatever the screen's: scaled to fit and letterboxed.
  if (!device->headless)
    SDL_RenderSetLogicalSize(device->renderer, static_cast<int>(width), static_cast<int>(height));
  if (!device->headless && device->software) {
    device->canvas = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       static_cast<int>(width), static_cast<int>(height));
    if (device->canvas && SDL_SetRenderTarget(device->renderer, device->canvas) == 0) {
      SDL_SetTextureScaleMode(device->canvas, SDL_ScaleModeLinear);
      // Every pixel of the frame is opaque: copied onto the window, not blended.
      SDL_SetTextureBlendMode(device->canvas, SDL_BLENDMODE_NONE);
      // Drawing on the processor is what costs here: a frame like the one shown is not drawn again.
      SetSkipsUnchangedFrames(true);
    } else if (device->canvas) {
      SDL_DestroyTexture(device->canvas);
      device->canvas = nullptr;
    }
  }
  SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);

  log->Write("Obtained screen mode!\n");
  log->Write("Available video memory amount: ");
  // Textures live in the computer's memory (or are mirrored there), so that is what is available.
  log->Write(static_cast<uint64_t>(SDL_GetSystemRAM()) * 1024u * 1024u);
  log->Write("\n");
  return true;
}

bool CDirectGraphics8::BeginFrame() { return device->renderer != nullptr; }

bool CDirectGraphics8::ClearScreen(int red, int green, int blue, int alpha) {
  if (!device->renderer) return true;
  device->solidRects.clear(); // covered by the clear anyway
  device->Clear(SDL_Color{ClampByte(red), ClampByte(green), ClampByte(blue), ClampByte(alpha)});
  return true;
}

bool CDirectGraphics8::EndFrame() {
  if (!device->renderer) return false;
  device->FlushSolids();
  // The same frame as the one on the display is not drawn or presented again.
  if (!device->FinishFrame()) return true;
  if (device->canvas) {
    // The finished frame, scaled into the window with black bars, then drawing goes back to it.
    SDL_SetRenderTarget(device->renderer, nullptr);
    SDL_SetRenderDrawColor(device->renderer, 0, 0, 0, 255);
    SDL_RenderClear(device->renderer);
    SDL_RenderCopy(device->renderer, device->canvas, nullptr, nullptr);
    SDL_RenderPresent(device->renderer);
    SDL_SetRenderTarget(device->renderer, device->canvas);
    return true;
  }
  SDL_RenderPresent(device->renderer);
  return true;
}

CSprite *CDirectGraphics8::CreateSprite(float left, float top, float right, float bottom, const char *file,
                                        int red, int green, int blue, int alpha) {
  CSprite *sprite = new CSprite;
  sprite->left = left;
  sprite->top = top;
  sprite->right = right;
  sprite->bottom = bottom;
  sprite->SetColour(red, green, blue, alpha);
  sprite->graphics = this;
  sprite->next = sprites;
  if (sprites) sprites->previous = sprite;
  sprites = sprite;

  if (!file) return sprite;

  int textureWidth = TextureSide(left, right);
  int textureHeight = TextureSide(top, bottom);
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  bool loaded = device->renderer && textureWidth >= 0 && textureHeight >= 0 &&
                LoadTexturePixels(file, textureWidth, textureHeight, pixels, w, h);
  SDL_Texture *texture = nullptr;
  if (loaded) {
    // A renderer that filters when it scales must not blend the black behind transparent pixels into
    // the picture's edges.
    BleedTransparentEdges(pixels, w, h);
    // Software textures are kept writable, so that their tinted copies can be made from them.
    texture =
        SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888,
                          device->software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  }
  if (!texture) {
    log->Write("FAIL TO LOAD TEXTURE");
    return sprite;
  }
  // Stretched pictures are filtered smoothly, on the screen and headless alike, so that a saved frame
  // shows what the player sees. A picture drawn at its own size is copied pixel for pixel either way.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  SSpriteTexture *made = new SSpriteTexture;
  made->texture = texture;
  made->width = w;
  made->height = h;
  made->opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 255; });
  // An opaque picture drawn untinted covers what is beneath: the software renderer then copies it
  // instead of blending (the same pixels, several times faster).
  SDL_SetTextureBlendMode(texture,
                          device->software && made->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (w == 1 && h == 1) {
    made->singlePixel = true;
    made->pixelAlpha = static_cast<Uint8>(pixels[0] >> 24);
    made->pixelRed = static_cast<Uint8>(pixels[0] >> 16);
    made->pixelGreen = static_cast<Uint8>(pixels[0] >> 8);
    made->pixelBlue = static_cast<Uint8>(pixels[0]);
  }
  sprite->texture = made;
  return sprite;
}

bool CDirectGraphics8::DrawSprite(CSprite *sprite) {
  if (!sprite) return false;
  if (sprite->right < 0 || sprite->left > static_cast<float>(width) || sprite->bottom < 0 ||
      sprite->top > static_cast<float>(height))
    return false;
  if (!device->renderer) return false;

  // A rectangle turned inside out shows its picture mirrored, as a quad drawn from its corners would.
  bool flipAcross = sprite->right < sprite->left;
  bool flipDown = (sprite->bottom < sprite->top) != !sprite->upright;
  SDL_FRect rect;
  rect.x = std::min(sprite->left, sprite->right);
  rect.y = std::min(sprite->top, sprite->bottom);
  rect.w = std::fabs(sprite->right - sprite->left);
  rect.h = std::fabs(sprite->bottom - sprite->top);
  if (!(rect.w > 0 && rect.h > 0)) return true; // nothing to cover (or NaN)

  const SSpriteTexture *texture = sprite->texture;
  // A flat colour: no picture at all, or a picture of one pixel.
  if (!texture || texture->singlePixel) {
    SDL_Color colour{sprite->red, sprite->green, sprite->blue, sprite->alpha};
    if (texture) {
      colour.r = static_cast<Uint8>(texture->pixelRed * sprite->red / 255);
      colour.g = static_cast<Uint8>(texture->pixelGreen * sprite->green / 255);
      colour.b = static_cast<Uint8>(texture->pixelBlue * sprite->blue / 255);
      colour.a = static_cast<Uint8>(texture->pixelAlpha * sprite->alpha / 255);
    }
    if (colour.a == 0) return true;
    // Opaque whole-pixel rectangles cover exactly what the textured draw would; partly transparent
    // single-pixel pictures take the textured way, whose blending rounds its own way.
    bool wholePixels = rect.w >= 1 && rect.h >= 1 && std::fabs(rect.x) < kFarAway &&
                       std::fabs(rect.y) < kFarAway && rect.w < kFarAway && rect.h < kFarAway;
    if (wholePixels && (!texture || colour.a == 255)) {
      device->QueueSolid(rect, colour);
      return true;
    }
    if (!texture) {
      device->FlushSolids();
      SDL_FRect clipped = rect;
      float x1 = std::min(rect.x + rect.w, kFarAway), y1 = std::min(rect.y + rect.h, kFarAway);
      clipped.x = std::max(rect.x, -kFarAway);
      clipped.y = std::max(rect.y, -kFarAway);
      clipped.w = x1 - clipped.x;
      clipped.h = y1 - clipped.y;
      if (clipped.w <= 0 || clipped.h <= 0) return true;
      device->Fill(&clipped, 1, colour, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      return true;
    }
  }

  device->FlushSolids();
  SDL_Rect source{0, 0, texture->width, texture->height};
  // A rectangle reaching far outside the display is cut to the part near it, with the matching part
  // of the texture.
  if (rect.x < -kFarAway || rect.y < -kFarAway || rect.x + rect.w > kFarAway || rect.y + rect.h > kFarAway) {
    double x0 = std::max<double>(rect.x, -1.0), x1 = std::min<double>(rect.x + rect.w, width + 1.0);
    double y0 = std::max<double>(rect.y, -1.0), y1 = std::min<double>(rect.y + rect.h, height + 1.0);
    if (x1 <= x0 || y1 <= y0) return true;
    double u0 = (x0 - rect.x) / rect.w, u1 = (x1 - rect.x) / rect.w;
    double v0 = (y0 - rect.y) / rect.h, v1 = (y1 - rect.y) / rect.h;
    if (flipAcross) {
      double mirroredStart = 1 - u1, mirroredEnd = 1 - u0;
      u0 = mirroredStart;
      u1 = mirroredEnd;
    }
    if (flipDown) {
      double mirroredStart = 1 - v1, mirroredEnd = 1 - v0;
      v0 = mirroredStart;
      v1 = mirroredEnd;
    }
    source.x = static_cast<int>(std::floor(u0 * texture->width));
    source.y = static_cast<int>(std::floor(v0 * texture->height));
    source.w = std::max(1, static_cast<int>(std::ceil(u1 * texture->width)) - source.x);
    source.h = std::max(1, static_cast<int>(std::ceil(v1 * texture->height)) - source.y);
    rect = SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                     static_cast<float>(y1 - y0)};
  } else if (device->software && (rect.w != texture->width || rect.h != texture->height) &&
             (rect.x < 0 || rect.y < 0 || rect.x + rect.w > width || rect.y + rect.h > height)) {
    // A layer stretched beyond the display is stretched once and kept; each frame copies only the
    // part that shows, unscaled.
    const int wide = static_cast<int>(std::lround(rect.w)), high = static_cast<int>(std::lround(rect.h));
    if (!flipAcross && !flipDown && wide > 0 && high > 0 &&
        static_cast<long long>(wide) * high <= kMaxStretchedPixels) {
      const bool tinted =
          sprite->red != 255 || sprite->green != 255 || sprite->blue != 255 || sprite->alpha != 255;
      SDL_Texture *picture = texture->texture;
      if (tinted) {
        picture = TintedTexture(device.get(), sprite->texture, sprite->red, sprite->green, sprite->blue,
                                sprite->alpha);
        if (!picture) return true;
      } else {
        SDL_SetTextureColorMod(picture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture, 255);
      }
      const Uint8 tint[4] = {sprite->red, sprite->green, sprite->blue, sprite->alpha};
      if (SDL_Texture *copy = StretchedTexture(device.get(), sprite->texture, picture, wide, high, tint)) {
        const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
        const int left = std::max(0, x0), top = std::max(0, y0);
        const int right = std::min(static_cast<int>(width), x0 + wide);
        const int bottom = std::min(static_cast<int>(height), y0 + high);
        if (right <= left || bottom <= top) return true;
        SDL_Rect from{left - x0, top - y0, right - left, bottom - top};
        SDL_FRect to{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                     static_cast<float>(bottom - top)};
        device->Copy(copy, from, to, SDL_FLIP_NONE);
        return true;
      }
    }
    // The software renderer stretches the whole picture before it cuts away what lies off the
    // display: a layer stretched far beyond the display (drifting clouds or water) would cost many
    // times the pixels that show. Only the texels that show are handed over, with the part of the
    // display they cover, which gives the same pixels.
    SVisibleSpan across, down;
    if (!VisibleSpan(rect.x, rect.w, texture->width, width, flipAcross, across) ||
        !VisibleSpan(rect.y, rect.h, texture->height, height, flipDown, down))
      return true;
    source = SDL_Rect{across.first, down.first, across.last - across.first, down.last - down.first};
    rect = SDL_FRect{static_cast<float>(across.from), static_cast<float>(down.from),
                     static_cast<float>(across.to - across.from), static_cast<float>(down.to - down.from)};
  }
  SDL_Texture *picture = texture->texture;
  bool tinted = sprite->red != 255 || sprite->green != 255 || sprite->blue != 255 || sprite->alpha != 255;
  if (tinted && device->software) {
    picture =
        TintedTexture(device.get(), sprite->texture, sprite->red, sprite->green, sprite->blue, sprite->alpha);
    if (!picture) return true;
  } else {
    SDL_SetTextureColorMod(picture, sprite->red, sprite->green, sprite->blue);
    SDL_SetTextureAlphaMod(picture, sprite->alpha);
    // An opaque picture drawn at full strength covers what is beneath: copied, not blended, which
    // spares a renderer that draws on the processor (a virtual display's) most of its work.
    if (!device->software)
      SDL_SetTextureBlendMode(picture, texture->opaque && sprite->alpha == 255 ? SDL_BLENDMODE_NONE
                                                                               : SDL_BLENDMODE_BLEND);
  }
  device->Copy(picture, source, rect,
               (flipAcross ? SDL_FLIP_HORIZONTAL : 0) | (flipDown ? SDL_FLIP_VERTICAL : 0));
  return true;
}

bool CDirectGraphics8::FlushForReading() {
  if (!device->renderer || !device->headless || !device->frame) return false;
  device->FlushSolids();
  device->DrawWaiting();
  SDL_RenderFlush(device->renderer);
  return true;
}

uint32_t CDirectGraphics8::GetPixel(int x, int y) {
  if (!FlushForReading()) return 0;
  SDL_Surface *frame = device->frame;
  if (x < 0 || y < 0 || x >= frame->w || y >= frame->h) return 0;
  const uint8_t *row = static_cast<const uint8_t *>(frame->pixels) + static_cast<size_t>(y) * frame->pitch;
  uint32_t pixel;
  std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
  return pixel & 0xFFFFFFu;
}

bool CDirectGraphics8::ReadFrame(std::vector<uint32_t> &pixels) {
  if (!FlushForReading()) return false;
  SDL_Surface *frame = device->frame;
  pixels.resize(static_cast<size_t>(frame->w) * frame->h);
  for (int y = 0; y < frame->h; ++y) {
    const uint8_t *row = static_cast<const uint8_t *>(frame->pixels) + static_cast<size_t>(y) * frame->pitch;
    std::memcpy(&pixels[static_cast<size_t>(y) * frame->w], row, static_cast<size_t>(frame->w) * 4);
  }
  for (uint32_t &p : pixels)
    p &= 0xFFFFFFu;
  return true;
}
