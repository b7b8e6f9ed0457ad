/*
 * Converts mesh kinds to their data-file names and back through one table, and gives each kind's
 * local bounds from fixed cases.
 */
#include "engine/render/Mesh.h"

#include <array>

namespace engine {

namespace {
// Indexed by enum value, so the names must keep MeshKind's order. The size comes from Count: a
// kind added without a name leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(MeshKind::Count)> kNames = {
    "Cube",       "Pyramid",       "IcoSphere",   "Sphere", "Cylinder", "CylinderZ", "BoxZ",
    "Octahedron", "TrianglePrism", "SquarePrism", "Quad",   "QuadLeft", "Ring",      "Disc"};
} // namespace

std::string_view MeshKindName(MeshKind kind) {
    return kNames[static_cast<std::size_t>(kind)];
}

bool ParseMeshKind(std::string_view name, MeshKind& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<MeshKind>(i);
            return true;
        }
    return false;
}

MeshBounds BoundsOf(MeshKind kind) {
    switch (kind) {
    case MeshKind::CylinderZ:
    case MeshKind::BoxZ:
        return {{0.f, 0.f, 0.5f}, {0.5f, 0.5f, 0.5f}};
    case MeshKind::Quad:
    case MeshKind::Ring:
    case MeshKind::Disc:
        // Flat kinds keep a half height of 0.01, so their box is never without thickness.
        return {{0.f, 0.f, 0.f}, {0.5f, 0.01f, 0.5f}};
    case MeshKind::QuadLeft:
        return {{0.5f, 0.f, 0.f}, {0.5f, 0.01f, 0.5f}};
    case MeshKind::TrianglePrism:
    case MeshKind::SquarePrism:
        return {{0.f, 0.f, 0.f}, {0.5f, 0.15f, 0.5f}};
    default:
        return {{0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}};
    }
}

} // namespace engine
