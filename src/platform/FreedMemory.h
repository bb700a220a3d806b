// Memory the program has freed, handed back to the system.
#pragma once

// The C library keeps memory freed inside its heap for the program's next requests, resident,
// wherever it lies below blocks still in use. After a scene's pictures have been released that can be
// megabytes, so a screen that frees them hands the whole pages among them back (a few hundred
// microseconds); the next request for them gets zero pages from the system.
void ReturnFreedMemory();
