#include "engine/physics/UniformGrid.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Also false for coordinates so large (past 1e38) that their sum overflows; those are left
// out as well.
bool Finite(const Rect2D& r) {
    return std::isfinite(r.minX + r.minZ + r.maxX + r.maxZ);
}
} // namespace

void UniformGrid::Reserve(std::size_t items) {
    newEntries_.reserve(items);
    itemIds_.reserve(items);
    placed_.reserve(items);
    fresh_.reserve(items);
    rowStart_.reserve(4 * items + 65);
    entries_.reserve(items);
}

std::size_t UniformGrid::LowerBound(std::uint64_t key, std::size_t from, std::size_t to) const {
    // Without branches: rows are short, and a search's turns would be mispredicted half the time.
    const Entry* base = entries_.data() + from;
    std::size_t length = to - from;
    if (length == 0) return from;
    while (length > 1) {
        const std::size_t half = length / 2;
        base = base[half].key < key ? base + half : base;
        length -= half;
    }
    return static_cast<std::size_t>(base - entries_.data()) + (base->key < key ? 1 : 0);
}

void UniformGrid::Update(const ColliderPose* poses, const std::uint32_t* ids, std::size_t count) {
    POLY_ASSERT(count < (std::size_t{1} << kItemBits), "too many colliders for the grid");
    rowHeight_ = 0.5f * cellSize_;
    inverseRow_ = 1.f / rowHeight_;
    inverseStep_ = kStepsPerCell / cellSize_;
    const std::size_t known = std::min(itemIds_.size(), count);
    itemIds_.resize(count);
    placed_.resize(count);
    fresh_.resize(count);
    // The passes work on local copies of the scales and arrays: a store through the flags'
    // bytes may alias anything, and would make the compiler reload every member each item.
    const float inverseRow = inverseRow_, inverseStep = inverseStep_, rowHeight = rowHeight_;
    Entry* placed = placed_.data();
    std::uint8_t* fresh = fresh_.data();
    std::uint32_t* itemIds = itemIds_.data();
    std::uint32_t reach = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Rect2D& b = poses[i].bounds;
        std::uint32_t row = kOutRow, left = 0, right = 0;
        if (Finite(b)) {
            row = RowAt(b.minZ, inverseRow);
            left = StepAt(b.minX, inverseStep);
            right = StepAt(b.maxX, inverseStep);
            // Taller than a row, or reaching past the next row by rounding: the walk looks one
            // row down and would miss some of its contacts. Wider than a row: every item in the
            // row below would search back across its width.
            if (b.maxX - b.minX > rowHeight || b.maxZ - b.minZ > rowHeight ||
                RowAt(b.maxZ, inverseRow) > row + 1)
                row = kLargeRow;
            else if (right - left > reach)
                reach = right - left;
        }
        placed[i] = {Key(row, left) | i, right, static_cast<std::uint32_t>(i)};
        fresh[i] = i >= known || itemIds[i] != ids[i];
        itemIds[i] = ids[i];
    }
    reach_ = reach;

    // The items still held keep their places in the last order, under their new keys, as long
    // as that keeps the list sorted. One that is out of order goes aside with the items placed
    // afresh: a thing that moved on to the next row is set aside once, where an insertion would
    // shift every item it passed.
    Entry* e = entries_.data();
    const std::size_t held = entries_.size();
    std::size_t kept = 0;
    newEntries_.clear();
    // Every item may be set aside (a new cell size); room for that as the items grow, not later.
    if (newEntries_.capacity() < count) newEntries_.reserve(count);
    for (std::size_t k = 0; k < held; ++k) {
        const std::uint32_t item = e[k].item;
        if (item >= count || fresh[item]) continue;
        const Entry v = placed[item];
        if (kept == 0 || e[kept - 1].key < v.key) {
            e[kept++] = v;
        } else if (kept == 1 || e[kept - 2].key < v.key) {
            // Only the last one kept is above it: that one moved on.
            newEntries_.push_back(e[kept - 1]);
            e[kept - 1] = v;
        } else {
            newEntries_.push_back(v);
        }
    }
    entries_.resize(kept);
    for (std::size_t i = 0; i < count; ++i)
        if (fresh[i]) newEntries_.push_back(placed[i]);
    MergeSetAside(kept);

    const Entry* first = entries_.data();
    const Entry* last = first + entries_.size();
    smallEnd_ = static_cast<std::size_t>(
        std::partition_point(first, last, [](const Entry& e) { return RowOf(e.key) < kLargeRow; }) - first);
    largeEnd_ = static_cast<std::size_t>(
        std::partition_point(first, last, [](const Entry& e) { return RowOf(e.key) < kOutRow; }) - first);

    rowStart_.clear();
    if (smallEnd_ > 0) {
        firstRow_ = RowOf(first[0].key);
        const std::size_t rows = RowOf(first[smallEnd_ - 1].key) - firstRow_ + 1;
        // Bounded like the entries, so a lone far-off item cannot make the table huge.
        if (rows <= 4 * smallEnd_ + 64) {
            rowStart_.resize(rows + 1);
            std::size_t k = 0;
            for (std::size_t r = 0; r < rows; ++r) {
                while (k < smallEnd_ && RowOf(first[k].key) < firstRow_ + r)
                    ++k;
                rowStart_[r] = static_cast<std::uint32_t>(k);
            }
            rowStart_[rows] = static_cast<std::uint32_t>(smallEnd_);
        }
    }
}

void UniformGrid::MergeSetAside(std::size_t kept) {
    if (newEntries_.empty()) return;
    auto before = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    // Sorted apart, then merged in from the back.
    std::sort(newEntries_.begin(), newEntries_.end(), before);
    std::size_t a = kept, b = newEntries_.size(), out = kept + b;
    entries_.resize(out);
    Entry* e = entries_.data();
    const Entry* aside = newEntries_.data();
    // Which side each entry comes from is as good as random: chosen without a branch.
    while (a > 0 && b > 0) {
        const bool kept = e[a - 1].key > aside[b - 1].key;
        const Entry* from = kept ? &e[a - 1] : &aside[b - 1];
        e[--out] = *from;
        a -= kept;
        b -= !kept;
    }
    while (b > 0)
        e[--out] = aside[--b];
}

} // namespace engine
