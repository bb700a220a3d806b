/*
 * Decodes a BMP, from a file or from bytes in memory, into 0xAARRGGBB pixels that are ready for a
 * sprite's texture. Both public loaders only wrap their source in an SDL stream and pass it to
 * DecodeStream. DecodeStream checks the header before SDL reads the pixels, converts the result to
 * ARGB, makes opaque pure black transparent, and resamples only when the requested size differs
 * from the file's. ResamplePixels does two separable tent-filter passes through premultiplied
 * floats. BleedTransparentEdges stands apart and works on pixels already decoded.
 */
#include "platform/BitmapLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

uint32_t Read16(const unsigned char *at) { return at[0] | at[1] << 8; }
uint32_t Read32(const unsigned char *at) {
  // The top byte is widened to uint32_t before its shift by 24, so it never shifts into the sign
  // bit of an int.
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// Reads the picture size from a BMP header without trusting the rest of the file, so that a damaged
// header cannot make the loader reserve gigabytes: the sides must be reasonable, and the file must
// hold the pixels it claims (uncompressed rows in full; a run-length coded picture at most 255
// pixels per byte of its data, which a true encoder never exceeds). Leaves the stream where it
// found it.
bool BitmapHeaderIsSane(SDL_RWops *stream) {
  const Sint64 start = SDL_RWtell(stream);
  const Sint64 size = SDL_RWsize(stream);
  unsigned char header[34] = {};
  const size_t got = SDL_RWread(stream, header, 1, sizeof(header));
  // The stream goes back to its start whatever was read, so SDL later decodes from the same place;
  // a failed seek refuses the file.
  if (start < 0 || size < 0 || SDL_RWseek(stream, start, RW_SEEK_SET) < 0) return false;
  if (got < 26 || header[0] != 'B' || header[1] != 'M') return false;
  const uint32_t infoSize = Read32(header + 14);
  int64_t w, h, bitsPerPixel, compression = 0;
  // A 12-byte info header keeps 16-bit sides and puts the bit count at offset 24; every other size
  // is read with signed 32-bit sides at 18 and 22, the bit count at 28 and the compression at 30.
  if (infoSize == 12) {
    w = Read16(header + 18);
    h = Read16(header + 20);
    bitsPerPixel = Read16(header + 24);
  } else {
    if (got < 34) return false;
    w = static_cast<int32_t>(Read32(header + 18));
    h = static_cast<int32_t>(Read32(header + 22));
    bitsPerPixel = Read16(header + 28);
    compression = Read32(header + 30);
  }
  // A negative height marks rows stored top first, so only the magnitude counts; in int64_t the
  // magnitude of INT32_MIN does not overflow.
  w = std::llabs(w);
  h = std::llabs(h);
  if (w < 1 || h < 1 || w > kMaxTextureSide || h > kMaxTextureSide) return false;

  const int64_t pixelsAt = Read32(header + 10);
  const int64_t dataBytes = size - start - pixelsAt;
  if (pixelsAt < 14 || dataBytes <= 0) return false;
  constexpr int64_t kRunLengthCoded8 = 1, kRunLengthCoded4 = 2;
  // For example, a 100x100 run-length picture needs at least 40 data bytes, since 10000 <= 40*255
  // = 10200.
  if (compression == kRunLengthCoded8 || compression == kRunLengthCoded4) return w * h <= dataBytes * 255;
  // Rows are padded to 4 bytes: 3 pixels at 24 bits give (72+31)/32*4 = 12 bytes.
  const int64_t rowBytes = (w * bitsPerPixel + 31) / 32 * 4;
  return bitsPerPixel >= 1 && bitsPerPixel <= 32 && rowBytes * h <= dataBytes;
}

// For each target index along one axis: the source indices and weights of a tent filter as wide as
// one source pixel when enlarging and one target pixel when shrinking.
struct Tap {
  int index;
  float weight;
};

void FilterTaps(int sourceSize, int targetSize, std::vector<std::vector<Tap>> &taps) {
  taps.assign(targetSize, {});
  // For example, 4 source pixels shrunk to 2 give scale 0.5 and radius 2. Target 0 is centred on
  // 0.5, so sources -1, 0, 1 and 2 get weights 0.25, 0.75, 0.75 and 0.25, which normalise to
  // 0.125, 0.375, 0.375 and 0.125. Source -1 is clamped to index 0.
  double scale = static_cast<double>(targetSize) / sourceSize;
  double radius = scale >= 1.0 ? 1.0 : 1.0 / scale;
  for (int i = 0; i < targetSize; ++i) {
    double centre = (i + 0.5) / scale - 0.5;
    int first = static_cast<int>(std::floor(centre - radius));
    int last = static_cast<int>(std::ceil(centre + radius));
    double total = 0;
    std::vector<Tap> &list = taps[i];
    for (int s = first; s <= last; ++s) {
      double weight = 1.0 - std::fabs(s - centre) / radius;
      if (weight <= 0) continue;
      // Taps past an edge repeat the edge pixel, so one index may appear twice in a list.
      int clamped = std::min(std::max(s, 0), sourceSize - 1);
      list.push_back({clamped, static_cast<float>(weight)});
      total += weight;
    }
    if (list.empty()) {
      list.push_back({std::min(std::max(static_cast<int>(std::lround(centre)), 0), sourceSize - 1), 1.0f});
      total = 1.0;
    }
    // The weights are normalised to sum to 1, so an area of one flat colour keeps that colour.
    for (Tap &tap : list)
      tap.weight = static_cast<float>(tap.weight / total);
  }
}

} // namespace

