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
inline constexpr unsigned char kFloor[3] = {214, 219, 224};      // unlit grid floor
inline constexpr unsigned char kPanel[3] = {34, 42, 58};         // the opaque UI panel
inline constexpr unsigned char kCube[3] = {255, 222, 89};        // shape yellow (lit)
inline constexpr unsigned char kBackground[3] = {150, 160, 176}; // the sky, behind everything
inline constexpr unsigned char kOuterFloor[3] = {184, 190, 200}; // unlit floor beyond the walls
inline constexpr unsigned char kButton[3] = {80, 190, 110};      // the PLAY button's plate
inline constexpr unsigned char kSlider[3] = {255, 196, 70};      // the slider's fill
inline constexpr unsigned char kHealth[3] = {133, 227, 125};     // health bar fill (unlit)
inline constexpr unsigned char kGold[3] = {255, 210, 74};        // gold rich-text run, "You" row
} // namespace ShowcasePalette

void BuildShowcase(engine::Scene& scene);
void ReportShowcase(engine::Scene& scene, nlohmann::json& report);

} // namespace app
