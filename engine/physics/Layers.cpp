/*
 * Keeps one table of 32 layer names for the whole program and searches it to turn names into
 * indices and mask bits.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {

namespace {
// Built on first use, so static initialisers elsewhere may call in safely.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (std::string_view n : names) {
        int i = Layers::NameToLayer(n);
        // Index 3 adds 8; the -1 of an unknown name must not reach the shift.
        if (i >= 0) m.value |= 1u << i;
    }
    return m;
}

namespace Layers {
void SetName(int index, std::string name) {
    if (index >= 0 && index < 32) Names()[static_cast<std::size_t>(index)] = std::move(name);
}
int NameToLayer(std::string_view name) {
    // Unnamed slots never match, so an empty name gives -1; among duplicates the lowest index
    // wins.
    for (int i = 0; i < 32; ++i)
        if (!Names()[static_cast<std::size_t>(i)].empty() && Names()[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}
const std::string& LayerToName(int index) {
    // Static, since a reference to it is returned.
    static const std::string empty;
    return index >= 0 && index < 32 ? Names()[static_cast<std::size_t>(index)] : empty;
}
} // namespace Layers

} // namespace engine
