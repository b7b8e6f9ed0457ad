#pragma once
// The broadphase of the physics world: a uniform grid of rows half a cell high, kept as one list
// of items sorted by the row of their bounds' lower edge and, within a row, by their left edge
// (at a fine step of 1/64 of a cell). An item no taller than a row can only touch items starting in its own
// row or the next, so walking the list, each pair is found once, from the item that comes
// first: in its own row, among those that start before its right edge; in the next row, among
// those that start less than the widest item's width left of it, up to its right edge.
//
// The list is kept from step to step. Things drift far less than a cell per step, so the order
// the last step left is nearly right: the few that passed another are set aside with the items
// new in the grid, sorted apart and merged in. Items taller or wider than a row (grown
// tanks, walls) sit past the rows, sorted by their left edge; each searches the rows it spans.
// Items whose bounds are not finite come last and meet nothing.
//
// The list holds keys and item numbers only, so the passes that rewrite and sort it move 16
// bytes an item; once it is sorted, the bounds and keys of the items in rows are copied out in
// its order for the walks. Where rows are crowded (bullets in streams), whether an item's first
// neighbours are in range cannot be foreseen, so the pair walk then tests them without branches.

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace engine {

namespace grid_detail {
inline unsigned TouchBit(const Rect2D& a, const Rect2D& b) {
#if defined(__SSE2__)
    // The same four comparisons at once: (a.minX, a.minZ, b.minX, b.minZ) against
    // (b.maxX, b.maxZ, a.maxX, a.maxZ); all four hold when the lane mask is 15.
    const __m128 ra = _mm_loadu_ps(&a.minX), rb = _mm_loadu_ps(&b.minX);
    const auto lanes =
        static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(_mm_movelh_ps(ra, rb), _mm_movehl_ps(ra, rb))));
    return (lanes + 1) >> 4;
#else
    return static_cast<unsigned>((a.minX <= b.maxX) & (b.minX <= a.maxX) & (a.minZ <= b.maxZ) &
                                 (b.minZ <= a.maxZ));
#endif
}
inline bool Touch(const Rect2D& a, const Rect2D& b) {
    return TouchBit(a, b) != 0;
}
} // namespace grid_detail

class UniformGrid {
public:
    /// Side of a cell (two rows high) in world units; takes effect at the next update.
    void SetCellSize(float size) { cellSize_ = size; }
    float cellSize() const { return cellSize_; }

    /// Brings the grid up to date with `count` items: item i has the bounds of poses[i], and
    /// ids[i] names what it holds, so an item whose id changed since the last update (or that
    /// is new) is placed afresh. Items whose bounds are not finite are left out.
    void Update(const ColliderPose* poses, const std::uint32_t* ids, std::size_t count);
    /// Makes room for `items` items, so updates up to that many allocate nothing.
    void Reserve(std::size_t items);

    /// Calls f(a, b) once for every two items whose bounds overlap (touching included).
    /// `poses` are the ones the last update was given, unchanged since, as for the queries.
    template <class F> void ForEachOverlappingPair(const ColliderPose* poses, F&& f) const;
    /// Calls f(i) once for every item whose bounds overlap `rect`.
    template <class F> void ForEachOverlapping(const ColliderPose* poses, const Rect2D& rect, F&& f) const;

    std::size_t largeCount() const { return largeEnd_ - smallEnd_; }
    /// Whether the last pair walk found the rows crowded, so that the next runs without guessing
    /// which neighbours are in range (either way it finds the same pairs).
    bool crowded() const { return crowded_; }
    /// Items left out by the last update, their bounds not finite.
    std::size_t outCount() const { return entries_.size() - largeEnd_; }

private:
    // An order key: row (16 bits), left edge in steps (22 bits), item (26 bits). Rows and steps
    // are clamped; clamping keeps their order, so far-off items only meet more candidates. The
    // rows of large items and of items left out lie above every row and the row after it.
    static constexpr int kStepBits = 22, kItemBits = 26;
    static constexpr float kStepsPerCell = 64.f;
    static constexpr std::uint32_t kLastRow = 65533, kLargeRow = 65534, kOutRow = 65535;
    static constexpr std::uint32_t kLastStep = (1u << kStepBits) - 1;

