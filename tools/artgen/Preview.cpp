// Pictures for looking at the art: a contact sheet of every bitmap on a checkerboard (so the
// transparent colour shows), and one frame per board scene composed as the game composes it,
// with the bottom strip's text and widgets where the game screen puts them.
#include "Board.h"
#include "Files.h"
#include "Generators.h"

#include "app/ArtManifest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

namespace artgen {
namespace {

// Fills the rectangle with 8-pixel squares in two shades of magenta, counted from the rectangle's
// own corner so every picture's pattern starts the same way. For example, pixel (x0+9, y0+3) gives
// 9/8 + 3/8 = 1, which is odd, so it gets the darker shade.
void Checkerboard(Canvas &c, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      bool light = ((x - x0) / 8 + (y - y0) / 8) % 2 == 0;
      c.Set(x, y, light ? Rgb(200, 60, 200) : Rgb(120, 40, 120));
    }
}

// Uses the DejaVu Sans family directly, not the game's faces. The point given is the text's
// baseline origin, as cairo_move_to sets it for cairo_show_text.
void Label(cairo_t *cr, double x, double y, const std::string &text, double size, Color colour) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// The surface is destroyed whether or not the write succeeded. On failure the path is reported to
// stderr and false is returned, so the callers can gather one overall result.
bool SavePng(const Canvas &canvas, const std::string &path) {
  cairo_surface_t *s = canvas.ToSurface();
  bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "preview: could not write %s\n", path.c_str());
  return ok;
}

// Shelf packing of the pictures, in manifest order, each with its name under it.
Canvas ContactSheet(const std::map<std::string, Bitmap> &pictures, int maxWidth, int zoom,
                    bool (*wanted)(const std::string &, const Bitmap &)) {
  // Holds pointers into the map's key and value. std::map nodes stay put while the map is left
  // unchanged, so these stay valid for the rest of the function.
  struct Place {
    const std::string *path;
    const Bitmap *bitmap;
    int x, y;
  };
  std::vector<Place> places;
  const int gap = 12, labelHeight = 14;
  // x and y are the next free slot. shelf is the tallest entry, picture plus label band, on the
  // current row.
  int x = gap, y = gap, shelf = 0;
  // Walks the manifest rather than the map, so the sheet follows manifest order. Entries that are
  // missing from pictures, or that wanted rejects, are skipped.
  for (const art::ArtFile &file : art::kAllArt) {
    auto found = pictures.find(file.path);
    if (found == pictures.end() || !wanted(found->first, found->second)) continue;
    int w = found->second.Width() * zoom, h = found->second.Height() * zoom + labelHeight;
    // Starts a new shelf when the picture would cross the right margin, but only if this shelf
    // already holds something (x > gap), so an oversized picture still gets placed. Example:
    // maxWidth 1640, x 1500, w 200 gives 1712 > 1640, so the picture wraps.
    if (x + w + gap > maxWidth && x > gap) {
      x = gap;
      y += shelf + gap;
      shelf = 0;
    }
    places.push_back({&found->first, &found->second, x, y});
    // Advances by at least 150 pixels so a narrow picture still leaves room for its name.
    x += std::max(w, 150) + gap;
    shelf = std::max(shelf, h);
  }
  // The height is known only once packing ends: the last shelf's top, plus its height, plus a gap.
  // With nothing placed the sheet is 24 pixels tall.
  Canvas sheet(maxWidth, y + shelf + gap, Color{0.16f, 0.16f, 0.18f, 1});
  for (const Place &p : places) {
    // The checkerboard goes down first and the sprite over it, so wherever DrawSprite leaves
    // pixels untouched the squares show through.
    Checkerboard(sheet, p.x, p.y, p.bitmap->Width() * zoom, p.bitmap->Height() * zoom);
    DrawSprite(sheet, *p.bitmap, float(p.x), float(p.y), float(p.bitmap->Width() * zoom),
               float(p.bitmap->Height() * zoom), 255);
  }
  // Names are drawn last, through a Cairo painter on the finished sheet. The painter's Result is
  // what the function returns.
  CairoPainter painter(sheet);
  for (const Place &p : places) {
    // find_last_of returns npos when there is no '/'; npos + 1 wraps to 0, so a bare name is kept
    // whole.
    std::string name = p.path->substr(p.path->find_last_of('/') + 1);
    // The baseline sits 11 pixels below the picture, inside the 14-pixel label band kept under it.
    Label(painter.cr(), p.x, p.y + p.bitmap->Height() * zoom + 11, name, 10, Rgb(230, 230, 230));
  }
  return painter.Result();
}

