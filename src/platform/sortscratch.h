#pragma once
// Scratch memory for sorting a recordset's rows. Touching fresh memory
// (a page fault per page) cost a sort of 100,000 rows more than the sorting
// itself, so the arrays of one sort come from chunks kept for the next. A
// sort hands all of it back at its end; at most kKeptBytes stay between
// sorts, so a sort of a huge list does not keep its memory.
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

namespace tv {

class SortScratch final : public std::pmr::memory_resource {
public:
    static constexpr size_t kKeptBytes = size_t(32) << 20;

    // The scratch memory of one sort, for as long as it lives. A sort that
    // starts while another runs (the events turn between slices) uses
    // plain memory.
    class Use {
    public:
        Use();
        ~Use();
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;
        std::pmr::memory_resource *resource() const { return m_resource; }

    private:
        SortScratch *m_scratch = nullptr;
        std::pmr::memory_resource *m_resource;
    };

private:
    void *do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void *, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override
    {
        return this == &other;
    }
    // Everything handed back; chunks past kKeptBytes freed.
    void reset();

    struct Chunk {
        std::unique_ptr<std::byte[]> memory;
        size_t size = 0;
    };
    std::vector<Chunk> m_chunks;
    size_t m_current = 0;   // the chunk being used
    size_t m_offset = 0;    // bytes of it used
    bool m_busy = false;
};

} // namespace tv
