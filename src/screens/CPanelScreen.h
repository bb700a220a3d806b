// What every panel over the main menu's middle shares (the three game set-ups, Load Game, Options):
// its place and layer over the menu, the stone background drawn at its corner, its yellow labels,
// and the loading and releasing around its own widgets.
#pragma once

#include "app/CManagedScreen.h"
#include "app/ScreenLayout.h"
#include "widgets/CKeyFocus.h"

#include <cstddef>
#include <memory>
#include <vector>

class CEngine;
class CSprite;

// A label: its text, drawn in yellow in a panel-local rectangle.
struct SLabel {
  const char *text;
  SRect where;
};

class CPanelScreen : public CManagedScreen {
public:
  static constexpr SRect kPanelRect{150, 20, 662, 275};

  explicit CPanelScreen(CEngine *engine);
  ~CPanelScreen() override;

  // Registers the panel in layer 0 over the main menu, makes its background, then its widgets.
  bool Load() override;
  // Unregisters the panel and destroys its background and widgets. Safe to call again.
  bool Release() override;

  // The labels drawn in the last frame, in drawing order (for tests that check how they show).
  const std::vector<SLabel> &DrawnLabels() const { return drawnLabels; }

  CEngine *engine;
  std::unique_ptr<CSprite> background;
  // The keyboard's focus over the panel's controls, in the order BuildWidgets adds them.
  CKeyFocus keyFocus;

protected:
  // Makes the panel's widgets (called by Load once registered, with the background made).
  virtual void BuildWidgets() = 0;
  // The background at the panel's corner: the first drawing of every frame.
  void DrawBackground();
  // The labels, in the panel's coordinates.
  template <std::size_t N> void DrawLabels(const SLabel (&labels)[N]) { DrawLabels(labels, N); }
  void DrawLabels(const SLabel *labels, std::size_t count);
  // The keyboard's turn, right after the mouse's (DispatchWidgetInput); and the focus, drawn over
  // the widgets.
  void DispatchKeys() { keyFocus.Update(keyboard, mouse, audio); }
  void DrawFocus() { keyFocus.Draw(graphics, left, top); }

private:
  std::vector<SLabel> drawnLabels;
};
