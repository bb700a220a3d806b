// The bitmap loader refuses a header that claims more pixels than its file holds, before anything
// is reserved for them, and still reads every well-formed kind of picture.
#include "platform/BitmapLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Decodes(const std::vector<uint8_t> &bytes) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  return DecodeTexturePixels(bytes.data(), bytes.size(), 0, 0, pixels, width, height);
}

void Put32(std::vector<uint8_t> &bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

const fs::path kSeeds = fs::path(RAVELMARK_FUZZ_DIR) / "corpus" / "bitmap";

// A one-bit picture `width` wide and |height| high (a negative height is stored top row first),
// with all its pixel data present, so only its size can refuse it.
std::vector<uint8_t> MonoBitmap(int32_t width, int32_t height) {
  constexpr uint32_t kPixelsAt = 14 + 40 + 8;
  const uint32_t rowBytes = (static_cast<uint32_t>(width) + 31) / 32 * 4;
  const uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
  std::vector<uint8_t> bytes(kPixelsAt + static_cast<size_t>(rowBytes) * rows, 0xff);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
  Put32(bytes, 6, 0);
  Put32(bytes, 10, kPixelsAt);
  Put32(bytes, 14, 40);
  Put32(bytes, 18, static_cast<uint32_t>(width));
  Put32(bytes, 22, static_cast<uint32_t>(height));
  Put32(bytes, 26, 1 | 1 << 16); // one plane, one bit a pixel
  for (size_t at = 30; at < 54; at += 4)
    Put32(bytes, at, 0); // no compression, default sizes, two colours
  Put32(bytes, 54, 0x00000000);
  Put32(bytes, 58, 0x00ffffff);
  return bytes;
}

TEST(BitmapLoaderTest, EveryKindOfWellFormedPictureIsRead) {
  for (const char *name : {"rgb24_3x2.bmp", "rgb24_topdown.bmp", "core_header.bmp", "pal8_4x4.bmp",
                           "mono_8x2.bmp", "rle8_4x2.bmp", "argb32_bitfields.bmp", "pal4_4x2.bmp"})
    EXPECT_TRUE(Decodes(ReadAll(kSeeds / name))) << name;
}

TEST(BitmapLoaderTest, AHeaderClaimingMorePixelsThanTheFileHoldsIsRefused) {
  // A 3 x 2 picture of 24 bits claiming to be 3 x 3, or 9000 x 9000.
  std::vector<uint8_t> taller = ReadAll(kSeeds / "rgb24_3x2.bmp");
  Put32(taller, 22, 3);
  EXPECT_FALSE(Decodes(taller));
  std::vector<uint8_t> huge = ReadAll(kSeeds / "rgb24_3x2.bmp");
  Put32(huge, 18, 9000);
  Put32(huge, 22, 9000);
  EXPECT_FALSE(Decodes(huge));
  // Run-length coded pictures of tens of millions of pixels in a few dozen bytes: the fuzzer's
  // finds, which took seconds and hundreds of megabytes each before.
  for (const fs::directory_entry &entry :
       fs::directory_iterator(fs::path(RAVELMARK_FUZZ_DIR) / "regressions" / "bitmap")) {
    if (entry.path().filename().string().rfind("slow-runlength", 0) == 0) {
      EXPECT_FALSE(Decodes(ReadAll(entry.path()))) << entry.path();
    }
  }
  // A side at the limit is read; one pixel more is refused, though the data is all there.
  const struct {
    const char *what;
    int32_t width, height;
    bool read;
  } sides[] = {
      {"wide at the limit", kMaxTextureSide, 1, true},
      {"wide past the limit", kMaxTextureSide + 1, 1, false},
      {"tall at the limit", 1, kMaxTextureSide, true},
      {"tall past the limit", 1, kMaxTextureSide + 1, false},
      {"top-down tall at the limit", 1, -kMaxTextureSide, true},
      {"top-down tall past the limit", 1, -(kMaxTextureSide + 1), false},
  };
  for (const auto &c : sides)
    EXPECT_EQ(Decodes(MonoBitmap(c.width, c.height)), c.read) << c.what;
  // The pixel data must start inside the file.
  std::vector<uint8_t> offset = ReadAll(kSeeds / "rgb24_3x2.bmp");
  Put32(offset, 10, static_cast<uint32_t>(offset.size()));
  EXPECT_FALSE(Decodes(offset));
}

} // namespace
