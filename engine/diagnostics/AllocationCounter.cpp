#include "engine/diagnostics/AllocationCounter.h"

#include <atomic>

namespace engine::AllocationCounter {

// Written by the hooks in engine/alloc_hooks; plain globals so the hooks need no headers.
std::atomic<std::uint64_t> g_allocations{0};
bool g_hooksLinked = false;

std::uint64_t count() {
    return g_allocations.load(std::memory_order_relaxed);
}
bool active() {
    return g_hooksLinked;
}

} // namespace engine::AllocationCounter
