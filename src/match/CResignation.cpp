#include "match/CResignation.h"

bool CResignation::Press(uint32_t now) {
  if (Asking(now)) {
    asked = false;
    return true;
  }
  asked = true;
  askedAt = now;
  return false;
}

bool CResignation::Asking(uint32_t now) const {
  // Unsigned difference: right across the tick count's wrap.
  return asked && static_cast<uint32_t>(now - askedAt) < kConfirmMs;
}
