// Memory the program has freed, handed back to the system.
#pragma once

// The C library keeps memory freed inside its heap for the program's next requests, resident,
// wherever it lies below blocks still in use. After a scene's pictures have been released that can be
// megabytes, so a screen that frees them hands the whole pages among them back (a few hundred
// microseconds); the next request for them gets zero pages from the system.
void ReturnFreedMemory();

// glibc's allocator raises the size from which it maps a block apart to the largest block freed so
// far, so large blocks freed and asked for again (a scene's pictures, match after match) come from
// its heap, which keeps them resident once freed. After this, every block of 1 MB or more stays a
// mapping of its own, handed back to the system as soon as it is freed.
void KeepLargeBlocksApart();
