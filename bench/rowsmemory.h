#pragma once
// The memory a list's rows hold, for the benchmarks' memory figures: the
// heap (with the pieces malloc maps by itself) and the big pages the rows
// of a long list take.
#include "platform/bigpages.h"

#include <malloc.h>

inline double rowsMemoryBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks) + double(heap.hblkhd)
        + double(tv::detail::BigPages::takenBytes());
}
