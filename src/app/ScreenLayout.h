// A screen's widgets described as data. Each screen keeps its layout as a table of these records in
// its .cpp; one call per record makes the pictures and the click sound and adds the widget, so a
// screen's Load reads as its table and its Update as its rules.
//
//   constexpr SButtonLayout kPlay{{350, 200, 477, 231}, &art::kButtonPlay, &art::kButtonPlayPushed};
//   playButton = AddButtonFrom(*this, kPlay);
#pragma once

#include "app/ArtManifest.h"

#include <cstdint>

class CButton;
class CDirectAudio8;
class CInputBox;
class CScreen;
class CSound;
class CToggleButton;

// A rectangle of pixels as left, top, right, bottom (screen-local for widgets).
struct SRect {
  int32_t left, top, right, bottom;
};

// A button or toggle button: its rectangle, its two pictures and the sound of its click.
struct SButtonLayout {
  SRect rect;
  const art::ArtFile *normal;
  const art::ArtFile *pushed;
  const art::ArtFile *click = &art::kSoundClick;
};

// An input box: the box, the text inside it, its picture and the text it starts with.
struct SInputBoxLayout {
  SRect box;
  SRect text;
  const art::ArtFile *background;
  const char *initialText;
};

// The game's yellow, in which every label and message is drawn.
constexpr uint32_t kTextYellow = 0xFFFFFF00u; // opaque (255, 255, 0)

// A new sound loaded from `file` and attached to the audio device (when there is one). The caller
// owns it.
CSound *CreateAttachedSound(CDirectAudio8 *audio, const art::ArtFile &file);

// Builds the widget from its layout with the screen's graphics and audio, adds it to the screen's
// list (which owns it) and returns it. Null when the screen has no graphics device yet.
CButton *AddButtonFrom(CScreen &screen, const SButtonLayout &layout);
CToggleButton *AddToggleButtonFrom(CScreen &screen, const SButtonLayout &layout);
CInputBox *AddInputBoxFrom(CScreen &screen, const SInputBoxLayout &layout);

// Draws `text` in the game's yellow in a rectangle relative to the screen's top-left corner, with
// the font the engine holds; nothing without one.
void DrawLabel(CScreen &screen, const char *text, const SRect &where);
