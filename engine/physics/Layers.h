#pragma once
// Named physics layers (0 to 31) and masks of them. The scene builder names the layers; game
// code refers to masks set up as data.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t v) : value(v) {}
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    /// Mask of the named layers; unknown names are skipped.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

namespace Layers {
/// Gives layer `index` a name (index 0 is "Default").
void SetName(int index, std::string name);
/// Index of the named layer, or -1.
int NameToLayer(std::string_view name);
const std::string& LayerToName(int index);
} // namespace Layers

} // namespace engine