// The game screen's bottom strip: turn message, save-name box, Save and Leave buttons.
void GameStrip(Canvas &frame, const PictureLookup &lookup) {
  // A picture the lookup lacks is simply skipped. The size drawn comes from the manifest entry,
  // not from the bitmap.
  auto draw = [&](const art::ArtFile &file, float x, float y) {
    if (const Bitmap *b = lookup(file.path))
      DrawSprite(frame, *b, x, y, float(file.width), float(file.height), 255);
  };
  draw(art::kInputBox, 350, 560);
  draw(art::kButtonSave, 500, 560);
  draw(art::kButtonLeave, 652, 560);
  // The text goes over the sprites just drawn. The frame is replaced by the painter's result at
  // the end.
  CairoPainter painter(frame);
  cairo_t *cr = painter.cr();
  SelectFont(cr, Face::Script, 30);
  // y is the top of the text: the font's ascent is added to reach the baseline. With an ascent of
  // 24, text placed at y 560 gets its baseline at 584.
  auto text = [&](double x, double y, const char *s, Color c) {
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 1);
    cairo_move_to(cr, x, y + fe.ascent);
    cairo_show_text(cr, s);
  };
  text(25, 560, "Sir Gideon's Turn", Rgb(255, 255, 0));
  text(353, 563, "Save", Rgb(255, 255, 255));
  text(25, 500, "Press number to change pawn to...(1)Queen (2)Rook", Rgb(255, 255, 0));
  frame = painter.Result();
}

// Same top-aligned lettering as GameStrip's text helper, but with its own painter per call. Each
// label therefore writes back into the frame before the next sprite is drawn.
void TextAt(Canvas &frame, double x, double y, const char *s, Color c) {
  CairoPainter painter(frame);
  cairo_t *cr = painter.cr();
  SelectFont(cr, Face::Script, 30);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, 1);
  cairo_move_to(cr, x, y + fe.ascent);
  cairo_show_text(cr, s);
  frame = painter.Result();
}

// The main menu with its banners, Free Play lit and its panel open over the menu, as the
// screens lay them out; and the same menu with the Load Game and Options panels.
Canvas MainMenu(const PictureLookup &lookup, int panel) {
  // panel -1 is the bare menu; 0, 1 and 2 open Free Play, Load Game and Options, and light the
  // matching banner in green.
  Canvas frame(800, 600, Color{0, 0, 0, 1});
  auto draw = [&](const art::ArtFile &file, float x, float y) {
    if (const Bitmap *b = lookup(file.path))
      DrawSprite(frame, *b, x, y, float(file.width), float(file.height), 255);
  };
  draw(art::kMainBackground, 0, 0);
  draw(art::kLogo, 261, 25);
  // Newest first: the banners were added Tournament first, so Exit is drawn first.
  const bool freeLit = panel == 0, loadLit = panel == 1, optionsLit = panel == 2;
  draw(art::kBannerBlueExit, 545, 461);
  draw(optionsLit ? art::kBannerGreenOptions : art::kBannerBlueOptions, 330, 461);
  draw(loadLit ? art::kBannerGreenLoadGame : art::kBannerBlueLoadGame, 115, 461);
  draw(art::kBannerBlueTwoPlayer, 520, 314);
  draw(freeLit ? art::kBannerGreenFreePlay : art::kBannerBlueFreePlay, 300, 314);
  draw(art::kBannerBlueTournament, 80, 314);
  const float px = 150, py = 20;
  // The bare menu stops here, with only the cursor over the banners and no stone panel.
  if (panel < 0) {
    draw(art::kCursor, 420, 280);
    return frame;
  }
  // Everything in a panel is placed relative to (px, py), so moving the panel moves its contents
  // with it.
  draw(art::kStoneBackground, px, py);
  if (panel == 0) {
    draw(art::kMapMistMountain, px + 80, py + 100);
    draw(art::kMapDungeonPushed, px + 224, py + 100);
    draw(art::kMapRiverOfLife, px + 368, py + 100);
    draw(art::kButtonInitiate, px + 32, py + 200);
    draw(art::kButtonDisciplePushed, px + 146, py + 200);
    draw(art::kButtonChampion, px + 260, py + 200);
    draw(art::kButtonGrandmaster, px + 374, py + 200);
    draw(art::kInputBox, px + 224, py + 25);
    TextAt(frame, px + 160, py + 30, "Name:", Rgb(255, 255, 0));
    TextAt(frame, px + 106, py + 75, "Choose where to challenge...", Rgb(255, 255, 0));
    TextAt(frame, px + 136, py + 170, "... at what skill level? ", Rgb(255, 255, 0));
    // Sits 3 pixels inside the input box drawn at (px + 224, py + 25).
    TextAt(frame, px + 227, py + 28, "Player_", Rgb(255, 255, 255));
  } else if (panel == 1) {
    draw(art::kIndexBox, px + 32, py + 39);
    draw(art::kIndexBoxButton, px + 256, py + 39);
    if (const Bitmap *b = lookup(art::kIndexBoxButtonPushed.path)) {
      // The down arrow: the same picture drawn upside down.
      Bitmap flipped(b->Width(), b->Height());
      // Row y of the copy takes row Height - 1 - y of the source (for a 31-row picture, row 0
      // takes row 30), three channel values per pixel. Columns keep their order, so this is a
      // vertical flip only.
      for (int y = 0; y < b->Height(); ++y)
        for (int x = 0; x < b->Width(); ++x)
          std::copy_n(b->At(x, b->Height() - 1 - y), 3, flipped.At(x, y));
      DrawSprite(frame, flipped, px + 256, py + 200, 31, 31, 255);
    }
    draw(art::kButtonPlay, px + 350, py + 200);
    const char *names[] = {"Last stand", "Dungeon2", "Sunday", "Rematch"};
    // Four save names 31 pixels apart. The first is yellow, the others white.
    for (int i = 0; i < 4; ++i)
      TextAt(frame, px + 63, py + 70 + 31 * i, names[i], i == 0 ? Rgb(255, 255, 0) : Rgb(255, 255, 255));
  } else {
    draw(art::kSliderLeft, px + 160, py + 75);
    draw(art::kSliderCenterPushed, px + 223, py + 75);
    draw(art::kSliderRight, px + 286, py + 75);
    TextAt(frame, px + 175, py + 40, "Mouse Sensitivity ", Rgb(255, 255, 0));
    draw(art::kVolumeOff, px + 160, py + 140);
    draw(art::kVolumeLowPushed, px + 223, py + 140);
    draw(art::kVolumeMedium, px + 286, py + 140);
    draw(art::kVolumeHigh, px + 349, py + 140);
    TextAt(frame, px + 175, py + 105, "Sound Volume", Rgb(255, 255, 0));
    draw(art::kDisplayFullScreen, px + 160, py + 205);
    draw(art::kDisplayWindowPushed, px + 223, py + 205);
    TextAt(frame, px + 175, py + 170, "Full Screen or Window", Rgb(255, 255, 0));
  }
  draw(art::kCursor, 420, 280);
  return frame;
}

} // namespace

