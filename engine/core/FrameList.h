#pragma once
// One per-frame hook list of a scene (Update, LateUpdate or FixedUpdate): its members in the
// order the hooks run, and a bit per member that says whether it is due its hook (live and
// started). A walk reads the bits and visits only the due members, so the thousands of parked
// pooled parts in a list cost a few words of bits instead of a cache line each.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// Where a component sits in each frame list, and whether it is due its hooks. The scene keeps
/// one per creation index, so that switching a component on or off finds its bits directly.
struct FrameSlots {
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr int kLists = 3;
    std::uint32_t at[kLists] = {kNone, kNone, kNone};
    bool due = false;
};

class FrameList {
public:
    /// `kind` is this list's index into FrameSlots::at.
    explicit FrameList(int kind) : kind_(kind) {}

    std::size_t size() const { return members_.size(); }
    Component* const* data() const { return members_.data(); }
    Component* operator[](std::size_t at) const { return members_[at]; }
    bool IsDue(std::size_t at) const { return (due_[at >> 6] >> (at & 63) & 1u) != 0; }

    void Reserve(std::size_t n) {
        members_.reserve(n);
        ids_.reserve(n);
        due_.reserve((n + 63) / 64);
    }

    /// Inserts `c` (creation index `id`) at `at`. The positions recorded past it are stale until
    /// Renumber runs, which must come before anything reads them.
    void Insert(std::size_t at, Component* c, std::uint32_t id) {
        members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(at), c);
        ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(at), id);
    }

    /// Records the positions of the members from `from` on in `slots`, and rebuilds their bits
    /// from the slots' due flags.
    void Renumber(std::size_t from, std::vector<FrameSlots>& slots) {
        const std::size_t n = members_.size();
        due_.resize((n + 63) / 64);
        if (const std::size_t w = from >> 6; w < due_.size()) {
            due_[w] &= (std::uint64_t{1} << (from & 63)) - 1;
            for (std::size_t k = w + 1; k < due_.size(); ++k)
                due_[k] = 0;
        }
        for (std::size_t i = from; i < n; ++i) {
            if (!members_[i]) continue;
            FrameSlots& s = slots[ids_[i]];
            s.at[kind_] = static_cast<std::uint32_t>(i);
            if (s.due) due_[i >> 6] |= std::uint64_t{1} << (i & 63);
        }
    }

    void SetDue(std::size_t at, bool due) {
        const std::uint64_t bit = std::uint64_t{1} << (at & 63);
        if (due)
            due_[at >> 6] |= bit;
        else
            due_[at >> 6] &= ~bit;
    }

    /// Leaves a hole at `at` (a destroyed member) until the holes are erased.
    void Clear(std::size_t at) {
        members_[at] = nullptr;
        SetDue(at, false);
    }

    /// Erases the members (holes included) for which `drop` says so, keeping the order of the
    /// rest, and records the new positions.
    template <class Drop> void EraseIf(Drop&& drop, std::vector<FrameSlots>& slots) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (drop(members_[i])) continue;
            members_[kept] = members_[i];
            ids_[kept] = ids_[i];
            ++kept;
        }
        members_.resize(kept);
        ids_.resize(kept);
        Renumber(0, slots);
    }

    /// Visits the due members in list order. `visit(at)` returns the first position past what
    /// it took (a run may take several). The bits are read afresh after every visit, so a member
    /// further on that a visit switches on is visited, and one it switches off is not, as if
    /// every member's flags were read when the walk reaches it.
    template <class Visit> void Walk(Visit&& visit) const {
        const std::size_t n = members_.size();
        // The due members lie all over the heap: a second scan runs a few due members ahead and
        // asks for each, so their lines are mostly in the cache when the walk reaches them.
        constexpr int kAhead = 8;
        std::size_t ahead = 0;
        const auto fetch = [&] {
            ahead = NextDue(ahead);
            if (ahead < n) __builtin_prefetch(members_[ahead++]);
        };
        for (int k = 0; k < kAhead; ++k)
            fetch();
        for (std::size_t at = NextDue(0); at < n; at = NextDue(at)) {
            fetch();
            at = visit(at);
            if (ahead < at) {
                ahead = at;
                for (int k = 0; k < kAhead; ++k)
                    fetch();
            }
        }
    }

private:
    /// The first due position at or past `from`; size() when there is none.
    std::size_t NextDue(std::size_t from) const {
        std::size_t w = from >> 6;
        if (w >= due_.size()) return members_.size();
        std::uint64_t bits = due_[w] & (~std::uint64_t{0} << (from & 63));
        while (bits == 0) {
            if (++w >= due_.size()) return members_.size();
            bits = due_[w];
        }
        return w << 6 | static_cast<std::size_t>(__builtin_ctzll(bits));
    }

    int kind_;
    std::vector<Component*> members_; // by execution order, then creation; nullptr is a hole
    std::vector<std::uint32_t> ids_;  // the members' creation indexes, for Renumber
    std::vector<std::uint64_t> due_;  // bit per member, clear past the last
};

} // namespace engine
