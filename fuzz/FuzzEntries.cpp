/*
 * Runs the game's readers of outside bytes on one fuzz input and checks what they accept. An input
 * a reader rejects returns true, since rejection is a normal outcome. False means an accepted
 * value broke a rule: writing it back and reading it again changed it, a size or range is wrong,
 * or the second reading found problems. The saved-game and FEN entries also count one ply of moves
 * on the board they produce, so the move generator runs on every accepted position. The table at
 * the end pairs each entry with the name of its corpus folder.
 */
#include "FuzzEntries.h"

#include "app/CSettings.h"
#include "platform/BitmapLoader.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"
#include "rules/Perft.h"
#include "saves/CSavedGame.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Compares the records index by index, so the same pieces in a different order count as different.
bool SamePieces(const CSavedGame &a, const CSavedGame &b) {
  if (a.pieces.size() != b.pieces.size()) return false;
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    const CSavedGame::PieceRecord &x = a.pieces[i], &y = b.pieces[i];
    if (x.row != y.row || x.column != y.column || x.side != y.side || x.kind != y.kind ||
        x.neverMoved != y.neverMoved)
      return false;
  }
  return true;
}

// Compares only the first kFixedPartSize bytes of each written form, since SamePieces covers the
// records; it is false if either form is shorter.
bool SameFixedPart(const CSavedGame &a, const CSavedGame &b) {
  const std::vector<uint8_t> x = a.ToBytes(), y = b.ToBytes();
  return x.size() >= CSavedGame::kFixedPartSize && y.size() >= CSavedGame::kFixedPartSize &&
         std::equal(x.begin(), x.begin() + CSavedGame::kFixedPartSize, y.begin());
}

} // namespace

bool FuzzSavedGame(const uint8_t *data, size_t size) {
  CSavedGame game;
  if (!CSavedGame::FromBytes(data, size, game)) return true;
  const std::vector<uint8_t> bytes = game.ToBytes();
  // The written form must be the fixed part plus one record per piece; for example, 3 pieces give
  // kFixedPartSize + 3 * kRecordSize bytes.
  if (bytes.size() != CSavedGame::kFixedPartSize + game.pieces.size() * CSavedGame::kRecordSize) return false;
  CSavedGame again;
  if (!CSavedGame::FromBytes(bytes.data(), bytes.size(), again) || !SamePieces(game, again) ||
      !SameFixedPart(game, again))
    return false;

  // A fresh board, read back through FromMatch, must list the same pieces in the same order, so
  // placing drops or reorders none.
  CChessBoard board;
  game.PlaceOnto(board);
  const CSavedGame placed =
      CSavedGame::FromMatch(board, game.whiteName, game.whiteType, game.blackName, game.blackType,
                            game.isTournament, game.arenaKind, game.turn);
  if (!SamePieces(game, placed)) return false;
  // A turn of 0 is White and any other value is Black; the count is thrown away, because the call
  // only exercises the generator.
  Perft(board, game.turn == 0 ? White : Black, 1);
  return true;
}

bool FuzzSavesList(const uint8_t *data, size_t size) {
  for (const std::string &name : CSavedGame::SavesListFromBytes(data, size))
    if (!CSavedGame::IsValidSaveName(name)) return false;
  return true;
}

bool FuzzBitmap(const uint8_t *data, size_t size) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  // A size of 0, 0 asks for the picture at its own size.
  if (!DecodeTexturePixels(data, size, 0, 0, pixels, width, height)) return true;
  if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * height) return false;
  // A sprite's rectangle is rarely the picture's size: resample as the game does.
  std::vector<uint32_t> resized;
  // Once the first decode succeeds, a resample to 37 x 11 must succeed too and report exactly that
  // size.
  if (!DecodeTexturePixels(data, size, 37, 11, resized, width, height)) return false;
  if (width != 37 || height != 11 || resized.size() != 37u * 11u) return false;
  BleedTransparentEdges(resized, width, height);
  return true;
}

bool FuzzFen(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  CChessBoard board;
  Side side = White;
  if (!ParseFen(text, board, side)) return true;
  const std::string written = ToFen(board, side);
  CChessBoard again;
  Side sideAgain = White;
  std::string why;
  // The written FEN must parse, keep the side to move and write back unchanged.
  if (!ParseFen(written, again, sideAgain, &why) || sideAgain != side || ToFen(again, sideAgain) != written)
    return false;
  Perft(board, side, 1);
  return true;
}

bool FuzzSettings(const uint8_t *data, size_t size) {
  std::vector<std::string> problems;
  const CSettings read = CSettings::Parse(std::string(reinterpret_cast<const char *>(data), size), problems);
  if (read.mouseChoice < 0 || read.mouseChoice > 3 || read.volume < 0 ||
      read.volume >= CSettings::kVolumeLevels)
    return false;
  if (read.windowWidth < CSettings::kMinWindowWidth || read.windowHeight < CSettings::kMinWindowHeight ||
      read.windowWidth > CSettings::kMaxWindowSide || read.windowHeight > CSettings::kMaxWindowSide)
    return false;
  std::vector<std::string> again;
  // Format and a second Parse must give equal settings and no problems, even if the first Parse
  // reported some.
  return CSettings::Parse(read.Format(), again) == read && again.empty();
}

const SFuzzTarget kFuzzTargets[5] = {
    {"saved_game", FuzzSavedGame}, {"saves_list", FuzzSavesList}, {"bitmap", FuzzBitmap}, {"fen", FuzzFen},
    {"settings", FuzzSettings},
};
