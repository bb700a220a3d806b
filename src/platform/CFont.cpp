/*
 * Draws text with SDL_ttf, keeping one white texture per distinct string. Each CFont opens the
 * face chosen once through fontconfig, at a point size scaled from its line height, and joins the
 * device's font list. DrawTextA renders a string on a cache miss, evicting the least recently used
 * entry once 256 are held, then tints the texture, clips it and copies it to the renderer. After
 * ReleaseDevice, draws return 0.
 */
#include "platform/CFont.h"

#include "platform/CDirectGraphics8.h"
#include "platform/CLogFile.h"
#include "platform/GraphicsDevice.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// How many rendered strings are kept; the least recently drawn go first.
constexpr size_t kCacheSize = 256;

// lastUse is a stamp taken from the cache's uses counter; the entry with the smallest stamp is
// evicted first.
struct SRenderedText {
  SDL_Texture *texture = nullptr;
  int width = 0;
  int height = 0;
  uint64_t lastUse = 0;
};

// The file of the best match for `pattern`, if its family is `family`.
std::string FindFace(const char *pattern, const char *family) {
  // The result stays empty on any failure, and also when fontconfig's best match is a substitute
  // from another family (the family names are compared ignoring case).
  std::string file;
  FcConfig *config = FcInitLoadConfigAndFonts();
  if (!config) return file;
  FcPattern *wanted = FcNameParse(reinterpret_cast<const FcChar8 *>(pattern));
  if (wanted) {
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(config, wanted, &result);
    if (match) {
      FcChar8 *matchFamily = nullptr;
      FcChar8 *matchFile = nullptr;
      if (FcPatternGetString(match, FC_FAMILY, 0, &matchFamily) == FcResultMatch &&
          FcPatternGetString(match, FC_FILE, 0, &matchFile) == FcResultMatch &&
          strcasecmp(reinterpret_cast<const char *>(matchFamily), family) == 0)
        file = reinterpret_cast<const char *>(matchFile);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
  }
  FcConfigDestroy(config);
  return file;
}

struct SFace {
  std::string file;
  double pointsPerPixel; // the face's size in points for one pixel of line height
};

// Looked up once per run: fontconfig's answer does not change while the game runs.
const SFace &GameFace() {
  // Built once, on the first call. If neither face is found the file is empty, and every CFont
  // stays unloaded.
  static const SFace face = [] {
    // Z003 is a tall calligraphic face: about 32 points fill the game's 24-pixel lines.
    std::string file = FindFace("Z003:style=Medium Italic", "Z003");
    if (!file.empty()) return SFace{file, 32.0 / 24.0};
    file = FindFace("DejaVu Sans:style=Book", "DejaVu Sans");
    if (!file.empty()) return SFace{file, 18.0 / 24.0};
    return SFace{std::string(), 1.0};
  }();
  return face;
}

} // namespace

// ttfStarted pairs this font's successful TTF_Init with a single TTF_Quit in the destructor.
struct SFontCache {
  TTF_Font *font = nullptr;
  bool ttfStarted = false;
  std::unordered_map<std::string, SRenderedText> strings;
  uint64_t uses = 0;

  void Clear() {
    for (auto &entry : strings) {
      if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    }
    strings.clear();
  }
};

CFont::CFont(CDirectGraphics8 *device, int height) : graphics(device), cache(new SFontCache) {
  if (graphics) graphics->fonts.push_back(this);
  const SFace &face = GameFace();
  faceFile = face.file;
  if (!faceFile.empty() && TTF_Init() == 0) {
    cache->ttfStarted = true;
    // Rounded to the nearest point and never below 1. Z003 at height 24 gives 32/24*24+0.5 = 32.5,
    // so 32 points. Height 0 counts as 1, giving 1.83, so 1 point.
    int points = std::max(1, static_cast<int>(face.pointsPerPixel * std::max(1, height) + 0.5));
    cache->font = TTF_OpenFont(faceFile.c_str(), points);
  }
  if (!cache->font && graphics) graphics->Log()->Write("Could not load the text font\n");
}

CFont::~CFont() {
  if (graphics) graphics->Forget(this);
  cache->Clear();
  if (cache->font) TTF_CloseFont(cache->font);
  if (cache->ttfStarted) TTF_Quit();
}

void CFont::ReleaseDevice() {
  // The textures belong to the departing renderer, so they are destroyed now. With graphics null,
  // later draws return 0 and the destructor skips Forget.
  cache->Clear();
  graphics = nullptr;
}

bool CFont::IsLoaded() const { return cache->font != nullptr; }

