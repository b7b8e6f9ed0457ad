#include "engine/physics/UniformGrid.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace engine {

namespace {
// Also false for coordinates so large (past 1e38) that their sum overflows; those are left
// out as well.
bool Finite(const Rect2D& r) {
    return std::isfinite(r.minX + r.minZ + r.maxX + r.maxZ);
}
} // namespace

void UniformGrid::Reserve(std::size_t items) {
    newEntries_.reserve(items + 1);
    itemIds_.reserve(items);
    placed_.reserve(items);
    fresh_.reserve(items);
    rowStart_.reserve(4 * items + 65);
    rowReach_.reserve(4 * items + 65);
    listBounds_.reserve(items + kListPadding);
    listKeys_.reserve(items + kListPadding);
    entries_.reserve(items + 1);
    merged_.reserve(items + 1);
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
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four items at a time, with the same operations as the scalar form below (so the same keys):
    // each row and step is clamped and cut off as RowAt and StepAt do it.
    {
        const __m128 zero = _mm_setzero_ps();
        const __m128 rowScale = _mm_set1_ps(inverseRow), stepScale = _mm_set1_ps(inverseStep);
        const __m128 rowBias = _mm_set1_ps(32768.f),
                     stepBias = _mm_set1_ps(static_cast<float>(1u << (kStepBits - 1)));
        const __m128 lastRow = _mm_set1_ps(static_cast<float>(kLastRow));
        const __m128 lastStep = _mm_set1_ps(static_cast<float>(kLastStep));
        const __m128 height = _mm_set1_ps(rowHeight);
        const __m128i one = _mm_set1_epi32(1);
        __m128i widest = _mm_setzero_si128();
        alignas(16) std::uint32_t rows[4], lefts[4], rights[4];
        for (; i + 4 <= count; i += 4) {
            __m128 minX = _mm_loadu_ps(&poses[i].bounds.minX);
            __m128 minZ = _mm_loadu_ps(&poses[i + 1].bounds.minX);
            __m128 maxX = _mm_loadu_ps(&poses[i + 2].bounds.minX);
            __m128 maxZ = _mm_loadu_ps(&poses[i + 3].bounds.minX);
            _MM_TRANSPOSE4_PS(minX, minZ, maxX, maxZ);
            const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(minX, minZ), maxX), maxZ);
            const __m128i finite = _mm_castps_si128(_mm_cmpeq_ps(_mm_sub_ps(sum, sum), zero));
            // max(v, 0) gives 0 for a value below zero or not a number, as !(v >= 0) does.
            const auto rowOf = [&](__m128 z) {
                const __m128 r = _mm_add_ps(_mm_mul_ps(z, rowScale), rowBias);
                return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(r, zero), lastRow));
            };
            const auto stepOf = [&](__m128 x) {
                const __m128 v = _mm_add_ps(_mm_mul_ps(x, stepScale), stepBias);
                return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, zero), lastStep));
            };
            const __m128i row = rowOf(minZ), left = stepOf(minX), right = stepOf(maxX);
            const __m128i large =
                _mm_or_si128(_mm_castps_si128(_mm_or_ps(_mm_cmpgt_ps(_mm_sub_ps(maxX, minX), height),
                                                        _mm_cmpgt_ps(_mm_sub_ps(maxZ, minZ), height))),
                             _mm_cmpgt_epi32(rowOf(maxZ), _mm_add_epi32(row, one)));
            const __m128i small = _mm_andnot_si128(large, finite);
            const __m128i rowKept =
                _mm_or_si128(_mm_and_si128(large, _mm_set1_epi32(kLargeRow)), _mm_andnot_si128(large, row));
            _mm_store_si128(reinterpret_cast<__m128i*>(rows),
                            _mm_or_si128(_mm_and_si128(finite, rowKept),
                                         _mm_andnot_si128(finite, _mm_set1_epi32(kOutRow))));
            _mm_store_si128(reinterpret_cast<__m128i*>(lefts), _mm_and_si128(finite, left));
            _mm_store_si128(reinterpret_cast<__m128i*>(rights), _mm_and_si128(finite, right));
            const __m128i width = _mm_and_si128(small, _mm_sub_epi32(right, left));
            const __m128i wider = _mm_cmpgt_epi32(width, widest);
            widest = _mm_or_si128(_mm_and_si128(wider, width), _mm_andnot_si128(wider, widest));
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t item = i + k;
                placed[item] = {Key(rows[k], lefts[k]) | item, rights[k], static_cast<std::uint32_t>(item)};
                fresh[item] = item >= known || itemIds[item] != ids[item];
                itemIds[item] = ids[item];
            }
        }
        alignas(16) std::uint32_t widths[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(widths), widest);
        for (std::uint32_t w : widths)
            reach = w > reach ? w : reach;
    }
