/*
 * Brackets each panel's own widgets with the steps every panel shares. Load clears the requested
 * screen, places the panel at kPanelRect, registers it, makes the stone background and only then
 * calls BuildWidgets. Release undoes those steps.
 */
#include "screens/CPanelScreen.h"

#include "app/ArtSprite.h"
#include "app/CEngine.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CSprite.h"

CPanelScreen::CPanelScreen(CEngine *owner) : engine(owner) {}

CPanelScreen::~CPanelScreen() { CPanelScreen::Release(); }

bool CPanelScreen::Load() {
  next = screen_id::kNone;
  SetRect(kPanelRect.left, kPanelRect.top, kPanelRect.right, kPanelRect.bottom);
  if (engine) engine->Register(this);
  Activate();
  layer = 0;
  background.reset(CreateArtSprite(graphics, art::kStoneBackground));
  // Cleared before BuildWidgets adds its stops, so the focus never keeps controls from an earlier
  // visit.
  keyFocus.Clear();
  BuildWidgets();
  return true;
}

bool CPanelScreen::Release() {
  if (engine) engine->Unregister(this);
  background.reset();
  keyFocus.Clear();
  ClearWidgets();
  drawnLabels.clear();
  return true;
}

void CPanelScreen::DrawBackground() {
  // Cleared with each frame's first drawing, so DrawnLabels holds only this frame's labels.
  drawnLabels.clear();
  if (!graphics || !background) return;
  background->MoveTo(static_cast<float>(left), static_cast<float>(top));
  graphics->DrawSprite(background.get());
}

void CPanelScreen::DrawLabels(const SLabel *labels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    DrawLabel(*this, labels[i].text, labels[i].where);
    drawnLabels.push_back(labels[i]);
  }
}
