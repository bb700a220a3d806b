/*
 * Builds widgets from layout records: each Add*From function makes the pictures with the screen's
 * graphics device and a click sound attached to the screen's audio, then hands the widget to the
 * screen's list. DrawLabel draws text at a place relative to the screen's own position.
 */
#include "app/ScreenLayout.h"

#include "app/ArtSprite.h"
#include "app/CScreen.h"
#include "platform/CDirectAudio8.h"
#include "platform/CFont.h"
#include "platform/CSound.h"

CSound *CreateAttachedSound(CDirectAudio8 *audio, const art::ArtFile &file) {
  // The sound is made and loaded even with no audio device, so a button still gets one.
  CSound *sound = new CSound;
  sound->Load(file.path);
  if (audio) audio->Attach(sound);
  return sound;
}

CButton *AddButtonFrom(CScreen &screen, const SButtonLayout &layout) {
  // Checked before anything is made, so a screen without graphics allocates nothing.
  if (!screen.graphics) return nullptr;
  const SRect &r = layout.rect;
  CButton *button = new CButton(r.left, r.top, r.right, r.bottom, CreateArtSprite(screen.graphics, *layout.normal),
                                CreateArtSprite(screen.graphics, *layout.pushed),
                                CreateAttachedSound(screen.audio, *layout.click));
  screen.AddButton(button);
  return button;
}

CToggleButton *AddToggleButtonFrom(CScreen &screen, const SButtonLayout &layout) {
  if (!screen.graphics) return nullptr;
  const SRect &r = layout.rect;
  CToggleButton *button =
      new CToggleButton(r.left, r.top, r.right, r.bottom, CreateArtSprite(screen.graphics, *layout.normal),
                        CreateArtSprite(screen.graphics, *layout.pushed),
                        CreateAttachedSound(screen.audio, *layout.click));
  screen.AddToggleButton(button);
  return button;
}

CInputBox *AddInputBoxFrom(CScreen &screen, const SInputBoxLayout &layout) {
  if (!screen.graphics) return nullptr;
  const SRect &b = layout.box;
  const SRect &t = layout.text;
  CInputBox *box = new CInputBox(b.left, b.top, b.right, b.bottom, t.left, t.top, t.right, t.bottom,
                                 CreateArtSprite(screen.graphics, *layout.background), layout.initialText);
  screen.AddInputBox(box);
  return box;
}

void DrawLabel(CScreen &screen, const char *text, const SRect &where) {
  CFont *font = screen.Font();
  if (!font || !text) return;
  // Screen-local to absolute: a label at left 10 on a screen whose left is 100 starts at 110.
  RECT rect{screen.left + where.left, screen.top + where.top, screen.left + where.right,
            screen.top + where.bottom};
  font->DrawTextA(text, -1, &rect, 0, kTextYellow);
}
