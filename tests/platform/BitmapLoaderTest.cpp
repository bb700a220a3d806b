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
  // The pixel data must start inside the file.
  std::vector<uint8_t> offset = ReadAll(kSeeds / "rgb24_3x2.bmp");
  Put32(offset, 10, static_cast<uint32_t>(offset.size()));
  EXPECT_FALSE(Decodes(offset));
}

} // namespace
