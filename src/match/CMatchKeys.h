// A match without the mouse: the board's cursor (CBoardCursor) and the Tab focus over the match's
// buttons (CButtonFocus), which share the keyboard. The stops run top down and left to right as the
// buttons stand: Resign, Draw, Take Back, Hint, the save-name box, Save and Leave (those the match
// has); Resign and Draw while the match offers them, Take Back and Hint while their buttons show.
// Only one of the cursor and the focus frame shows at a time (see CBoardCursor).
#pragma once

#include "match/CBoardCursor.h"
#include "widgets/CButtonFocus.h"

class CButton;
class CInputBox;
class CMatchEndings;
class CMatchHelps;
class CMatchHost;
class CToggleButton;

class CMatchKeys {
public:
  // The stops over the match's buttons as they stand now; again whenever they are made anew. The
  // buttons are owned elsewhere and must outlive the stops (Clear before they go).
  void CreateStops(CMatchHost &host, CMatchEndings &endings, CMatchHelps &helps, CInputBox *nameBox,
                   CToggleButton *saveButton, CButton *leaveButton);
  void Clear() { buttonFocus.Clear(); }
  // A new or resumed match: the cursor hidden, with no square.
  void Begin() { cursor.Reset(); }
  // The match is over: no stops, no cursor, its picture let go.
  void End();

  // One frame, once the match's buttons have read the mouse: the focus takes Tab (and Enter or Space
  // while it shows), the cursor the arrows and the rest; both are drawn.
  void Update(CMatchHost &host);

  const CBoardCursor &Cursor() const { return cursor; }
  const CButtonFocus &ButtonFocus() const { return buttonFocus; }

private:
  CButtonFocus buttonFocus;
  CBoardCursor cursor;
};
