#include "engine/routines/Routine.h"

#include <array>
#include <cstdlib>
#include <new>

namespace engine::RoutineMemory {

namespace {
// Power-of-two size classes from 64 bytes to 8 KiB; larger frames go to the heap directly.
constexpr std::size_t kMinShift = 6;
constexpr std::size_t kClasses = 8;

struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses> freeLists{};
std::array<std::size_t, kClasses> framesInClass{}; // in use or free
std::size_t pooledBytes = 0;

int ClassOf(std::size_t size) {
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
    ++framesInClass[static_cast<std::size_t>(c)];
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

std::size_t PooledBytes() {
    return pooledBytes;
}

void Reserve(std::size_t frameSize, std::size_t count) {
    int c = ClassOf(frameSize);
    if (c < 0) return;
    const auto k = static_cast<std::size_t>(c);
    const std::size_t bytes = std::size_t{1} << (kMinShift + k);
    while (framesInClass[k] < count) {
        auto* n = static_cast<FreeNode*>(::operator new(bytes));
        n->next = freeLists[k];
        freeLists[k] = n;
        pooledBytes += bytes;
        ++framesInClass[k];
    }
}

} // namespace engine::RoutineMemory
