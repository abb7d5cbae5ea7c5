#include "platform/bigpages.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace tv::detail {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Regions grow as the list does, so a list just past its first block maps
// little and a long one few regions.
constexpr size_t kFirstRegion = size_t(4) << 20;
constexpr size_t kLargestRegion = size_t(32) << 20;

std::atomic<size_t> g_taken{0};

size_t roundUp(size_t n, size_t to)
{
    return (n + to - 1) / to * to;
}

// A fresh anonymous mapping of `size` bytes (a multiple of 2 MiB) starting
// on a 2 MiB boundary, so that all of it can be backed by large pages.
char *mapAligned(size_t size)
{
    const size_t span = size + kHugePage;
    void *p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    char *raw = static_cast<char *>(p);
    char *base = reinterpret_cast<char *>(roundUp(reinterpret_cast<size_t>(raw), kHugePage));
    if (base > raw)
        munmap(raw, size_t(base - raw));
    if (char *end = base + size; end < raw + span)
        munmap(end, size_t(raw + span - end));
#ifdef MADV_HUGEPAGE
    madvise(base, size, MADV_HUGEPAGE);   // only advice: small pages still work
#endif
    return base;
}

} // namespace

BigPages::~BigPages()
{
    clear();
}

BigPages::BigPages(BigPages &&other) noexcept
    : m_regions(std::move(other.m_regions)),
      m_next(std::exchange(other.m_next, nullptr)),
      m_left(std::exchange(other.m_left, 0)),
      m_taken(std::exchange(other.m_taken, 0))
{
    other.m_regions.clear();
}

BigPages &BigPages::operator=(BigPages &&other) noexcept
{
    if (this != &other) {
        clear();
        m_regions = std::move(other.m_regions);
        other.m_regions.clear();
        m_next = std::exchange(other.m_next, nullptr);
        m_left = std::exchange(other.m_left, 0);
        m_taken = std::exchange(other.m_taken, 0);
    }
    return *this;
}

void *BigPages::take(size_t bytes)
{
    bytes = roundUp(bytes, 64);
    if (bytes > m_left) {
        const size_t grown = m_regions.empty()
            ? kFirstRegion
            : std::min(m_regions.back().size * 2, kLargestRegion);
        const size_t size = roundUp(std::max(bytes, grown), kHugePage);
        if (m_regions.size() == m_regions.capacity())   // no mapping lost to a failed push
            m_regions.reserve(std::max<size_t>(8, m_regions.size() * 2));
        m_regions.push_back({mapAligned(size), size});
        m_next = m_regions.back().base;
        m_left = size;
    }
    void *at = m_next;
    m_next += bytes;
    m_left -= bytes;
    m_taken += bytes;
    g_taken += bytes;
    return at;
}

void BigPages::clear()
{
    for (const Region &r : m_regions)
        munmap(r.base, r.size);
    g_taken -= m_taken;
    m_regions.clear();
    m_next = nullptr;
    m_left = 0;
    m_taken = 0;
}

size_t BigPages::takenBytes()
{
    return g_taken;
}

} // namespace tv::detail
