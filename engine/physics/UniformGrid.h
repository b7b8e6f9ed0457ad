#pragma once
// The broadphase of the physics world: a uniform grid over the bounds of everything placed in
// it, rebuilt from scratch each step (counting sort into flat arrays, so a warmed-up grid
// allocates nothing). An item larger than a cell goes on a short list of its own, tested
// against the cells it covers. A pair or a query hit is reported once, from the first cell
// the two rectangles share.

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

class UniformGrid {
public:
    /// Side of a cell in world units. A scene spread far wider than its item count warrants
    /// gets larger cells for that step, so memory stays proportional to the items.
    void SetCellSize(float size) { cellSize_ = size; }
    float cellSize() const { return cellSize_; }

    /// Rebuilds from the bounds of `count` poses; item i is poses[i]. Items whose bounds are
    /// not finite are left out.
    void Build(const ColliderPose* poses, std::size_t count);
    /// Makes room for `items` cell-sized items, so builds up to that many allocate nothing.
    void Reserve(std::size_t items);

    /// Calls f(a, b) once for every two items whose bounds overlap (touching included).
    template <class F> void ForEachOverlappingPair(F&& f) const;
    /// Calls f(i) once for every item whose bounds overlap `rect`.
    template <class F> void ForEachOverlapping(const Rect2D& rect, F&& f) const;

    int columns() const { return nx_; }
    int rows() const { return nz_; }
    std::size_t largeCount() const { return large_.size(); }

private:
    struct Entry {
        Rect2D bounds;
        std::uint32_t item;
        std::int16_t x0, z0; // first cell the item covers
    };
    /// Rect2D::Overlaps without short cuts.
    static bool Touch(const Rect2D& a, const Rect2D& b) {
        return (a.minX <= b.maxX) & (b.minX <= a.maxX) & (a.minZ <= b.maxZ) & (b.minZ <= a.maxZ);
    }
    struct Large {
        Rect2D bounds;
        std::uint32_t item;
        int x0, z0, x1, z1; // cells covered, clamped to the grid
        bool inGrid;        // whether the bounds reach the grid at all
    };
    int CellX(float x) const;
    int CellZ(float z) const;

    float cellSize_ = 8.f;
    float originX_ = 0, originZ_ = 0, inverseCell_ = 1.f / 8.f;
    int nx_ = 0, nz_ = 0;
    Rect2D extent_;                        // union of the bounds of the items in cells
    std::vector<std::uint32_t> cellStart_; // entries of cell c are [cellStart_[c], cellStart_[c + 1])
    std::vector<Entry> entries_;
    std::vector<Large> large_;
    struct Span {
        int x0, z0, x1, z1; // cells an item covers; x0 < 0 for an item not in cells
    };
    std::vector<Span> spans_; // per item
};

template <class F> void UniformGrid::ForEachOverlappingPair(F&& f) const {
    for (int z = 0; z < nz_; ++z) {
        for (int x = 0; x < nx_; ++x) {
            const std::size_t c =
                static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(x);
            const std::uint32_t end = cellStart_[c + 1];
            for (std::uint32_t i = cellStart_[c]; i + 1 < end; ++i) {
                const Entry& a = entries_[i];
                for (std::uint32_t j = i + 1; j < end; ++j) {
                    const Entry& b = entries_[j];
                    // Both cover this cell; the pair belongs to the first cell they share. One
                    // combined test (no short cuts) keeps the branch predictable.
                    const bool home = ((a.x0 > b.x0 ? a.x0 : b.x0) == x) & ((a.z0 > b.z0 ? a.z0 : b.z0) == z);
                    if (home & Touch(a.bounds, b.bounds)) f(a.item, b.item);
                }
            }
        }
    }
    for (std::size_t l = 0; l < large_.size(); ++l) {
        const Large& big = large_[l];
        if (big.inGrid) {
            for (int z = big.z0; z <= big.z1; ++z) {
                for (int x = big.x0; x <= big.x1; ++x) {
                    const std::size_t c = static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_) +
                                          static_cast<std::size_t>(x);
                    for (std::uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
                        const Entry& e = entries_[i];
                        const bool home =
                            ((e.x0 > big.x0 ? e.x0 : big.x0) == x) & ((e.z0 > big.z0 ? e.z0 : big.z0) == z);
                        if (home & Touch(e.bounds, big.bounds)) f(big.item, e.item);
                    }
                }
            }
        }
        for (std::size_t m = l + 1; m < large_.size(); ++m)
            if (big.bounds.Overlaps(large_[m].bounds)) f(big.item, large_[m].item);
    }
}

template <class F> void UniformGrid::ForEachOverlapping(const Rect2D& rect, F&& f) const {
    if (nx_ > 0 && rect.Overlaps(extent_)) {
        const int qx0 = CellX(rect.minX), qz0 = CellZ(rect.minZ);
        const int qx1 = CellX(rect.maxX), qz1 = CellZ(rect.maxZ);
        for (int z = qz0; z <= qz1; ++z) {
            for (int x = qx0; x <= qx1; ++x) {
                const std::size_t c =
                    static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(x);
                for (std::uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
                    const Entry& e = entries_[i];
                    const bool home = ((e.x0 > qx0 ? e.x0 : qx0) == x) & ((e.z0 > qz0 ? e.z0 : qz0) == z);
                    if (home & Touch(e.bounds, rect)) f(e.item);
                }
            }
        }
    }
    for (const Large& big : large_)
        if (big.bounds.Overlaps(rect)) f(big.item);
}

} // namespace engine
