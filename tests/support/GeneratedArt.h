// The art the build generated (Graphics/ and Sounds/ in the data folder), linked into the working
// folder so that the game's relative paths find it. Throws when the build has not made it.
#pragma once

void LinkGeneratedArt();
