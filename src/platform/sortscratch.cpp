/*
 * Lends each thread one bump allocator over large chunks, to one sort at a time through Use.
 * do_allocate carves aligned blocks from the chunks in order and adds a chunk when none has room.
 * Deallocation does nothing. Use's destructor rewinds the allocator and frees the chunks past the
 * kept limit.
 */
#include "platform/sortscratch.h"

#include <algorithm>

namespace tv {

namespace {
constexpr size_t kChunkBytes = size_t(4) << 20;
}

SortScratch::Use::Use() : m_resource(std::pmr::new_delete_resource())
{
    thread_local SortScratch scratch;
    // A nested Use on a busy scratch keeps new_delete_resource.
    if (!scratch.m_busy) {
        scratch.m_busy = true;
        m_scratch = &scratch;
        m_resource = &scratch;
    }
}

SortScratch::Use::~Use()
{
    if (m_scratch) {
        m_scratch->reset();
        m_scratch->m_busy = false;
    }
}

void *SortScratch::do_allocate(size_t bytes, size_t alignment)
{
    for (; m_current < m_chunks.size(); ++m_current, m_offset = 0) {
        Chunk &chunk = m_chunks[m_current];
        // Rounds up to the alignment: offset 13 with alignment 8 gives 16.
        const size_t at = (m_offset + alignment - 1) / alignment * alignment;
        if (at + bytes <= chunk.size) {
            m_offset = at + bytes;
            return chunk.memory.get() + at;
        }
    }
    // new[] of std::byte is aligned for any fundamental type.
    Chunk chunk;
    // A request larger than a chunk gets a chunk of exactly its size.
    chunk.size = std::max(kChunkBytes, bytes);
    chunk.memory = std::make_unique_for_overwrite<std::byte[]>(chunk.size);
    m_chunks.push_back(std::move(chunk));
    m_offset = bytes;
    return m_chunks.back().memory.get();
}

void SortScratch::reset()
{
    size_t kept = 0;
    size_t keep = 0;
    // Keeps the longest prefix of chunks that fits kKeptBytes, which is eight 4 MiB chunks.
    while (keep < m_chunks.size() && kept + m_chunks[keep].size <= kKeptBytes)
        kept += m_chunks[keep++].size;
    m_chunks.resize(keep);
    m_current = 0;
    m_offset = 0;
}

} // namespace tv
