/*
 * Sums glibc's arena and separately mapped in-use byte counts.
 */
#include "bench/support/heap_in_use.h"

#include <malloc.h>

size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}
