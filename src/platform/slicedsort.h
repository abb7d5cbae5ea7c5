#pragma once
// Sorting a long vector in slices of bounded work, so that whatever runs
// between two slices (the long-work dialog turning the events, a cancel)
// never waits for the whole sort: pieces are sorted one at a time, then
// merged pass by pass. A throw from between() leaves the vector holding
// its elements in some order; callers sort a copy they may drop.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace tv {

// Elements per slice of work: a few milliseconds on the slowest machine.
inline constexpr size_t kSortSlice = 1 << 15;

template <typename Vector, typename Less, typename Between>
void sortInSlices(Vector &v, Less less, Between between)
{
    const size_t n = v.size();
    if (n <= kSortSlice) {
        std::sort(v.begin(), v.end(), less);
        return;
    }
    for (size_t from = 0; from < n; from += kSortSlice) {
        std::sort(v.begin() + from, v.begin() + std::min(n, from + kSortSlice), less);
        between();
    }
    Vector other(n, v.get_allocator());
    Vector *src = &v;
    Vector *dst = &other;
    for (size_t run = kSortSlice; run < n; run *= 2) {
        size_t budget = kSortSlice;   // elements merged until the next turn
        for (size_t lo = 0; lo < n; lo += 2 * run) {
            const size_t mid = std::min(n, lo + run);
            const size_t hi = std::min(n, lo + 2 * run);
            size_t a = lo, b = mid, out = lo;
            while (out < hi) {
                const size_t stop = std::min(hi, out + budget);
                budget -= stop - out;
                while (out < stop) {
                    if (b >= hi || (a < mid && !less((*src)[b], (*src)[a])))
                        (*dst)[out++] = (*src)[a++];
                    else
                        (*dst)[out++] = (*src)[b++];
                }
                if (budget == 0) {
                    between();
                    budget = kSortSlice;
                }
            }
        }
        std::swap(src, dst);
    }
    between();
    if (src != &v)
        v.swap(*src);
}

} // namespace tv