#endif
    for (; i < count; ++i) {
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
    // Every item may be set aside (a new cell size), and a busy merge adds an end marker; room for
    // that as the items grow, not later.
    if (newEntries_.capacity() < count + 1) newEntries_.reserve(count + 1);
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
    const std::size_t moved = newEntries_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (fresh[i]) newEntries_.push_back(placed[i]);
    MergeSetAside(kept, newEntries_.size() - moved);

    const Entry* first = entries_.data();
    const Entry* last = first + entries_.size();
    smallEnd_ = static_cast<std::size_t>(
        std::partition_point(first, last, [](const Entry& e) { return RowOf(e.key) < kLargeRow; }) - first);
    largeEnd_ = static_cast<std::size_t>(
        std::partition_point(first, last, [](const Entry& e) { return RowOf(e.key) < kOutRow; }) - first);

    rowStart_.clear();
    rowReach_.clear();
    listBounds_.resize(smallEnd_ + kListPadding);
    listKeys_.resize(smallEnd_ + kListPadding);
    Rect2D* bounds = listBounds_.data();
    std::uint64_t* keys = listKeys_.data();
    bool copied = false;
    if (smallEnd_ > 0) {
        firstRow_ = RowOf(first[0].key);
        const std::size_t rows = RowOf(first[smallEnd_ - 1].key) - firstRow_ + 1;
        // Bounded like the entries, so a lone far-off item cannot make the table huge.
        if (rows <= 4 * smallEnd_ + 64) {
            rowStart_.resize(rows + 1);
            rowReach_.resize(rows);
            std::uint32_t* start = rowStart_.data();
            std::uint32_t* reach = rowReach_.data();
            std::size_t k = 0;
            for (std::size_t r = 0; r < rows; ++r) {
                start[r] = static_cast<std::uint32_t>(k);
                const std::uint32_t row = firstRow_ + static_cast<std::uint32_t>(r);
                std::uint32_t widest = 0;
                for (; k < smallEnd_ && RowOf(first[k].key) == row; ++k) {
                    bounds[k] = poses[first[k].item].bounds;
                    keys[k] = first[k].key;
                    const std::uint32_t width = first[k].rightAt - StepOf(first[k].key);
                    widest = width > widest ? width : widest;
                }
                reach[r] = widest;
            }
            start[rows] = static_cast<std::uint32_t>(smallEnd_);
            copied = true;
        }
    }
    if (!copied)
        for (std::size_t k = 0; k < smallEnd_; ++k) {
            bounds[k] = poses[first[k].item].bounds;
            keys[k] = first[k].key;
        }
    for (std::size_t k = smallEnd_; k < smallEnd_ + kListPadding; ++k) {
        bounds[k] = Rect2D{};
        keys[k] = ~std::uint64_t{0};
    }
}