void ResamplePixels(const std::vector<uint32_t> &source, int sourceWidth, int sourceHeight,
                    std::vector<uint32_t> &target, int targetWidth, int targetHeight) {
  std::vector<std::vector<Tap>> across, down;
  FilterTaps(sourceWidth, targetWidth, across);
  FilterTaps(sourceHeight, targetHeight, down);

  // Horizontal pass into premultiplied floats (alpha, red, green, blue per pixel).
  std::vector<float> rows(static_cast<size_t>(targetWidth) * sourceHeight * 4);
  for (int y = 0; y < sourceHeight; ++y) {
    const uint32_t *in = &source[static_cast<size_t>(y) * sourceWidth];
    float *out = &rows[static_cast<size_t>(y) * targetWidth * 4];
    for (int x = 0; x < targetWidth; ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      for (const Tap &tap : across[x]) {
        uint32_t p = in[tap.index];
        // Each colour is weighted by the pixel's alpha as well as the tap's weight, so a fully
        // transparent pixel adds nothing to the colour.
        float pa = static_cast<float>(p >> 24) * tap.weight;
        a += pa;
        r += static_cast<float>((p >> 16) & 255) * pa;
        g += static_cast<float>((p >> 8) & 255) * pa;
        b += static_cast<float>(p & 255) * pa;
      }
      out[x * 4 + 0] = a;
      out[x * 4 + 1] = r;
      out[x * 4 + 2] = g;
      out[x * 4 + 3] = b;
    }
  }

  // Vertical pass, back to straight alpha.
  target.assign(static_cast<size_t>(targetWidth) * targetHeight, 0);
  for (int y = 0; y < targetHeight; ++y) {
    uint32_t *out = &target[static_cast<size_t>(y) * targetWidth];
    for (int x = 0; x < targetWidth; ++x) {
      float a = 0, r = 0, g = 0, b = 0;
      for (const Tap &tap : down[y]) {
        const float *p = &rows[(static_cast<size_t>(tap.index) * targetWidth + x) * 4];
        a += p[0] * tap.weight;
        r += p[1] * tap.weight;
        g += p[2] * tap.weight;
        b += p[3] * tap.weight;
      }
      uint32_t pa = static_cast<uint32_t>(std::min(255.0f, std::max(0.0f, a + 0.5f)));
      // A fully transparent result is stored as 0, which also avoids dividing by an alpha near
      // zero.
      if (pa == 0) {
        out[x] = 0;
        continue;
      }
      // Dividing by the unrounded alpha sum turns the premultiplied colour back into straight
      // colour.
      auto channel = [a](float c) {
        return static_cast<uint32_t>(std::min(255.0f, std::max(0.0f, c / a + 0.5f)));
      };
      out[x] = pa << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  }
}

void BleedTransparentEdges(std::vector<uint32_t> &pixels, int width, int height) {
  // Only the copy is read, so pixels filled in this pass do not feed their neighbours; only the
  // ring one pixel wide next to visible pixels is filled.
  std::vector<uint32_t> original = pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      size_t i = static_cast<size_t>(y) * width + x;
      if (original[i] >> 24) continue;
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          uint32_t p = original[static_cast<size_t>(ny) * width + nx];
          if (!(p >> 24)) continue;
          r += (p >> 16) & 255;
          g += (p >> 8) & 255;
          b += p & 255;
          ++n;
        }
      }
      // Alpha stays 0. A pixel with no visible neighbour keeps its old value.
      if (n) pixels[i] = (r / n) << 16 | (g / n) << 8 | (b / n);
    }
  }
}

