#pragma once
// Memory for scene objects and their components. They are made and dropped in bursts (a scene
// built, a pool filled) and then walked every frame, system by system, so they come from
// chunks of their own, handed out in the order they are asked for: an object's parts lie side
// by side, away from the strings and lists made meanwhile, on large pages where the system
// offers them (a walk over thousands of objects then misses the address cache far less).
// Freed blocks are kept per size for the next objects. Builds with a memory sanitizer use the
// ordinary heap, so the sanitizer sees every object.

#include <cstddef>
#include <new>

namespace engine::ObjectMemory {

/// A block of at least `size` bytes, aligned for any object. Counted as an allocation.
void* Allocate(std::size_t size);
/// Returns a block from Allocate with the same `size`.
void Free(void* block, std::size_t size) noexcept;

/// The size of a cache line: objects that group their fields by line start on one.
inline constexpr std::size_t kLine = 64;
/// A block of at least `size` bytes that starts on a cache line. Counted as an allocation.
void* AllocateLine(std::size_t size);
/// Returns a block from AllocateLine with the same `size`.
void FreeLine(void* block, std::size_t size) noexcept;

} // namespace engine::ObjectMemory

namespace engine {

/// Derived from by GameObject and Component: their instances, of every derived type, live in
/// object memory. Types aligned to a cache line (a transform, whose world cache is read by
/// line) get line blocks; types aligned further take the heap, which honours their alignment.
struct InObjectMemory {
    static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectMemory::Free(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        if (static_cast<std::size_t>(align) <= ObjectMemory::kLine) return ObjectMemory::AllocateLine(size);
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
        if (static_cast<std::size_t>(align) <= ObjectMemory::kLine)
            ObjectMemory::FreeLine(block, size);
        else
            ::operator delete(block, align);
    }
};

} // namespace engine
