// The board's marks told apart without colour: each scene is drawn with the game's own art and one
// mark at a time on the same square, the frames are turned grey, and where each mark changes the
// grey picture (its shape) is compared with where every other mark that may stand on such a square
// changes it. Two marks that only differ in colour change the same pixels and fail. The grey
// patches of every scene are saved side by side (marks-grey-<scene>.png) to be looked at.
#include "CHeadlessGraphics.h"
#include "CTestClock.h"
#include "GeneratedArt.h"
#include "TestFiles.h"
#include "app/ArtManifest.h"
#include "platform/CAudioRecorder.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CInputSource.h"
#include "platform/CKeyboard.h"
#include "platform/CMouse.h"
#include "rules/CChessBoard.h"
#include "rules/CStepAnimator.h"
#include "scene/CArena.h"
#include "scene/CCursorMark.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Mark { kNone, kPicked, kTarget, kCapture, kLastMove, kHintFrom, kHintTo, kCursor };

const char *NameOf(Mark mark) {
  switch (mark) {
  case Mark::kNone:
    return "none";
  case Mark::kPicked:
    return "picked piece";
  case Mark::kTarget:
    return "legal target";
  case Mark::kCapture:
    return "capture target";
  case Mark::kLastMove:
    return "last move";
  case Mark::kHintFrom:
    return "hint from";
  case Mark::kHintTo:
    return "hint to";
  case Mark::kCursor:
    return "cursor";
  }
  return "";
}

// The squares looked at, on the starting position: empty ones (e4 on tile A, d4 on tile B) carry
// the marks of a square a piece may go to; occupied ones (e2, d2) those of a square with a piece.
struct SSquare {
  const char *name;
  int32_t row, column;
  bool occupied;
};
constexpr SSquare kSquares[] = {{"e4", 4, 3, false}, {"d4", 4, 4, false}, {"e2", 6, 3, true}, {"d2", 6, 4, true}};
const std::vector<Mark> kEmptyMarks = {Mark::kTarget, Mark::kLastMove, Mark::kHintTo, Mark::kCursor};
const std::vector<Mark> kOccupiedMarks = {Mark::kPicked,   Mark::kCapture, Mark::kLastMove,
                                          Mark::kHintFrom, Mark::kHintTo,  Mark::kCursor};

// The patch around a square that its marks may reach, from the tile's corner.
constexpr int kPatchLeft = -12, kPatchTop = -12, kPatchWidth = 124, kPatchHeight = 72;
// A grey level that changes by this much is a change a player sees.
constexpr int kSeen = 24;
// A mark must change at least this many pixels of grey, and two marks must differ in at least this
// share of the pixels either of them changes.
constexpr int kLeastChanged = 150;
constexpr double kLeastApart = 0.35;

using Grey = std::vector<uint8_t>;

uint8_t GreyOf(uint32_t rgb) {
  const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return static_cast<uint8_t>(0.299 * r + 0.587 * g + 0.114 * b + 0.5);
}

// Where `marked` differs visibly from `plain`.
std::vector<bool> Changed(const Grey &plain, const Grey &marked) {
  std::vector<bool> changed(plain.size());
  for (size_t i = 0; i < plain.size(); ++i)
    changed[i] = std::abs(int{plain[i]} - int{marked[i]}) >= kSeen;
  return changed;
}

int Count(const std::vector<bool> &pixels) {
  int count = 0;
  for (bool pixel : pixels)
    count += pixel ? 1 : 0;
  return count;
}

// The share of the pixels that either mark changes which only one of them changes, or where both
// change the grey by clearly different amounts (a light ring against a dark one).
double Apart(const Grey &plain, const Grey &a, const Grey &b) {
  int either = 0, differ = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    const bool inA = std::abs(int{plain[i]} - int{a[i]}) >= kSeen;
    const bool inB = std::abs(int{plain[i]} - int{b[i]}) >= kSeen;
    if (!inA && !inB) continue;
    ++either;
    if (inA != inB || std::abs(int{a[i]} - int{b[i]}) >= 2 * kSeen) ++differ;
  }
  return either == 0 ? 0.0 : static_cast<double>(differ) / either;
}

class MarkGreyTest : public ::testing::Test {
protected:
  void SetUp() override {
    CArena::ResetProgramWideSoundTimersForTests();
    CStepAnimator::ResetAll();
    ASSERT_TRUE(headless.Ready());
    LinkGeneratedArt();
    audio.reset(new CDirectAudio8(nullptr, 64));
  }

