#pragma once
// Which registration slots may hold a bullet that is not in flight. Every free bullet's slot is
// marked; a marked slot may also hold a bullet in flight, so whoever takes one checks it. The
// pool's search for the first free bullet then skips the ~2,000 bullets in flight by the word.

#include "game/weapons/SlotMarks.h"

namespace polytank {

class FreeBulletSlots : public SlotMarks {
public:
    /// Makes room for `count` slots; new slots start marked (nothing is known of them yet).
    void Track(int count) { SlotMarks::Track(count, true); }
};

} // namespace polytank
