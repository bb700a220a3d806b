/*
 * Registers with the engine and stays active in layer 0 over the 800 x 600 display, drawing its
 * one picture at the origin in each active frame. Release unregisters it and drops the picture.
 */
#include "screens/CExitScreen.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "app/CEngine.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CSprite.h"

CExitScreen::CExitScreen(CEngine *owner) : engine(owner) {}

CExitScreen::~CExitScreen() { Release(); }

bool CExitScreen::Load() {
  if (engine) engine->Register(this);
  SetRect(0, 0, 800, 600);
  layer = kLayer;
  Activate();
  endPicture.reset(CreateArtSprite(graphics, art::kEnd));
  return true;
}

bool CExitScreen::Update() {
  if (!active) return true;
  if (endPicture && graphics) {
    endPicture->MoveTo(0, 0);
    graphics->DrawSprite(endPicture.get());
  }
  return true;
}

bool CExitScreen::Release() {
  if (engine) engine->Unregister(this);
  endPicture.reset();
  return true;
}
