/*
 * Grows the pool's bitmap and flips single bits: slot 70 is bit 6 of word 1.
 */
#include "game/weapons/SlotMarks.h"

namespace polytank {

void SlotMarks::Track(int count, bool marked) {
    if (count <= size_) return;
    // 70 slots round up to 2 words; bits 70 to 127 stay clear because the loop stops at count,
    // which NextMarked relies on.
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

} // namespace polytank
