#include "engine/physics/UniformGrid.h"

#include <cmath>

namespace engine {

namespace {
bool Finite(const Rect2D& r) {
    return std::isfinite(r.minX) && std::isfinite(r.minZ) && std::isfinite(r.maxX) && std::isfinite(r.maxZ);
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

void UniformGrid::Build(const ColliderPose* poses, std::size_t count) {
    kind_.resize(count);
    large_.clear();
    std::size_t small = 0;
    Rect2D ext{0, 0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        const Rect2D& b = poses[i].bounds;
        if (!Finite(b)) {
            kind_[i] = 0;
        } else if (b.maxX - b.minX > cellSize_ || b.maxZ - b.minZ > cellSize_) {
            kind_[i] = 2;
        } else {
            kind_[i] = 1;
            if (small++ == 0) {
                ext = b;
            } else {
                ext.minX = std::fmin(ext.minX, b.minX);
                ext.minZ = std::fmin(ext.minZ, b.minZ);
                ext.maxX = std::fmax(ext.maxX, b.maxX);
                ext.maxZ = std::fmax(ext.maxZ, b.maxZ);
            }
        }
    }
    extent_ = ext;
    nx_ = nz_ = 0;
    cellStart_.assign(1, 0);
    if (small > 0) {
        // Cells at most about four per item: a lone far-off item widens the cells instead of
        // filling memory with empty ones.
        const double w = static_cast<double>(ext.maxX) - static_cast<double>(ext.minX);
        const double h = static_cast<double>(ext.maxZ) - static_cast<double>(ext.minZ);
        const double cap = 4.0 * static_cast<double>(small) + 64.0;
        double cell = cellSize_;
        while ((std::floor(w / cell) + 1.0) * (std::floor(h / cell) + 1.0) > cap)
            cell *= 2.0;
        nx_ = static_cast<int>(std::floor(w / cell)) + 1;
        nz_ = static_cast<int>(std::floor(h / cell)) + 1;
        originX_ = ext.minX;
        originZ_ = ext.minZ;
        inverseCell_ = static_cast<float>(1.0 / cell);

        const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_);
        cellStart_.assign(cells + 1, 0);
        std::size_t total = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (kind_[i] != 1) continue;
            const Rect2D& b = poses[i].bounds;
            const int x0 = CellX(b.minX), x1 = CellX(b.maxX), z0 = CellZ(b.minZ), z1 = CellZ(b.maxZ);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    ++cellStart_[static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_) +
                                 static_cast<std::size_t>(x)];
            total += static_cast<std::size_t>((x1 - x0 + 1) * (z1 - z0 + 1));
        }
        // Inclusive prefix sums give each cell's end; filling walks every end down to its
        // cell's start, which is then also the previous cell's end.
        for (std::size_t c = 1; c < cells; ++c)
            cellStart_[c] += cellStart_[c - 1];
        cellStart_[cells] = static_cast<std::uint32_t>(total);
        entries_.resize(total);
        for (std::size_t i = 0; i < count; ++i) {
            if (kind_[i] != 1) continue;
            const Rect2D& b = poses[i].bounds;
            const int x0 = CellX(b.minX), x1 = CellX(b.maxX), z0 = CellZ(b.minZ), z1 = CellZ(b.maxZ);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    std::uint32_t& at =
                        cellStart_[static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_) +
                                   static_cast<std::size_t>(x)];
                    entries_[--at] = Entry{b, static_cast<std::uint32_t>(i), x0, z0};
                }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (kind_[i] != 2) continue;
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