void UniformGrid::MergeSetAside(std::size_t kept, std::size_t placedAfresh) {
    if (newEntries_.empty()) return;
    // Two runs are sorted apart, then merged in with the list together. Those set aside for
    // moving come in their last order and have mostly moved a little, so an insertion sort
    // settles them almost in one pass, where a general sort would guess wrong at every other
    // comparison; an order upset throughout (a new cell size, a crowd teleported) makes it give
    // up past a budget for the general sort. Those placed afresh come in no useful order and
    // get the general sort, so that a few of them falling anywhere never spend that budget.
    const auto byKey = [](const Entry& x, const Entry& y) { return x.key < y.key; };
    // Set aside at most one in this many of the list: merged in by blocks.
    constexpr std::size_t kFewAmongMany = 32;
    Entry* aside = newEntries_.data();
    const std::size_t n = newEntries_.size(), moved = n - placedAfresh;
    std::size_t budget = 8 * moved + 256; // entries moved
    std::size_t k = 1;
    for (; k < moved && budget > 0; ++k) {
        const Entry v = aside[k];
        std::size_t j = k;
        for (; j > 0 && aside[j - 1].key > v.key; --j)
            aside[j] = aside[j - 1];
        aside[j] = v;
        budget -= std::min(budget, k - j);
    }
    if (k < moved) std::sort(aside, aside + moved, byKey);
    Entry* fresh = aside + moved;
    std::sort(fresh, fresh + placedAfresh, byKey);

    const std::size_t total = kept + n;
    if (n * kFewAmongMany <= kept) {
        // Few among many (a calm scene): the list's entries above each one set aside move up as
        // a block, found by a search, rather than one by one all the way down to the lowest.
        std::size_t a = kept, b = moved, c = placedAfresh, out = total;
        entries_.resize(out);
        Entry* e = entries_.data();
        while (b + c > 0) {
            const bool fromFresh = c > 0 && (b == 0 || fresh[c - 1].key > aside[b - 1].key);
            const Entry top = fromFresh ? fresh[c - 1] : aside[b - 1];
            const std::size_t at = static_cast<std::size_t>(std::upper_bound(e, e + a, top, byKey) - e);
            std::copy_backward(e + at, e + a, e + out);
            out -= a - at;
            a = at;
            e[--out] = top;
            b -= !fromFresh;
            c -= fromFresh;
        }
        return;
    }
    // Many set aside (bullets in flight): every entry moves, and each choice waits on the one
    // before. Merged into the spare list from both ends at once, the lowest half from the front
    // and the highest from the back, there are two such chains that do not wait on each other.
    // The keys are unique, so the halves meet without overlap. The few fresh ones first join
    // those moved, by blocks, so that each chain chooses between two runs only.
    merged_.resize(total);
    Entry* to = merged_.data();
    Entry* side = aside;
    {
        std::copy(fresh, fresh + placedAfresh, to);
        std::size_t m = moved, out = n;
        for (std::size_t c = placedAfresh; c > 0; --c) {
            const Entry top = to[c - 1];
            const std::size_t at =
                static_cast<std::size_t>(std::upper_bound(side, side + m, top, byKey) - side);
            std::copy_backward(side + at, side + m, side + out);
            out -= m - at;
            m = at;
            side[--out] = top;
        }
    }
    // Each run ends in a key past every real one (~0 cannot be one: the rows left out start at
    // step 0), so the front reads without bounds; the back reads at an index clamped into the
    // run, its keys shifted up by one so that 0 stands for nothing left. Every load is made
    // before the choice, which then needs no guess.
    constexpr std::uint64_t kNone = ~std::uint64_t{0};
    entries_.push_back({kNone, 0, 0});
    newEntries_.push_back({kNone, 0, 0});
    const Entry* const list = entries_.data();
    side = newEntries_.data();
    std::size_t fa = 0, fb = 0, ba = kept, bb = n, hi = total;
    const auto frontStep = [&](std::size_t lo) {
        const Entry* const pa = list + fa;
        const Entry* const pb = side + fb;
        const bool fromList = pa->key < pb->key;
        to[lo] = *(fromList ? pa : pb);
        fa += fromList;
        fb += !fromList;
    };
    const auto backStep = [&] {
        const Entry* const pa = list + (ba > 0 ? ba - 1 : 0);
        const Entry* const pb = side + (bb > 0 ? bb - 1 : 0);
        const std::uint64_t la = pa->key + 1, lb = pb->key + 1;
        const bool fromList = (ba > 0 ? la : 0) > (bb > 0 ? lb : 0);
        to[--hi] = *(fromList ? pa : pb);
        ba -= fromList;
        bb -= !fromList;
    };
    const std::size_t half = total / 2;
    for (std::size_t lo = 0; lo < half; ++lo) {
        frontStep(lo);
        backStep();
    }
    if (hi > half) backStep();
    entries_.swap(merged_);
}

} // namespace engine