    struct Entry {
        std::uint64_t key;     // order key
        std::uint32_t rightAt; // right edge in steps
        std::uint32_t item;
    };
    static constexpr std::uint64_t kItemMask = (std::uint64_t{1} << kItemBits) - 1;
    /// Rect2D::Overlaps without short cuts.
    static bool Touch(const Rect2D& a, const Rect2D& b) { return grid_detail::Touch(a, b); }
    /// Touch as 1 or 0, with no branch in the making.
    static unsigned TouchBit(const Rect2D& a, const Rect2D& b) { return grid_detail::TouchBit(a, b); }
    /// The order key of the first item that could start at `step` in `row`; `| kItemMask` makes
    /// it the key of the last.
    static std::uint64_t Key(std::uint32_t row, std::uint32_t step) {
        return static_cast<std::uint64_t>(row) << (kStepBits + kItemBits) | static_cast<std::uint64_t>(step)
                                                                                << kItemBits;
    }
    static std::uint32_t RowOf(std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> (kStepBits + kItemBits));
    }
    static std::uint32_t StepOf(std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> kItemBits) & kLastStep;
    }
    static std::uint32_t RowAt(float z, float inverseRow) {
        const float r = z * inverseRow + 32768.f;
        if (!(r >= 0.f)) return 0;
        return static_cast<std::uint32_t>(r < static_cast<float>(kLastRow) ? r
                                                                           : static_cast<float>(kLastRow));
    }
    static std::uint32_t StepAt(float x, float inverseStep) {
        const float s = x * inverseStep + static_cast<float>(1u << (kStepBits - 1));
        if (!(s >= 0.f)) return 0;
        return static_cast<std::uint32_t>(s < static_cast<float>(kLastStep) ? s
                                                                            : static_cast<float>(kLastStep));
    }
    std::uint32_t Row(float z) const { return RowAt(z, inverseRow_); }
    std::uint32_t Step(float x) const { return StepAt(x, inverseStep_); }
    /// Index of the first entry in the rows whose key is at least `key`, searched among the
    /// entries from `from` to `to`.
    std::size_t LowerBound(std::uint64_t key, std::size_t from, std::size_t to) const;
    /// The pairs among the items in rows, for ForEachOverlappingPair.
    template <bool kCrowded, class F> void WalkRows(F& f) const;
    /// Calls f(item) for the items in rows whose bounds touch `rect`.
    template <class F> void ForEachInRowsTouching(const Rect2D& rect, F&& f) const;
    /// The widest item in `row`, in steps (reach_ without a row table).
    std::uint32_t ReachOf(std::uint32_t row) const {
        if (rowStart_.empty()) return reach_;
        const std::uint32_t r = row - firstRow_;
        return row >= firstRow_ && r < rowReach_.size() ? rowReach_[r] : 0;
    }
    /// Sorts the entries set aside (newEntries_, the last `placedAfresh` of them new in the
    /// grid) and merges them among the `kept` sorted ones.
    void MergeSetAside(std::size_t kept, std::size_t placedAfresh);

    float cellSize_ = 8.f;
    // Of the cell size the keys were made with.
    float rowHeight_ = 4.f, inverseRow_ = 1.f / 4.f, inverseStep_ = 64.f / 8.f;
    std::uint32_t reach_ = 0;                 // widest item in rows, in steps
    std::vector<std::uint32_t> itemIds_;      // per item, the id it had at the last update
    std::vector<Entry> placed_;               // per item, its entry as of this update
    std::vector<std::uint8_t> fresh_;         // per item, placed afresh this update
    std::vector<Entry> entries_;              // the list, ascending by key
    std::vector<Entry> newEntries_;           // scratch: the items placed afresh or out of order
    std::vector<Entry> merged_;               // spare list: a busy merge writes here, then swaps
    std::size_t smallEnd_ = 0, largeEnd_ = 0; // entries [0, smallEnd_) in rows, then the large
    // Where each row from firstRow_ on starts in the entries (and past the last, where it
    // ends), so a search for a row looks at that row alone; empty when the rows are spread too
    // far apart for a table.
    std::vector<std::uint32_t> rowStart_;
    std::vector<std::uint32_t> rowReach_; // per row in the table, its widest item in steps
    // The bounds and keys of the items in rows, in list order: a walk reads them one after
    // another instead of each item's bounds wherever they lie. Both run kListPadding past the
    // rows, the keys with ones past every real key, so the pair walk looks a few entries ahead
    // without checking where the rows end.
    static constexpr std::size_t kListPadding = 4;
    std::vector<Rect2D> listBounds_;
    std::vector<std::uint64_t> listKeys_;
    std::uint32_t firstRow_ = 0;
    // Whether the last walk found the rows crowded. It only chooses how the next walk runs, each
    // way finding the same pairs in the same order.
    mutable bool crowded_ = false;
};

