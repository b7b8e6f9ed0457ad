// Object memory hands out blocks that never overlap, are aligned for any object (line blocks to
// a cache line), survive the freeing and reuse of their neighbours, and serve sizes past its
// largest class as well.
#include "engine/core/ObjectMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

using namespace engine;

namespace {

struct Block {
    unsigned char* at;
    std::size_t size;
    unsigned char fill;
    bool line; // from AllocateLine
};

bool Intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.at[i] != b.fill) return false;
    return true;
}

void Release(const Block& b) {
    if (b.line)
        ObjectMemory::FreeLine(b.at, b.size);
    else
        ObjectMemory::Free(b.at, b.size);
}

TEST(ObjectMemory, BlocksStayApartAlignedAndIntactAsOthersAreFreedAndReused) {
    std::mt19937 rng(3);
    // Sizes of real objects and components, the edges of the size steps, and larger ones.
    const std::size_t sizes[] = {1, 15, 16, 17, 48, 168, 192, 216, 1000, 4095, 4096, 4097, 20000};
    std::vector<Block> live;
    unsigned char fill = 1;
    // Line blocks come between the others, so the bytes skipped to reach a line are handed out.
    auto make = [&](std::size_t size, bool line) {
        auto* at = static_cast<unsigned char*>(line ? ObjectMemory::AllocateLine(size)
                                                    : ObjectMemory::Allocate(size));
        const std::size_t align = line ? ObjectMemory::kLine : alignof(std::max_align_t);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % align, 0u) << size << (line ? " line" : "");
        std::memset(at, fill, size);
        live.push_back({at, size, fill, line});
        fill = static_cast<unsigned char>(fill % 250 + 1);
    };
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 300; ++i)
            make(sizes[rng() % std::size(sizes)], rng() % 3 == 0);
        // Free about half, from anywhere; what is made next reuses their blocks.
        for (std::size_t i = 0; i < live.size();) {
            if (rng() % 2 == 0) {
                ASSERT_TRUE(Intact(live[i])) << "round " << round;
                Release(live[i]);
                live[i] = live.back();
                live.pop_back();
            } else {
                ++i;
            }
        }
        for (const Block& b : live)
            ASSERT_TRUE(Intact(b)) << "round " << round;
    }
    for (const Block& b : live)
        Release(b);
}

} // namespace
