// Frames reserved up front serve later routines without growing the pool.
#include "engine/routines/Routine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RoutineMemory, ReservedFramesServeLaterAllocations) {
    // The request is 32 frames of 100 bytes, and the loop below takes exactly that many of that
    // size.
    engine::RoutineMemory::Reserve(100, 32);
    const std::size_t pooled = engine::RoutineMemory::PooledBytes();
    std::vector<void*> frames;
    for (int i = 0; i < 32; ++i)
        frames.push_back(engine::RoutineMemory::Allocate(100));
    // Growth here would mean some allocation missed the reserve.
    EXPECT_EQ(engine::RoutineMemory::PooledBytes(), pooled);
    for (void* p : frames)
        engine::RoutineMemory::Free(p, 100);
    // The 32 frames just freed already cover this request.
    engine::RoutineMemory::Reserve(100, 32);
    EXPECT_EQ(engine::RoutineMemory::PooledBytes(), pooled)
        << "frames already free count towards the reserve";
}

} // namespace