  // The scene drawn with one mark on the square; its grey patch.
  Grey Draw(CArena &arena, CChessBoard &board, const SSquare &at, Mark mark) {
    SBoardMarks marks;
    SHintMove hint;
    for (CBoardSquare &square : board.squares)
      square.marked = 0;
    // The other ends of two-square marks stand far off, on a8 (0, 7).
    const uint64_t bit = uint64_t{1} << SquareIndex(at.row, at.column);
    switch (mark) {
    case Mark::kPicked:
      board.Square(at.row, at.column).marked = 1;
      break;
    case Mark::kTarget:
      marks.targets = bit;
      break;
    case Mark::kCapture:
      marks.targets = marks.captureTargets = bit;
      break;
    case Mark::kLastMove:
      marks.lastMove.Set(0, 7, at.row, at.column);
      break;
    case Mark::kHintFrom:
      hint = SHintMove{at.row, at.column, 0, 7};
      break;
    case Mark::kHintTo:
      hint = SHintMove{0, 7, at.row, at.column};
      break;
    case Mark::kNone:
    case Mark::kCursor:
      break;
    }
    arena.SetMarks(marks);
    arena.ShowHint(hint);
    graphics->BeginFrame();
    graphics->ClearScreen(0, 0, 0, 255);
    arena.Draw(graphics, audio.get(), &mouse, &keyboard, &board);
    if (mark == Mark::kCursor) cursor.Draw(graphics, board, at.row, at.column);
    graphics->EndFrame();

    const CBoardSquare &square = board.Square(at.row, at.column);
    Grey patch;
    for (int y = 0; y < kPatchHeight; ++y)
      for (int x = 0; x < kPatchWidth; ++x)
        patch.push_back(GreyOf(graphics->GetPixel(square.screenX + kPatchLeft + x, square.screenY + kPatchTop + y)));
    return patch;
  }

  CTestClock clock;
  CAudioRecorder recorder;
  CHeadlessGraphics headless;
  CDirectGraphics8 *const graphics = headless.graphics.get();
  CInputSource input;
  CMouse mouse{&input, 799, 599};
  CKeyboard keyboard{&input};
  std::unique_ptr<CDirectAudio8> audio;
  CCursorMark cursor;
};

// Rows of grey patches, one row per square, written as a PNG to look at.
void SaveMontage(const std::vector<std::vector<Grey>> &rows, const std::string &file) {
  size_t columns = 0;
  for (const auto &row : rows)
    columns = std::max(columns, row.size());
  const int width = static_cast<int>(columns) * (kPatchWidth + 4), height = static_cast<int>(rows.size()) * (kPatchHeight + 4);
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_surface_flush(surface);
  unsigned char *data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      reinterpret_cast<uint32_t *>(data + y * stride)[x] = 0x404080; // the gaps, in blue
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      for (int y = 0; y < kPatchHeight; ++y)
        for (int x = 0; x < kPatchWidth; ++x) {
          const uint32_t g = rows[r][c][static_cast<size_t>(y * kPatchWidth + x)];
          const int px = static_cast<int>(c) * (kPatchWidth + 4) + x, py = static_cast<int>(r) * (kPatchHeight + 4) + y;
          reinterpret_cast<uint32_t *>(data + py * stride)[px] = g << 16 | g << 8 | g;
        }
  cairo_surface_mark_dirty(surface);
  std::filesystem::create_directories(FramesFolder());
  cairo_surface_write_to_png(surface, (FramesFolder() + "/" + file).c_str());
  cairo_surface_destroy(surface);
}

TEST_F(MarkGreyTest, EveryMarkIsToldApartInGreyOnEveryScene) {
  struct SScene {
    int32_t kind;
    const char *name;
  };
  for (const SScene &scene : {SScene{kMistMountainArena, "mist-mountain"}, SScene{kDungeonArena, "dungeon"},
                              SScene{kRiverOfLifeArena, "river-of-life"}}) {
    std::unique_ptr<CArena> arena = CreateArena(scene.kind);
    ASSERT_TRUE(arena->Load(graphics, audio.get()));
    CChessBoard board;
    board.SetUpStartingPosition(true);
    arena->Draw(graphics, audio.get(), &mouse, &keyboard, &board); // a scene's first frame places the board

    std::vector<std::vector<Grey>> montage;
    for (const SSquare &at : kSquares) {
      const std::vector<Mark> &marks = at.occupied ? kOccupiedMarks : kEmptyMarks;
      const Grey plain = Draw(*arena, board, at, Mark::kNone);
      std::vector<Grey> patches{plain};
      for (Mark mark : marks) {
        patches.push_back(Draw(*arena, board, at, mark));
        const int changed = Count(Changed(plain, patches.back()));
        EXPECT_GE(changed, kLeastChanged) << scene.name << " " << at.name << ": " << NameOf(mark)
                                          << " hardly shows in grey";
      }
      for (size_t a = 0; a < marks.size(); ++a)
        for (size_t b = a + 1; b < marks.size(); ++b) {
          const double apart = Apart(plain, patches[a + 1], patches[b + 1]);
          EXPECT_GE(apart, kLeastApart) << scene.name << " " << at.name << ": " << NameOf(marks[a]) << " and "
                                        << NameOf(marks[b]) << " look alike in grey";
        }
      montage.push_back(patches);
    }
    SaveMontage(montage, std::string("marks-grey-") + scene.name + ".png");
    arena->Release();
  }
}

} // namespace