// Returns 0 only if every manifest bitmap was read and every PNG was written; otherwise 1.
// Manifest entries in other formats are not loaded.
int WritePreviews(const std::string &dataDir, const std::string &outDir) {
  std::error_code ec;
  // The error_code overload keeps a failure here from throwing. It shows up later as failed PNG
  // writes.
  std::filesystem::create_directories(outDir, ec);
  std::map<std::string, Bitmap> pictures;
  int missing = 0;
  for (const art::ArtFile &file : art::kAllArt) {
    if (file.format != art::ArtFormat::Bitmap) continue;
    // An unreadable bitmap is counted, and the previews are still drawn without it, since the
    // lookup then returns null.
    if (auto b = ReadBmp(dataDir + "/" + file.path))
      pictures[file.path] = std::move(*b);
    else {
      std::fprintf(stderr, "preview: cannot read %s\n", file.path);
      ++missing;
    }
  }
  // Captures pictures by reference, so the lookup is usable only inside this function.
  PictureLookup lookup = [&](const std::string &path) -> const Bitmap * {
    auto found = pictures.find(path);
    return found == pictures.end() ? nullptr : &found->second;
  };
  // Every later save is written as SavePng(...) && ok, so the call comes first and
  // short-circuiting never skips a write after an earlier failure.
  bool ok = SavePng(ContactSheet(pictures, 2460, 1, [](const std::string &, const Bitmap &) { return true; }),
                    outDir + "/contact-sheet.png");
  // Close-ups of the small pictures, for judging them pixel by pixel.
  ok = SavePng(ContactSheet(
                   pictures, 1640, 4,
                   [](const std::string &, const Bitmap &b) { return b.Width() == 63 && b.Height() == 127; }),
               outDir + "/closeup-pieces.png") &&
       ok;
  ok = SavePng(ContactSheet(
                   pictures, 1640, 4,
                   [](const std::string &p, const Bitmap &) { return p.find("Tile") != std::string::npos; }),
               outDir + "/closeup-tiles.png") &&
       ok;
  ok =
      SavePng(ContactSheet(pictures, 1640, 3,
                           [](const std::string &p, const Bitmap &b) {
                             // Widgets are pictures whose path contains "Gui" and whose sides are
                             // both under 255 pixels.
                             return p.find("Gui") != std::string::npos && b.Width() < 255 && b.Height() < 255;
                           }),
              outDir + "/closeup-widgets.png") &&
      ok;
  ok = SavePng(ContactSheet(pictures, 1640, 2,
                            [](const std::string &p, const Bitmap &b) {
                              // Emblems leave out Sword paths and anything 800 pixels wide or 600
                              // tall, so full-screen pictures stay off this sheet.
                              return p.find("Sword") == std::string::npos && b.Width() >= 255 &&
                                     b.Width() < 800 && b.Height() < 600;
                            }),
               outDir + "/closeup-emblems.png") &&
       ok;
  const std::pair<Arena, const char *> scenes[] = {{Arena::MistMountain, "mist-mountain"},
                                                   {Arena::Dungeon, "dungeon"},
                                                   {Arena::RiverOfLife, "river-of-life"}};
  for (const auto &[arena, name] : scenes) {
    // Every scene uses the same marked square and smoothing, so the frames differ only in arena.
    BoardView view;
    view.arena = arena;
    view.markedRow = 6;
    view.markedColumn = 3;
    view.smooth = true;
    Canvas frame = ComposeBoard(lookup, view);
    GameStrip(frame, lookup);
    ok = SavePng(frame, outDir + "/preview-" + std::string(name) + ".png") && ok;
  }
  const char *menus[] = {"menu", "menu-free-play", "menu-load-game", "menu-options"};
  // panel runs from -1 to 2, hence the panel + 1 index into menus.
  for (int panel = -1; panel < 3; ++panel)
    ok = SavePng(MainMenu(lookup, panel), outDir + "/preview-" + menus[panel + 1] + ".png") && ok;
  // The title's second phase as the game draws it: the logo file's pixels in the colour of
  // Pixel.bmp from (100, 200), sword frames at (125, 300); frames 1, 4, 7 and 10 stacked.
  {
    // The logo is read as raw bytes. If the file cannot be opened the vector stays empty, and the
    // bounds check at the loop below draws nothing.
    std::ifstream in(dataDir + "/" + art::kTitleLogo.path, std::ios::binary);
    std::vector<unsigned char> logo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Bitmap *pixel = lookup(art::kPixel.path);
    const int shown[] = {1, 4, 7, 10};
    Canvas sheet(800, 4 * 260, Color{0, 0, 0, 1});
    for (int i = 0; i < 4; ++i) {
      Canvas frame(800, 600, Color{0, 0, 0, 1});
      // A null Pixel.bmp skips the logo entirely.
      for (int r = 0; r < 128 && pixel; ++r)
        for (int col = 0; col < 512; ++col) {
          // The bytes are read as a 512×128 grid of 3-byte pixels, lit where the first byte is
          // non-zero. Row 1, column 2 starts at (512 + 2) × 3 = 1542.
          size_t at = (size_t(r) * 512 + col) * 3;
          if (at < logo.size() && logo[at] != 0)
            DrawSprite(frame, *pixel, 100.0f + col, 200.0f + r, 1, 1, 255);
        }
      // The frame numbers are 1-based, so frame 1 is kSwordFrames[0].
      const art::ArtFile &sword = art::kSwordFrames[shown[i] - 1];
      if (const Bitmap *b = lookup(sword.path)) DrawSprite(frame, *b, 125, 300, 511, 127, 255);
      // Copies rows 185 to 444 of the 600-row frame into band i, which starts at i × 260. That
      // band covers the logo from y 200 and the sword drawn from y 300.
      for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 800; ++x)
          sheet.Set(x, i * 260 + y, frame.Get(x, 185 + y));
    }
    ok = SavePng(sheet, outDir + "/preview-title.png") && ok;
  }
  // The tournament's ending pictures with their message, and the closing picture.
  const std::tuple<const art::ArtFile *, const char *, const char *> endings[] = {
      {&art::kWinner, "You are VICTOURIOUS! ", "victory"},
      {&art::kLoser, "You are DEFEATED! ", "defeat"},
      {&art::kEnd, nullptr, "end"}};
  for (const auto &[file, message, name] : endings) {
    Canvas frame(800, 600, Color{0, 0, 0, 1});
    if (const Bitmap *b = lookup(file->path))
      DrawSprite(frame, *b, 0, 0, float(file->width), float(file->height), 255);
    // The closing picture has a null message, so it gets no text.
    if (message) TextAt(frame, 300, 200, message, Rgb(255, 255, 0));
    ok = SavePng(frame, outDir + "/preview-" + name + ".png") && ok;
  }
  std::printf("preview: wrote the contact sheets and scene previews into %s\n", outDir.c_str());
  // Missing inputs fail the run even when every PNG was written.
  return ok && missing == 0 ? 0 : 1;
}

} // namespace artgen
