#include "game/weapons/SlotMarks.h"

#include <bit>

namespace polytank {

void SlotMarks::Track(int count, bool marked) {
    if (count <= size_) return;
    words_.resize((static_cast<std::size_t>(count) + 63) / 64, 0);
    if (marked)
        for (int i = size_; i < count; ++i)
            words_[static_cast<std::size_t>(i) / 64] |= std::uint64_t{1} << (i % 64);
    size_ = count;
}

void SlotMarks::Mark(int slot) {
    if (slot < 0 || slot >= size_) return;
    words_[static_cast<std::size_t>(slot) / 64] |= std::uint64_t{1} << (slot % 64);
}

void SlotMarks::Clear(int slot) {
    if (slot < 0 || slot >= size_) return;
    words_[static_cast<std::size_t>(slot) / 64] &= ~(std::uint64_t{1} << (slot % 64));
}

int SlotMarks::NextMarked(int from) const {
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

} // namespace polytank
