#include "allocator.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // A maximal lesson frees about 12 MiB: its text, the 3 MiB table and the
    // fields. Blocks up to 32 MiB (the largest this setting takes) come from
    // the heap, not from mappings of their own that free() unmaps, and the
    // heap is trimmed only beyond 64 MiB of free memory at its top. Setting
    // them fixes them, rather than letting glibc move them with each free.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
