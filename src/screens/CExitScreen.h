// What the player sees after choosing Exit: one picture over the whole display, in layer 0 above
// the main menu, until the program ends. The main menu creates and loads it and releases it in the
// frame that ends the program; nothing leads back from it. It has no widgets: clicks and keys do
// nothing here.
//
// The picture is 799 x 599, so the last column and row of the display keep the black of the cleared
// frame.
#pragma once

#include "app/CScreen.h"

#include <cstdint>
#include <memory>

class CEngine;
class CSprite;

class CExitScreen : public CScreen {
public:
  static constexpr int32_t kLayer = 0;

  explicit CExitScreen(CEngine *engine);
  // Releases the screen if it is still loaded, so no drawing slot keeps pointing at it.
  ~CExitScreen() override;

  bool Load() override;
  bool Update() override;
  // Safe to call more than once.
  bool Release() override;

  CEngine *engine;
  std::unique_ptr<CSprite> endPicture;
};
