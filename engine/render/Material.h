#pragma once
// Surface settings of one renderer. Each renderer owns its own material, so changing a colour
// (a hit flash, a bot's palette colour) affects that renderer only.

#include "engine/math/Math.h"

namespace engine {

struct Material {
    Color color = Color::white(); // base colour; alpha below 1 draws blended
    float emission = 0.f;         // 0 lit normally .. 1 fully self-lit (glowing effects)
    float shininess = 0.3f;       // specular highlight strength
    bool unlit = false;           // flat colour, no lighting (floor grid, bars)
    Vector2 textureOffset{0.f};   // scrolls procedural stripes where a mesh has them
    /// World units between grid lines drawn over the surface (a floor); 0 draws no grid.
    float gridSpacing = 0.f;
    /// World units between diagonal stripes over the surface (a wall band); 0 draws none.
    /// textureOffset.x moves them, in stripe periods.
    float stripeSpacing = 0.f;
    /// Colour of grid lines and stripes, blended over the base colour by its alpha.
    Color patternColor{0.f, 0.f, 0.f, 0.12f};
};

} // namespace engine