std::string CFont::Fitted(const std::string &text, int width) const {
  if (TextWidth(text.c_str()) <= width) return text;
  // Drops one character at a time from the end, trims trailing spaces and appends "...". For
  // "Hello world" the tries are "Hello world...", "Hello worl..." and so on down, where "Hello "
  // gives "Hello...". Each try is measured afresh.
  for (std::size_t keep = text.size(); keep > 0; --keep) {
    std::string shortened = text.substr(0, keep);
    while (!shortened.empty() && shortened.back() == ' ')
      shortened.pop_back();
    shortened += "...";
    if (TextWidth(shortened.c_str()) <= width) return shortened;
  }
  return std::string();
}

int CFont::TextWidth(const char *text) const {
  if (!text || !cache->font) return 0;
  // Only the first line counts: "ab\ncd" measures as "ab".
  const std::string line(text, std::strcspn(text, "\n"));
  int width = 0;
  if (line.empty() || TTF_SizeText(cache->font, line.c_str(), &width, nullptr) != 0) return 0;
  return width;
}

int CFont::CachedStrings() const { return static_cast<int>(cache->strings.size()); }

int CFont::DrawTextA(const char *text, int count, RECT *rect, uint32_t /*format*/, uint32_t colour) {
  if (!text || !rect || !cache->font || !graphics) return 0;
  SGraphicsDevice *device = graphics->device.get();
  if (!device->renderer) return 0;
  // A negative count reads up to the terminating zero; otherwise at most count bytes are taken.
  size_t length = count < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(count));
  if (length == 0) return 0;
  std::string key(text, length);

  auto found = cache->strings.find(key);
  if (found == cache->strings.end()) {
    // Evicts before inserting, so the cache never holds more than 256 entries. The oldest entry is
    // found by a linear scan of lastUse.
    if (cache->strings.size() >= kCacheSize) {
      auto oldest =
          std::min_element(cache->strings.begin(), cache->strings.end(),
                           [](const auto &a, const auto &b) { return a.second.lastUse < b.second.lastUse; });
      if (oldest->second.texture) {
        device->TexturesChanging();
        SDL_DestroyTexture(oldest->second.texture);
      }
      cache->strings.erase(oldest);
    }
    // Rendered once in white; the colour of each draw is applied as a tint.
    SDL_Color white{255, 255, 255, 255};
    // A wrap length of 0 breaks lines only at the text's own newlines.
    SDL_Surface *surface = key.find('\n') == std::string::npos
                               ? TTF_RenderText_Blended(cache->font, key.c_str(), white)
                               : TTF_RenderText_Blended_Wrapped(cache->font, key.c_str(), white, 0);
    SRenderedText rendered;
    if (surface) {
      rendered.texture = SDL_CreateTextureFromSurface(device->renderer, surface);
      rendered.width = surface->w;
      rendered.height = surface->h;
      SDL_FreeSurface(surface);
      if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    }
    // The entry is stored even when rendering failed, so that string returns 0 without being
    // rendered again until it is evicted.
    found = cache->strings.emplace(key, rendered).first;
  }
  SRenderedText &rendered = found->second;
  rendered.lastUse = ++cache->uses;
  if (!rendered.texture) return 0;

  // Top-left aligned and cut at the rectangle's right and bottom edges.
  int64_t clipWidth = static_cast<int64_t>(rect->right) - rect->left;
  int64_t clipHeight = static_cast<int64_t>(rect->bottom) - rect->top;
  // Widths are computed in 64 bits because right minus left can overflow 32 bits. An 80-pixel-wide
  // text in a rectangle from 10 to 60 keeps its left 50 pixels.
  if (clipWidth <= 0 || clipHeight <= 0) return 0;
  SDL_Rect source{0, 0, static_cast<int>(std::min<int64_t>(rendered.width, clipWidth)),
                  static_cast<int>(std::min<int64_t>(rendered.height, clipHeight))};
  // Nothing of it on the display: skipped before the renderer sees coordinates it cannot hold.
  if (rect->left >= static_cast<int64_t>(graphics->Width()) ||
      rect->top >= static_cast<int64_t>(graphics->Height()) ||
      static_cast<int64_t>(rect->left) + source.w <= 0 || static_cast<int64_t>(rect->top) + source.h <= 0)
    return rendered.height;
  SDL_FRect target{static_cast<float>(rect->left), static_cast<float>(rect->top),
                   static_cast<float>(source.w), static_cast<float>(source.h)};
  // Flushed first, so the text stays in call order with earlier solid drawing.
  device->FlushSolids();
  // For example, 0x80FF0000 tints with red 255, green 0 and blue 0 at alpha 128.
  SDL_SetTextureColorMod(rendered.texture, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
  SDL_SetTextureAlphaMod(rendered.texture, (colour >> 24) & 0xFF);
  device->Copy(rendered.texture, source, target, SDL_FLIP_NONE);
  return rendered.height;
}
