/*
 * Builds and runs the keyboard focus ring over the match's widgets. CreateStops adds Resign, Draw,
 * Take Back and Hint as stops whose availability is asked of the endings and helps on each frame,
 * then the name box, Save and Leave. Update lets the focus read keys and mouse, moves the board
 * cursor with it, and draws the cursor over the board and then the focus.
 */
#include "match/CMatchKeys.h"

#include "match/CMatchEndings.h"
#include "match/CMatchHelps.h"
#include "match/CMatchHost.h"
#include "widgets/CButton.h"

#include <utility>

namespace {

// A stop over `button`, which someone else draws and reads: `press` is what a click does.
void AddStopOver(CButtonFocus &focus, const CButton *button, CButtonFocus::Press press,
                 CButtonFocus::Available available) {
  // A button that was not made gets no stop, so the ring skips it.
  if (button)
    focus.AddStop(button->left, button->top, button->right, button->bottom, std::move(press),
                  std::move(available));
}

} // namespace

void CMatchKeys::CreateStops(CMatchHost &host, CMatchEndings &endings, CMatchHelps &helps, CInputBox *nameBox,
                             CToggleButton *saveButton, CButton *leaveButton) {
  buttonFocus.Clear();
  if (!nameBox) return; // no widgets: nothing drawn, nothing to reach
  // These lambdas hold endings, helps and host by reference; they must outlive buttonFocus until
  // End or the next CreateStops clears it.
  AddStopOver(
      buttonFocus, endings.resignButton.get(), [&endings]() { endings.PressResign(); },
      [&endings]() { return endings.ButtonsOffered(); });
  AddStopOver(
      buttonFocus, endings.drawButton.get(), [&endings]() { endings.PressDraw(); },
      [&endings]() { return endings.ButtonsOffered() && endings.DrawOffered(); });
  const auto helpsShown = [&helps, &host]() { return helps.ButtonsShown(host); };
  AddStopOver(
      buttonFocus, helps.takeBackButton.get(), [&helps, &host]() { helps.PressTakeBack(host.MatchAudio()); },
      helpsShown);
  AddStopOver(
      buttonFocus, helps.hintButton.get(), [&helps, &host]() { helps.PressHint(host.MatchAudio()); },
      helpsShown);
  buttonFocus.AddInputBox(nameBox);
  buttonFocus.AddToggleButton(saveButton);
  buttonFocus.AddButton(leaveButton);
}

void CMatchKeys::End() {
  buttonFocus.Clear();
  cursor.Reset();
  cursor.Release();
}

void CMatchKeys::Update(CMatchHost &host) {
  buttonFocus.Update(host.MatchKeyboard(), host.MatchMouse(), host.MatchAudio());
  // The cursor follows the focus after the focus has taken this frame's input, and is drawn only
  // while there is a board.
  cursor.Update(host, buttonFocus);
  if (const CChessBoard *board = host.MatchBoard()) cursor.Draw(host.MatchGraphics(), *board);
  buttonFocus.Draw(host.MatchGraphics());
}
