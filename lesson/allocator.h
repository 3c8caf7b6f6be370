#pragma once

// Keeps the memory that the lesson tables free in the process, for the next
// reading to use again, instead of handing it back to the system: otherwise
// every reading of a large lesson pays for its pages anew, and whether the
// allocator hands them back depends on what else happens to lie on the heap.
// Called once, first thing in main(). Does nothing where the C library has no
// such setting.
void keepFreedMemoryForReuse();