template <class F> void UniformGrid::ForEachOverlappingPair(const ColliderPose* poses, F&& f) const {
    if (crowded_)
        WalkRows<true>(f);
    else
        WalkRows<false>(f);
    const Entry* e = entries_.data();
    for (std::size_t l = smallEnd_; l < largeEnd_; ++l) {
        const Entry& big = e[l];
        const Rect2D& area = poses[big.item].bounds;
        ForEachInRowsTouching(area, [&](std::uint32_t item) { f(big.item, item); });
        // The large are sorted by left edge: those after it that start before its right edge.
        for (std::size_t m = l + 1; m < largeEnd_ && StepOf(e[m].key) <= big.rightAt; ++m)
            if (area.Overlaps(poses[e[m].item].bounds)) f(big.item, e[m].item);
    }
}

template <bool kCrowded, class F> void UniformGrid::WalkRows(F& f) const {
    const Entry* e = entries_.data();
    const Rect2D* bounds = listBounds_.data();
    const std::uint64_t* keys = listKeys_.data();
    const std::size_t small = smallEnd_;
    std::size_t next = 0; // the first entry the next row's search can reach, for the current entry
    std::size_t near = 0; // entries whose first neighbour in either row is in range
    // The widest item of the row below the current entry's: only so far left of it can an item
    // of that row start and still touch it (one wide tank must not widen every bullet's search).
    std::uint32_t row = kOutRow, reach = reach_;
    for (std::size_t i = 0; i < small; ++i) {
        const Entry& a = e[i];
        if (RowOf(a.key) != row) {
            row = RowOf(a.key);
            reach = ReachOf(row + 1);
        }
        const std::uint32_t left = StepOf(a.key);
        // Its own row: those after it that start before its right edge. The next row: those
        // that start within reach left of it, up to its right edge. Both ends only grow along
        // the list, so the start is found by walking on, mostly by one step or none.
        const std::uint64_t ownEnd = Key(row, a.rightAt) | kItemMask;
        const std::uint64_t from = Key(row + 1, left > reach ? left - reach : 0);
        const std::uint64_t to = Key(row + 1, a.rightAt) | kItemMask;
        const Rect2D& b = bounds[i];
        if constexpr (kCrowded) {
            // Crowded, the start moves on by none, one or a few at random: the first four are
            // counted at once, and only a longer way takes the loop.
            const std::size_t steps = static_cast<std::size_t>(keys[next] < from) + (keys[next + 1] < from) +
                                      (keys[next + 2] < from) + (keys[next + 3] < from);
            next += steps;
            if (steps == 4) [[unlikely]] {
                while (keys[next] < from)
                    ++next;
            }
        } else {
            next += keys[next] < from;
            if (keys[next] < from) [[unlikely]] {
                do
                    ++next;
                while (keys[next] < from);
            }
        }
        const bool ownNear = keys[i + 1] <= ownEnd, nextNear = keys[next] <= to;
        near += ownNear | nextNear;
        if constexpr (kCrowded) {
            // Most entries meet nothing among the two first of either range, and neither range
            // goes further: all four are tested without a branch, the rest take the loops.
            const unsigned any = (ownNear & TouchBit(b, bounds[i + 1])) |
                                 ((keys[i + 2] <= ownEnd) & TouchBit(b, bounds[i + 2])) |
                                 (keys[i + 3] <= ownEnd) | (nextNear & TouchBit(b, bounds[next])) |
                                 ((keys[next + 1] <= to) & TouchBit(b, bounds[next + 1])) |
                                 (keys[next + 2] <= to);
            if (any == 0) [[likely]]
                continue;
        } else {
            // Spread out, most entries have no neighbour in range at all, and the branch is
            // foreseen.
            if (!(ownNear | nextNear)) continue;
        }
        for (std::size_t j = i + 1; keys[j] <= ownEnd; ++j)
            if (Touch(b, bounds[j])) f(a.item, e[j].item);
        for (std::size_t j = next; keys[j] <= to; ++j)
            if (Touch(b, bounds[j])) f(a.item, e[j].item);
    }
    // Crowded: over one in four entries has a neighbour in range, too many for the branch to be
    // foreseen.
    crowded_ = 4 * near > small;
}

