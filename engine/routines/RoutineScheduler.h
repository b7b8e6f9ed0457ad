#pragma once
// Owns every running routine of a scene and resumes those that are due, once per frame.

#include "engine/routines/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` up to its first suspension and keeps it if it is not finished.
    /// `name` must outlive the routine (a string literal). `now` is the frame time in seconds.
    void Start(Component& owner, const char* name, Routine routine, double now, std::uint64_t frame);
    /// Stops every routine of `owner` started under `name`. A routine that stops itself ends at
    /// its next suspension.
    void Stop(const Component& owner, const char* name);
    void StopAll(const Component& owner);
    /// Resumes the routines whose wait is over; a routine resumes at most once per frame and
    /// never in the frame in which it suspended.
    void ResumeDue(double now, std::uint64_t frame);
    /// Makes room for `count` routines running at once, so starting that many allocates no
    /// records (their frames come from RoutineMemory, reserved separately).
    void Reserve(std::size_t count);
    /// Destroys every routine (scene teardown).
    void Clear();

    int CountFor(const Component& owner) const;
    int CountNamed(const Component& owner, const char* name) const;
    std::size_t activeCount() const { return active_; }

private:
    struct Record {
        Component* owner = nullptr;
        const char* name = nullptr;
        Routine::Handle handle{};
        double wakeTime = 0;
        std::uint64_t suspendFrame = 0;
        bool running = false;
        bool stopRequested = false;
    };
    void RunStep(std::size_t index, double now, std::uint64_t frame);
    void Free(std::size_t index);

    std::vector<Record> records_;
    std::vector<std::size_t> freeSlots_;
    std::size_t active_ = 0;
};

} // namespace engine
