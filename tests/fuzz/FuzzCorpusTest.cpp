// Every seed input and every crash input the fuzz targets ever found, replayed through the targets'
// own entries under the test build's sanitizers, so that a fixed fault stays fixed.
#include "FuzzEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replays every file of the folder (dot files, which only keep empty folders in the repository,
// excepted) and returns how many there were.
int ReplayFolder(const SFuzzTarget &target, const fs::path &folder) {
  int count = 0;
  if (!fs::is_directory(folder)) return 0;
  for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') continue;
    const std::vector<uint8_t> bytes = ReadAll(entry.path());
    EXPECT_TRUE(target.entry(bytes.data(), bytes.size())) << entry.path();
    ++count;
  }
  return count;
}

class FuzzCorpusTest : public ::testing::TestWithParam<SFuzzTarget> {};

} // namespace

// Test names and failure messages show the target's name.
void PrintTo(const SFuzzTarget &target, std::ostream *out) { *out << target.name; }

namespace {

TEST_P(FuzzCorpusTest, SeedsAndCrashInputsPassTheirTarget) {
  const fs::path root = RAVELMARK_FUZZ_DIR;
  EXPECT_GT(ReplayFolder(GetParam(), root / "corpus" / GetParam().name), 0) << "no seed corpus";
  ReplayFolder(GetParam(), root / "regressions" / GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzCorpusTest, ::testing::ValuesIn(kFuzzTargets),
                         [](const ::testing::TestParamInfo<SFuzzTarget> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
