// Replaces the global operator new so every heap allocation is counted. Linked only into
// programs that report allocations per frame.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace engine::AllocationCounter {
// Only declared here and joined by the linker, so name, namespace and type must match the
// definitions exactly.
extern std::atomic<std::uint64_t> g_allocations;
extern bool g_hooksLinked;
} // namespace engine::AllocationCounter

namespace {
// The constructor of the one static object sets the flag during static initialisation, so linking
// this file in is enough to raise it.
struct MarkLinked {
    MarkLinked() { engine::AllocationCounter::g_hooksLinked = true; }
} markLinked;

// Counts before calling malloc, so a failed request is counted too. Relaxed order is enough
// because the counter orders no other data.
void* Allocate(std::size_t size) {
    engine::AllocationCounter::g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    engine::AllocationCounter::g_allocations.fetch_add(1, std::memory_order_relaxed);
    auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 163 /
    // 64 * 64 = 128. A zero size becomes one full alignment unit.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The exception has to be caught here, since leaving a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
// Both malloc and aligned_alloc memory is released by free, so every delete form is the same and
// ignores size and alignment. Null is allowed.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
