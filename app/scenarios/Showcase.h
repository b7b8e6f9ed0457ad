#pragma once
// A still life of everything the renderer draws: every mesh kind lit and shadowed on a grid
// floor inside wall bands, a tank with its name label and health bar, a bubble, sparks, and a
// panel of every widget kind. Screenshot tests check its colours, so keep its palette stable.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace app {

/// Colours the screenshot test looks for (8-bit sRGB as drawn, before lighting for meshes).
namespace ShowcasePalette {
inline constexpr unsigned char kFloor[3] = {214, 219, 224};   // unlit grid floor
inline constexpr unsigned char kPanel[3] = {34, 42, 58};      // the opaque UI panel
inline constexpr unsigned char kCube[3] = {255, 222, 89};     // shape yellow (lit)
inline constexpr unsigned char kBackground[3] = {150, 160, 176}; // outside the arena
} // namespace ShowcasePalette

void BuildShowcase(engine::Scene& scene);
void ReportShowcase(engine::Scene& scene, nlohmann::json& report);

} // namespace app