namespace {

// Decodes the BMP in `stream` (closed here in every case); see LoadTexturePixels.
bool DecodeStream(SDL_RWops *stream, int width, int height, std::vector<uint32_t> &pixels, int &outWidth,
                  int &outHeight) {
  if (!stream) return false;
  // Every failure path after this point closes the stream: here by hand, and below through SDL's
  // free-source flag.
  if (width < 0 || height < 0 || width > kMaxTextureSide || height > kMaxTextureSide ||
      !BitmapHeaderIsSane(stream)) {
    SDL_RWclose(stream);
    return false;
  }
  // Passing 1 makes SDL close the stream, whether it decodes the picture or fails.
  SDL_Surface *loaded = SDL_LoadBMP_RW(stream, 1);
  if (!loaded) return false;
  SDL_Surface *argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return false;

  const int sourceWidth = argb->w, sourceHeight = argb->h;
  std::vector<uint32_t> source(static_cast<size_t>(sourceWidth) * sourceHeight);
  for (int y = 0; y < sourceHeight; ++y) {
    // The pitch can be larger than the width times 4, so each row is copied on its own.
    const uint8_t *row = static_cast<const uint8_t *>(argb->pixels) + static_cast<size_t>(y) * argb->pitch;
    std::memcpy(&source[static_cast<size_t>(y) * sourceWidth], row, static_cast<size_t>(sourceWidth) * 4);
  }
  SDL_FreeSurface(argb);

  // The colour key: opaque pure black is transparent; every other colour, near-black included, stays.
  for (uint32_t &p : source) {
    // Only the exact value 0xFF000000 is keyed.
    if (p == 0xFF000000u) p = 0;
  }

  // Each side is chosen on its own, so a caller may fix one side and keep the file's other side.
  outWidth = width ? width : sourceWidth;
  outHeight = height ? height : sourceHeight;
  if (outWidth == sourceWidth && outHeight == sourceHeight) {
    // The swap avoids a copy; the old contents of `pixels` are dropped along with `source`.
    pixels.swap(source);
  } else {
    ResamplePixels(source, sourceWidth, sourceHeight, pixels, outWidth, outHeight);
  }
  return true;
}

} // namespace

bool LoadTexturePixels(const char *file, int width, int height, std::vector<uint32_t> &pixels, int &outWidth,
                       int &outHeight) {
  if (!file) return false;
  return DecodeStream(SDL_RWFromFile(file, "rb"), width, height, pixels, outWidth, outHeight);
}

bool DecodeTexturePixels(const uint8_t *data, size_t size, int width, int height,
                         std::vector<uint32_t> &pixels, int &outWidth, int &outHeight) {
  // SDL_RWFromConstMem takes an int size, so larger buffers are refused here.
  if (!data || size > static_cast<size_t>(INT32_MAX)) return false;
  return DecodeStream(SDL_RWFromConstMem(data, static_cast<int>(size)), width, height, pixels, outWidth,
                      outHeight);
}
