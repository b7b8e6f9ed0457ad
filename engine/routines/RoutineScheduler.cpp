/*
 * Keeps routines in slots addressed by index and reused through a free list. Start takes over the
 * coroutine handle and runs the first step at once, ResumeDue runs the later ones, and both go
 * through RunStep, which frees the slot or notes when the routine suspended. A stop destroys a
 * suspended routine directly but only marks a running one. An owner's routineCount_ follows its
 * occupied slots, so the owner must still be alive when they are freed.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Component.h"

#include <cstring>

namespace engine {

RoutineScheduler::RoutineScheduler() {
    records_.reserve(256);
    freeSlots_.reserve(256);
}

void RoutineScheduler::Reserve(std::size_t count) {
    records_.reserve(count);
    freeSlots_.reserve(records_.capacity());
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Start(Component& owner, const char* name, Routine routine, double now,
                             std::uint64_t frame) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    std::size_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = records_.size();
        records_.emplace_back();
        // Every record may come back free at once; sized here, freeing never allocates.
        if (freeSlots_.capacity() < records_.capacity()) freeSlots_.reserve(records_.capacity());
    }
    records_[index] = Record{&owner, name, h, now, frame, false, false};
    ++active_;
    ++owner.routineCount_;
    RunStep(index, now, frame);
}

void RoutineScheduler::RunStep(std::size_t index, double now, std::uint64_t frame) {
    records_[index].running = true;
    Routine::Handle h = records_[index].handle;
    h.resume();
    // The vector may have grown while the routine ran: look the record up again.
    Record& r = records_[index];
    r.running = false;
    // A stop requested during the step takes effect here, because a coroutine may be destroyed
    // only while it is suspended.
    if (h.done() || r.stopRequested) {
        Free(index);
        return;
    }
    r.suspendFrame = frame;
    // Suspended at 2.0 by WaitSeconds{0.5f}, it wakes at 2.5. After a NextFrame the sum may hold
    // an older wait, which ResumeDue ignores.
    r.wakeTime = now + static_cast<double>(h.promise().waitSeconds);
}

void RoutineScheduler::Free(std::size_t index) {
    Record& r = records_[index];
    if (r.handle) r.handle.destroy();
    if (r.owner) --r.owner->routineCount_;
    // The empty handle is what marks a slot as free to the scans.
    r = Record{};
    freeSlots_.push_back(index);
    --active_;
}

void RoutineScheduler::Stop(const Component& owner, const char* name) {
    // Running routines are still counted, so a routine stopping itself gets past this shortcut.
    if (owner.routineCount_ == 0) return;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (!r.handle || r.owner != &owner || std::strcmp(r.name, name) != 0) continue;
        if (r.running)
            r.stopRequested = true;
        else
            Free(i);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (!r.handle || r.owner != &owner) continue;
        if (r.running)
            r.stopRequested = true;
        else
            Free(i);
    }
}

void RoutineScheduler::ResumeDue(double now, std::uint64_t frame) {
    // Routines started during this loop wait for a later frame: appended slots lie past `count`,
    // and a reused slot has suspendFrame equal to `frame`.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = records_[i];
        if (!r.handle || r.running || r.stopRequested || r.suspendFrame >= frame) continue;
        const auto& p = r.handle.promise();
        // Frame times add up in steps like 0.1f; a wait of 0.3 s is over on the third of them.
        bool due = p.waitKind != WaitKind::Seconds || now + 1e-5 >= r.wakeTime;
        if (due) RunStep(i, now, frame);
    }
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].handle) Free(i);
    records_.clear();
    // Free has just listed slots of records that are gone; keeping them would send Start to
    // indexes past the end.
    freeSlots_.clear();
    active_ = 0;
}

int RoutineScheduler::CountFor(const Component& owner) const {
    return owner.routineCount_;
}

int RoutineScheduler::CountNamed(const Component& owner, const char* name) const {
    int n = 0;
    for (const Record& r : records_)
        if (r.handle && !r.stopRequested && r.owner == &owner && std::strcmp(r.name, name) == 0) ++n;
    return n;
}

} // namespace engine
