/*
 * Deleting also nulls the pointer, so repeat calls delete nothing.
 */
#include "match/CMatchSettings.h"

CMatchSettings *currentMatchSettings = nullptr;

void DeleteCurrentMatchSettings() {
  delete currentMatchSettings;
  currentMatchSettings = nullptr;
}
