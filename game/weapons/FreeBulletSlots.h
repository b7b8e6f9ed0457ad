#pragma once
// Which registration slots may hold a bullet that is not in flight. Every free bullet's slot is
// marked; a marked slot may also hold a bullet in flight, so whoever takes one checks it. The
// pool's search for the first free bullet then skips the ~2,000 bullets in flight by the word.

#include <cstdint>
#include <vector>

namespace polytank {

class FreeBulletSlots {
public:
    /// Makes room for `count` slots; new slots start marked (nothing is known of them yet).
    void Track(int count);
    /// Slots tracked so far.
    int size() const { return size_; }
    /// Marks `slot` as possibly free (a bullet came out of flight); slots not tracked are ignored.
    void Mark(int slot);
    /// Unmarks `slot`: its bullet is in flight and will mark it again when it comes out.
    void Clear(int slot);
    /// The first marked slot at or after `from`, or -1.
    int NextMarked(int from) const;

private:
    std::vector<std::uint64_t> words_;
    int size_ = 0;
};

} // namespace polytank