template <class F> void UniformGrid::ForEachInRowsTouching(const Rect2D& rect, F&& f) const {
    const Entry* e = entries_.data();
    // An item in rows touching `rect` starts at most a row above it and within reach left of it.
    const std::uint32_t r0 = Row(rect.minZ), r1 = Row(rect.maxZ);
    const std::uint32_t left = Step(rect.minX), right = Step(rect.maxX);
    const std::uint32_t fromRow = r0 > 0 ? r0 - 1 : 0, fromStep = left > reach_ ? left - reach_ : 0;
    const std::size_t rows = r1 - fromRow + 1;
    // A search per row pays off while the rows are fewer than the list is long; with the row
    // table, a search looks at one row's items only, so it pays off almost always.
    if (rows * (rowStart_.empty() ? 16 : 1) > smallEnd_) {
        for (std::size_t i = 0; i < smallEnd_; ++i)
            if (Touch(listBounds_[i], rect)) f(e[i].item);
        return;
    }
    for (std::uint32_t r = fromRow; r <= r1; ++r) {
        std::size_t begin = 0, end = smallEnd_;
        if (!rowStart_.empty()) {
            if (r < firstRow_ || r - firstRow_ + 1 >= rowStart_.size()) continue;
            begin = rowStart_[r - firstRow_];
            end = rowStart_[r - firstRow_ + 1];
        }
        const std::uint64_t first = Key(r, fromStep), last = Key(r, right) | kItemMask;
        // A wall along an edge of the arena starts before every item of most rows, or after
        // them all: those rows are settled by their ends, without a search.
        if (begin == end || e[end - 1].key < first) continue;
        for (std::size_t i = e[begin].key >= first ? begin : LowerBound(first, begin, end);
             i < end && e[i].key <= last; ++i)
            if (Touch(listBounds_[i], rect)) f(e[i].item);
    }
}

template <class F>
void UniformGrid::ForEachOverlapping(const ColliderPose* poses, const Rect2D& rect, F&& f) const {
    ForEachInRowsTouching(rect, f);
    for (std::size_t l = smallEnd_; l < largeEnd_; ++l)
        if (poses[entries_[l].item].bounds.Overlaps(rect)) f(entries_[l].item);
}

} // namespace engine
