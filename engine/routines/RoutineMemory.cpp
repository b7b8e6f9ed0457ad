/*
 * Hands out coroutine frame memory from one free list per size class, so the block of a finished
 * routine serves the next frame of that class. Allocate and Free each work the class out from the
 * size, so Free must get the size that Allocate was given.
 */
#include "engine/routines/Routine.h"

#include <array>
#include <cstdlib>
#include <new>

namespace engine::RoutineMemory {

namespace {
// Power-of-two size classes from 64 bytes to 8 KiB; larger frames go to the heap directly.
constexpr std::size_t kMinShift = 6;
constexpr std::size_t kClasses = 8;

// Laid over the start of a free block, so the lists need no storage of their own.
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses> freeLists{};
std::size_t pooledBytes = 0;

int ClassOf(std::size_t size) {
    // A 100-byte frame misses 64 and fits 128, so it is class 1.
    for (std::size_t c = 0; c < kClasses; ++c)
        if (size <= (std::size_t{1} << (kMinShift + c))) return static_cast<int>(c);
    return -1;
}
} // namespace

void* Allocate(std::size_t size) {
    int c = ClassOf(size);
    if (c < 0) return ::operator new(size);
    if (FreeNode* n = freeLists[c]) {
        freeLists[c] = n->next;
        return n;
    }
    std::size_t bytes = std::size_t{1} << (kMinShift + c);
    pooledBytes += bytes;
    return ::operator new(bytes);
}

void Free(void* p, std::size_t size) {
    int c = ClassOf(size);
    if (c < 0) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = freeLists[c];
    freeLists[c] = n;
}

void Reserve(std::size_t size, std::size_t count) {
    int c = ClassOf(size);
    if (c < 0) return;
    std::size_t free = 0;
    // Counting stops at `count`: with 3 blocks free and 5 asked for, two are added.
    for (FreeNode* n = freeLists[c]; n && free < count; n = n->next)
        ++free;
    const std::size_t bytes = std::size_t{1} << (kMinShift + c);
    for (; free < count; ++free) {
        auto* n = static_cast<FreeNode*>(::operator new(bytes));
        pooledBytes += bytes;
        n->next = freeLists[c];
        freeLists[c] = n;
    }
}

std::size_t PooledBytes() {
    return pooledBytes;
}

} // namespace engine::RoutineMemory
