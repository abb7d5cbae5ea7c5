#pragma once
// Memory for the rows of a long list, taken in large pieces that the kernel
// may back with 2 MiB pages. On this kind of machine each first touch of a
// 4 KiB page costs several microseconds, which for a list of a quarter of a
// million rows came to about as much as SQLite's own reading; one touch per
// 2 MiB does not. Only what grows past its first block uses it, so a small
// recordset never holds a large page.
#include <cstddef>
#include <vector>

namespace tv::detail {

class BigPages {
public:
    BigPages() = default;
    ~BigPages();
    BigPages(BigPages &&other) noexcept;
    BigPages &operator=(BigPages &&other) noexcept;
    BigPages(const BigPages &) = delete;
    BigPages &operator=(const BigPages &) = delete;

    // `bytes` of zeroed memory, aligned to 64 bytes, kept until clear() or
    // the end of the object. Throws std::bad_alloc.
    void *take(size_t bytes);
    void clear();

    // Bytes taken from every object of the process: what the benchmarks
    // count beside the heap.
    static size_t takenBytes();

private:
    struct Region {
        char *base;
        size_t size;
    };
    std::vector<Region> m_regions;
    char *m_next = nullptr;
    size_t m_left = 0;
    size_t m_taken = 0;
};

} // namespace tv::detail
