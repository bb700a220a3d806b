#include "FuzzEntries.h"

#include "app/CSettings.h"
#include "platform/BitmapLoader.h"
#include "record/CMoveRecord.h"
#include "record/CPgnReader.h"
#include "record/CPgnWriter.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"
#include "rules/Perft.h"
#include "saves/CSavedGame.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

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
  if (bytes.size() != CSavedGame::kFixedPartSize + game.pieces.size() * CSavedGame::kRecordSize) return false;
  CSavedGame again;
  if (!CSavedGame::FromBytes(bytes.data(), bytes.size(), again) || !SamePieces(game, again) ||
      !SameFixedPart(game, again))
    return false;

  CChessBoard board;
  game.PlaceOnto(board);
  const CSavedGame placed =
      CSavedGame::FromMatch(board, game.whiteName, game.whiteType, game.blackName, game.blackType,
                            game.isTournament, game.arenaKind, game.turn);
  if (!SamePieces(game, placed)) return false;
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
  if (!DecodeTexturePixels(data, size, 0, 0, pixels, width, height)) return true;
  if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * height) return false;
  // A sprite's rectangle is rarely the picture's size: resample as the game does.
  std::vector<uint32_t> resized;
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
  return CSettings::Parse(read.Format(), again) == read && again.empty();
}

bool FuzzPgn(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  CMoveRecord record;
  CPgnReader::SResult read;
  if (!CPgnReader::Read(text, record, read)) return true;
  SPgnTags tags;
  const auto tag = [&read](const char *name, std::string &into) {
    const auto found = read.tags.find(name);
    if (found != read.tags.end()) into = found->second;
  };
  tag("Event", tags.event);
  tag("Site", tags.site);
  tag("White", tags.white);
  tag("Black", tags.black);
  const std::string written = CPgnWriter::Write(tags, record);
  for (size_t start = 0; start < written.size();) {
    size_t end = written.find('\n', start);
    if (end == std::string::npos) end = written.size();
    if (end - start > CPgnWriter::kMaxLine && written[start] != '[') return false;
    start = end + 1;
  }
  CMoveRecord again;
  CPgnReader::SResult reread;
  if (!CPgnReader::Read(written, again, reread) || again.Size() != record.Size()) return false;
  for (size_t i = 0; i < record.Size(); ++i) {
    if (again.Move(i) != record.Move(i) || again.Written(i) != record.Written(i)) return false;
  }
  for (const char *name : {"Event", "Site", "White", "Black"}) {
    const auto first = read.tags.find(name);
    if (first == read.tags.end()) continue;
    std::string kept;
    for (const char ch : first->second)
      if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) kept += ch;
    if (reread.tags[name] != kept) return false;
  }
  return ToFen(again.Latest(), again.LatestSide()) == ToFen(record.Latest(), record.LatestSide()) &&
         again.LatestSide() == record.LatestSide();
}

const SFuzzTarget kFuzzTargets[6] = {
    {"saved_game", FuzzSavedGame}, {"saves_list", FuzzSavesList},
    {"bitmap", FuzzBitmap},        {"fen", FuzzFen},
    {"settings", FuzzSettings},    {"pgn", FuzzPgn},
};
