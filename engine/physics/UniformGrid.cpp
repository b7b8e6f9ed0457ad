#include "engine/physics/UniformGrid.h"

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

// Clamped in float before converting, so far-off or non-finite coordinates stay defined.
int UniformGrid::CellX(float x) const {
    float v = (x - originX_) * inverseCell_;
    if (!(v >= 0.f)) return 0;
    if (v >= static_cast<float>(nx_ - 1)) return nx_ - 1;
    return static_cast<int>(v);
}

int UniformGrid::CellZ(float z) const {
    float v = (z - originZ_) * inverseCell_;
    if (!(v >= 0.f)) return 0;
    if (v >= static_cast<float>(nz_ - 1)) return nz_ - 1;
    return static_cast<int>(v);
}

void UniformGrid::Reserve(std::size_t items) {
    // Build caps the cells at four per item plus 64, and a cell-sized item covers at most four.
    cellStart_.reserve(4 * items + 65);
    entries_.reserve(4 * items);
    spans_.reserve(items);
    // Walls and grown tanks: a few dozen in any arena.
    large_.reserve(256);
}

void UniformGrid::Build(const ColliderPose* poses, std::size_t count) {
    constexpr int kOut = -1, kLarge = -2;
    spans_.resize(count);
    large_.clear();
    std::size_t small = 0, large = 0;
    Rect2D ext{0, 0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        const Rect2D& b = poses[i].bounds;
        Span& span = spans_[i];
        if (!Finite(b)) {
            span.x0 = kOut;
        } else if (b.maxX - b.minX > cellSize_ || b.maxZ - b.minZ > cellSize_) {
            span.x0 = kLarge;
            ++large;
        } else {
            span.x0 = 0;
            if (small++ == 0) {
                ext = b;
            } else {
                ext.minX = b.minX < ext.minX ? b.minX : ext.minX;
                ext.minZ = b.minZ < ext.minZ ? b.minZ : ext.minZ;
                ext.maxX = b.maxX > ext.maxX ? b.maxX : ext.maxX;
                ext.maxZ = b.maxZ > ext.maxZ ? b.maxZ : ext.maxZ;
            }
        }
    }
    extent_ = ext;
    nx_ = nz_ = 0;
    cellStart_.assign(1, 0);
    if (small > 0) {
        // At most about four cells per item: a lone far-off item widens the cells instead of
        // filling memory with empty ones.
        const double w = static_cast<double>(ext.maxX) - static_cast<double>(ext.minX);
        const double h = static_cast<double>(ext.maxZ) - static_cast<double>(ext.minZ);
        const double cap = 4.0 * static_cast<double>(small) + 64.0;
        double cell = cellSize_;
        // Cell coordinates are stored in 16 bits.
        while ((std::floor(w / cell) + 1.0) * (std::floor(h / cell) + 1.0) > cap ||
               std::floor(w / cell) >= 32767.0 || std::floor(h / cell) >= 32767.0)
            cell *= 2.0;
        nx_ = static_cast<int>(std::floor(w / cell)) + 1;
        nz_ = static_cast<int>(std::floor(h / cell)) + 1;
        originX_ = ext.minX;
        originZ_ = ext.minZ;
        inverseCell_ = static_cast<float>(1.0 / cell);

        // Counting sort: count entries per cell, prefix sums to each cell's end, then fill
        // each cell downwards so every end walks back to its cell's start.
        const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_);
        const auto stride = static_cast<std::size_t>(nx_);
        // assign() sizes a new buffer exactly; grown geometrically instead, a slowly spreading
        // crowd does not reallocate the grid on every step that widens it by a cell.
        if (cells + 1 > cellStart_.capacity())
            cellStart_.reserve(std::max(cells + 1, 2 * cellStart_.capacity()));
        cellStart_.assign(cells + 1, 0);
        std::size_t total = 0;
        for (std::size_t i = 0; i < count; ++i) {
            Span& span = spans_[i];
            if (span.x0 != 0) continue;
            const Rect2D& b = poses[i].bounds;
            span = {CellX(b.minX), CellZ(b.minZ), CellX(b.maxX), CellZ(b.maxZ)};
            for (int z = span.z0; z <= span.z1; ++z)
                for (int x = span.x0; x <= span.x1; ++x)
                    ++cellStart_[static_cast<std::size_t>(z) * stride + static_cast<std::size_t>(x)];
            total += static_cast<std::size_t>((span.x1 - span.x0 + 1) * (span.z1 - span.z0 + 1));
        }
        for (std::size_t c = 1; c < cells; ++c)
            cellStart_[c] += cellStart_[c - 1];
        cellStart_[cells] = static_cast<std::uint32_t>(total);
        entries_.resize(total);
        for (std::size_t i = 0; i < count; ++i) {
            const Span& span = spans_[i];
            if (span.x0 < 0) continue;
            const Entry e{poses[i].bounds, static_cast<std::uint32_t>(i), static_cast<std::int16_t>(span.x0),
                          static_cast<std::int16_t>(span.z0)};
            for (int z = span.z0; z <= span.z1; ++z)
                for (int x = span.x0; x <= span.x1; ++x)
                    entries_[--cellStart_[static_cast<std::size_t>(z) * stride +
                                          static_cast<std::size_t>(x)]] = e;
        }
    }
    for (std::size_t i = 0; i < count && large_.size() < large; ++i) {
        if (spans_[i].x0 != kLarge) continue;
        const Rect2D& b = poses[i].bounds;
        Large big{b, static_cast<std::uint32_t>(i), 0, 0, 0, 0, false};
        if (nx_ > 0 && b.Overlaps(extent_)) {
            big.inGrid = true;
            big.x0 = CellX(b.minX);
            big.x1 = CellX(b.maxX);
            big.z0 = CellZ(b.minZ);
            big.z1 = CellZ(b.maxZ);
        }
        large_.push_back(big);
    }
}

} // namespace engine
