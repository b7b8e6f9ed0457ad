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
    order_.reserve(items);
    newOrder_.reserve(items);
    itemIds_.reserve(items);
    keys_.reserve(items);
    rightAt_.reserve(items);
    fresh_.reserve(items);
    entries_.reserve(items);
}

std::size_t UniformGrid::LowerBound(std::uint64_t at) const {
    const Entry* first = entries_.data();
    const Entry* it = std::lower_bound(first, first + smallEnd_, at,
                                       [](const Entry& e, std::uint64_t a) { return e.at < a; });
    return static_cast<std::size_t>(it - first);
}

void UniformGrid::Update(const ColliderPose* poses, const std::uint32_t* ids, std::size_t count) {
    POLY_ASSERT(count < (std::size_t{1} << kItemBits), "too many colliders for the grid");
    inverseCell_ = 1.f / cellSize_;
    inverseStep_ = kStepsPerCell / cellSize_;
    const std::size_t known = std::min(itemIds_.size(), count);
    itemIds_.resize(count);
    keys_.resize(count);
    rightAt_.resize(count);
    fresh_.resize(count);
    std::uint32_t reach = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Rect2D& b = poses[i].bounds;
        std::uint32_t row = kOutRow, left = 0, right = 0;
        if (Finite(b)) {
            row = Row(b.minZ);
            left = Step(b.minX);
            right = Step(b.maxX);
            // Taller or wider than a cell, or reaching past the next row by rounding: the walk
            // looks one row down and would miss some of its contacts.
            if (b.maxX - b.minX > cellSize_ || b.maxZ - b.minZ > cellSize_ || Row(b.maxZ) > row + 1) {
                row = kLargeRow;
                left = right = 0;
            } else if (right - left > reach) {
                reach = right - left;
            }
        }
        keys_[i] = static_cast<std::uint64_t>(row) << (kStepBits + kItemBits) |
                   static_cast<std::uint64_t>(left) << kItemBits;
        rightAt_[i] = right;
        fresh_[i] = i >= known || itemIds_[i] != ids[i];
        itemIds_[i] = ids[i];
    }
    reach_ = reach;

    // The items still held keep their places in the last order, under their new keys.
    constexpr std::uint64_t kItemMask = (std::uint64_t{1} << kItemBits) - 1;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const auto item = static_cast<std::size_t>(order_[k] & kItemMask);
        if (item >= count || fresh_[item]) continue;
        order_[kept++] = keys_[item] | item;
    }
    order_.resize(kept);
    newOrder_.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (fresh_[i]) newOrder_.push_back(keys_[i] | i);
    SortOrder(kept);

    entries_.resize(count);
    smallEnd_ = largeEnd_ = count;
    for (std::size_t k = 0; k < count; ++k) {
        const auto item = static_cast<std::uint32_t>(order_[k] & kItemMask);
        const auto row = static_cast<std::uint32_t>(order_[k] >> (kStepBits + kItemBits));
        const auto left = static_cast<std::uint32_t>(order_[k] >> kItemBits) & kLastStep;
        entries_[k] = {poses[item].bounds, At(row, left), rightAt_[item], item};
        if (row >= kLargeRow && smallEnd_ == count) smallEnd_ = k;
        if (row == kOutRow && largeEnd_ == count) largeEnd_ = k;
    }
    if (largeEnd_ < smallEnd_) smallEnd_ = largeEnd_;
}

void UniformGrid::SortOrder(std::size_t kept) {
    // Few items change cell in a step, and those move a short way: insertion sorts that in one
    // pass. Past a budget (a new cell size, a crowd teleported) a full sort is cheaper.
    std::uint64_t* o = order_.data();
    const std::size_t budget = 4 * kept + 64;
    std::size_t moves = 0;
    for (std::size_t i = 1; i < kept; ++i) {
        if (o[i] >= o[i - 1]) continue;
        const std::uint64_t v = o[i];
        std::size_t j = i;
        for (; j > 0 && o[j - 1] > v; --j)
            o[j] = o[j - 1];
        o[j] = v;
        moves += i - j;
        if (moves > budget) {
            std::sort(o, o + kept);
            break;
        }
    }
    if (newOrder_.empty()) return;
    // Items placed afresh land anywhere: sorted apart, then merged in from the back.
    std::sort(newOrder_.begin(), newOrder_.end());
    std::size_t a = kept, b = newOrder_.size(), out = kept + b;
    order_.resize(out);
    o = order_.data();
    while (b > 0) {
        if (a > 0 && o[a - 1] > newOrder_[b - 1])
            o[--out] = o[--a];
        else
            o[--out] = newOrder_[--b];
    }
}

} // namespace engine
