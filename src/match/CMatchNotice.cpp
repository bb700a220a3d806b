/*
 * Show stamps the text with the tick count; Current empties it once kShownMs have passed since
 * then.
 */
#include "match/CMatchNotice.h"

#include "platform/Clock.h"

void CMatchNotice::Show(const std::string &message) {
  text = message;
  from = GetTickCount();
}

const std::string &CMatchNotice::Current() {
  if (!text.empty() && GetTickCount() - from >= kShownMs) text.clear();
  return text;
}

void CMatchNotice::Clear() { text.clear(); }
