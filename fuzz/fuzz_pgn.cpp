// libFuzzer target: see FuzzEntries.h.
#include "FuzzEntries.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (!FuzzPgn(data, size)) std::abort();
  return 0;
}
