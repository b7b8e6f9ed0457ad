#pragma once
// One mark per slot of a pool, kept by the word, so a pass over the marked slots in order skips
// sixty-four unmarked ones at a time.

#include <bit>
#include <cstdint>
#include <vector>

namespace polytank {

class SlotMarks {
public:
    /// Makes room for `count` slots; new slots start marked or not as `marked` says.
    void Track(int count, bool marked);
    /// Slots tracked so far.
    int size() const { return size_; }
    /// Marks `slot`; slots not tracked are ignored.
    void Mark(int slot);
    /// Unmarks `slot`; slots not tracked are ignored.
    void Clear(int slot);
    bool IsMarked(int slot) const {
        return slot >= 0 && slot < size_ &&
               (words_[static_cast<std::size_t>(slot) / 64] >> (slot % 64) & 1u) != 0;
    }
    /// The first marked slot at or after `from`, or -1. Inline: a pass over thousands of
    /// slots asks it for each one.
    int NextMarked(int from) const {
        if (from < 0) from = 0;
        if (from >= size_) return -1;
        std::size_t w = static_cast<std::size_t>(from) / 64;
        // Bits past size_ are never set, so the last word needs no mask.
        std::uint64_t bits = words_[w] & (~std::uint64_t{0} << (from % 64));
        while (bits == 0) {
            if (++w == words_.size()) return -1;
            bits = words_[w];
        }
        return static_cast<int>(w * 64) + std::countr_zero(bits);
    }

private:
    std::vector<std::uint64_t> words_;
    int size_ = 0;
};

} // namespace polytank
