/*
 * Writes the art generator's output files: 24-bit BMP images, 16-bit PCM WAV sound, PNG through
 * cairo and raw bytes, and reads BMP images back. Little-endian helpers build each header into a
 * byte vector. WriteBytes creates any missing parent folders, then truncates and writes the file.
 * ReadBmp accepts only uncompressed 24-bit images of at most 8192 on a side, in either row order.
 * It swaps each pixel's stored blue, green, red back into the Bitmap's order.
 */
#include "Files.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace artgen {
namespace {

// Stores the low 16 bits of v, low byte first; any higher bits are dropped.
void Put16(std::vector<uint8_t> &out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t> &out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Reads four bytes little-endian starting at `at`, so the caller must already know that at + 3 is
// in range.
uint32_t Get32(const std::vector<uint8_t> &in, size_t at) {
  return uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 | uint32_t(in[at + 2]) << 16 |
         uint32_t(in[at + 3]) << 24;
}
uint16_t Get16(const std::vector<uint8_t> &in, size_t at) { return uint16_t(in[at] | in[at + 1] << 8); }

// Returns false if the folders cannot be made, or if the stream fails to open or to write.
bool WriteBytes(const std::string &path, const std::vector<uint8_t> &bytes) {
  if (!MakeParentFolders(path)) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
  return bool(f);
}

} // namespace

bool MakeParentFolders(const std::string &path) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, so no folder needs to be made.
  if (parent.empty()) return true;
  std::filesystem::create_directories(parent, ec);
  return !ec;
}

bool WriteBmp(const std::string &path, const Bitmap &bitmap) {
  const uint32_t w = uint32_t(bitmap.Width()), h = uint32_t(bitmap.Height());
  // Each row is padded to a multiple of four bytes: a width of 5 gives 15 bytes, which rounds up
  // to 16.
  const uint32_t stride = (w * 3 + 3) & ~3u;
  const uint32_t imageSize = stride * h, offset = 14 + 40;
  std::vector<uint8_t> out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40); // BITMAPINFOHEADER
  Put32(out, w);
  Put32(out, h); // positive: rows stored bottom-up
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0); // no compression
  Put32(out, imageSize);
  Put32(out, 2835); // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (uint32_t row = 0; row < h; ++row) {
    // The last picture row is written first, which matches the positive height in the header.
    int y = int(h - 1 - row);
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t *p = bitmap.At(int(x), y);
      out.push_back(p[2]); // stored blue, green, red
      out.push_back(p[1]);
      out.push_back(p[0]);
    }
    for (uint32_t pad = w * 3; pad < stride; ++pad)
      out.push_back(0);
  }
  return WriteBytes(path, out);
}

std::optional<Bitmap> ReadBmp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // A file shorter than the 14-byte file header plus the 40-byte info header, or one without the
  // BM signature, is rejected.
  if (in.size() < 54 || in[0] != 'B' || in[1] != 'M') return std::nullopt;
  uint32_t offset = Get32(in, 10);
  int32_t w = int32_t(Get32(in, 18)), h = int32_t(Get32(in, 22));
  if (Get16(in, 28) != 24 || Get32(in, 30) != 0 || w <= 0 || h == 0 || w > 8192 || std::abs(h) > 8192)
    return std::nullopt;
  bool bottomUp = h > 0;
  int height = std::abs(h);
  size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
  // Checks that all pixel rows fit after the offset before any row is read; dividing the remaining
  // size keeps stride times height from overflowing.
  if (offset > in.size() || (in.size() - offset) / stride < size_t(height)) return std::nullopt;
  Bitmap out(w, height);
  for (int row = 0; row < height; ++row) {
    // A negative height marks rows stored top-down.
    int y = bottomUp ? height - 1 - row : row;
    const uint8_t *src = &in[offset + size_t(row) * stride];
    for (int x = 0; x < w; ++x) {
      uint8_t *p = out.At(x, y);
      p[0] = src[x * 3 + 2];
      p[1] = src[x * 3 + 1];
      p[2] = src[x * 3];
    }
  }
  return out;
}

bool WriteWav(const std::string &path, int channels, int sampleRate, const std::vector<float> &samples) {
  const uint32_t dataSize = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  for (char c : std::string("RIFF"))
    out.push_back(uint8_t(c));
  // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
  // sample data.
  Put32(out, 36 + dataSize);
  for (char c : std::string("WAVEfmt "))
    out.push_back(uint8_t(c));
  Put32(out, 16);
  Put16(out, 1); // PCM
  Put16(out, uint32_t(channels));
  Put32(out, uint32_t(sampleRate));
  // Byte rate: for example, 2 channels at 44100 Hz give 176400; the next field is the bytes per
  // sample frame.
  Put32(out, uint32_t(sampleRate * channels * 2));
  Put16(out, uint32_t(channels * 2));
  Put16(out, 16);
  for (char c : std::string("data"))
    out.push_back(uint8_t(c));
  Put32(out, dataSize);
  for (float s : samples) {
    long v = std::lround(double(s) * 32767.0);
    // Samples are scaled and clamped to ±32767, so 1.5 becomes 32767 and -1.0 becomes -32767,
    // never -32768.
    v = v < -32767 ? -32767 : (v > 32767 ? 32767 : v);
    // Casting through int16_t and then uint16_t keeps the two's-complement bits for Put16.
    Put16(out, uint32_t(uint16_t(int16_t(v))));
  }
  return WriteBytes(path, out);
}

bool WritePng(const std::string &path, const Canvas &canvas) {
  if (!MakeParentFolders(path)) return false;
  cairo_surface_t *surface = canvas.ToSurface();
  bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  // The surface is destroyed whether or not the write succeeded.
  cairo_surface_destroy(surface);
  return ok;
}

bool WriteRaw(const std::string &path, const std::vector<unsigned char> &bytes) {
  return WriteBytes(path, bytes);
}

} // namespace artgen
