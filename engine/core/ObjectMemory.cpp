#include "engine/core/ObjectMemory.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define POLY_OBJECT_MEMORY_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define POLY_OBJECT_MEMORY_HEAP 1
#endif
#endif

namespace engine::AllocationCounter {
extern std::atomic<std::uint64_t> g_allocations;
extern bool g_hooksLinked;
} // namespace engine::AllocationCounter

namespace engine::ObjectMemory {

#if defined(POLY_OBJECT_MEMORY_HEAP)

void* Allocate(std::size_t size) {
    return ::operator new(size);
}

void Free(void* block, std::size_t /*size*/) noexcept {
    ::operator delete(block);
}

void* AllocateLine(std::size_t size) {
    return ::operator new (size, std::align_val_t{kLine});
}

void FreeLine(void* block, std::size_t /*size*/) noexcept {
    ::operator delete (block, std::align_val_t{kLine});
}

#else

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 4096; // larger objects (none in practice) use the heap
constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kChunk = std::size_t{32} << 20;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex; // scenes are built on one thread, but nothing here relies on it
    char* next = nullptr;
    char* end = nullptr;
    std::array<FreeBlock*, kLargest / kGrain + 1> free{};
    std::array<FreeBlock*, kLargest / kLine + 1> freeLines{}; // line blocks, kept apart
};

// Never destroyed: objects of static lifetime may be freed after every static has gone.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

bool NewChunk(Pool& pool) {
#if defined(__linux__)
    // Reserved, not committed: pages appear as they are first written. Aligned to a large page
    // so the system can back it with large pages throughout.
    void* mapped = mmap(nullptr, kChunk + kLargePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(mapped);
    char* start = reinterpret_cast<char*>((at + kLargePage - 1) & ~(kLargePage - 1));
#if defined(MADV_HUGEPAGE)
    madvise(start, kChunk, MADV_HUGEPAGE);
#endif
#else
    char* start = static_cast<char*>(::operator new(kChunk, std::nothrow));
    if (!start) return false;
#endif
    pool.next = start;
    pool.end = start + kChunk;
    return true;
}

// Blocks are kept in steps of `unit` bytes (a grain, or a line for line blocks), each step
// with its free list.
void* Take(Pool& pool, std::size_t size, std::size_t unit, FreeBlock** lists) {
    // Counted like the heap's allocations, so a frame that makes objects shows it.
    if (AllocationCounter::g_hooksLinked)
        AllocationCounter::g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t steps = size == 0 ? 1 : (size + unit - 1) / unit;
    std::lock_guard<std::mutex> lock(pool.mutex);
    FreeBlock*& reused = lists[steps];
    if (reused) {
        void* block = reused;
        reused = reused->next;
        return block;
    }
    const std::size_t bytes = steps * unit;
    auto gapBefore = [&pool, unit] {
        return (unit - reinterpret_cast<std::uintptr_t>(pool.next) % unit) % unit;
    };
    if (static_cast<std::size_t>(pool.end - pool.next) < gapBefore() + bytes && !NewChunk(pool))
        throw std::bad_alloc();
    // The bytes skipped to reach a line serve the next small object of their size.
    if (const std::size_t gap = gapBefore(); gap > 0) {
        auto* spare = reinterpret_cast<FreeBlock*>(pool.next);
        spare->next = pool.free[gap / kGrain];
        pool.free[gap / kGrain] = spare;
        pool.next += gap;
    }
    void* block = pool.next;
    pool.next += bytes;
    return block;
}

void Give(Pool& pool, void* block, std::size_t size, std::size_t unit, FreeBlock** lists) noexcept {
    const std::size_t steps = size == 0 ? 1 : (size + unit - 1) / unit;
    std::lock_guard<std::mutex> lock(pool.mutex);
    FreeBlock*& list = lists[steps];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = list;
    list = freed;
}

} // namespace

void* Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size); // counted by the heap's own hooks
    Pool& pool = ThePool();
    return Take(pool, size, kGrain, pool.free.data());
}

void* AllocateLine(std::size_t size) {
    if (size > kLargest) return ::operator new (size, std::align_val_t{kLine});
    Pool& pool = ThePool();
    return Take(pool, size, kLine, pool.freeLines.data());
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    Pool& pool = ThePool();
    if (size > kLargest)
        ::operator delete(block);
    else
        Give(pool, block, size, kGrain, pool.free.data());
}

void FreeLine(void* block, std::size_t size) noexcept {
    if (!block) return;
    Pool& pool = ThePool();
    if (size > kLargest)
        ::operator delete (block, std::align_val_t{kLine});
    else
        Give(pool, block, size, kLine, pool.freeLines.data());
}

#endif

} // namespace engine::ObjectMemory
