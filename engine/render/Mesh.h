#pragma once
// The procedural meshes the renderer draws. Each is centred on its origin and fits a unit
// cube (-0.5 .. 0.5 on every axis) unless noted.

#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {

enum class MeshKind : std::uint8_t {
    Cube,
    Pyramid,       // square base at y = -0.5, apex at y = 0.5
    IcoSphere,     // faceted, one subdivision
    Sphere,        // smooth
    Cylinder,      // axis along y
    CylinderZ,     // axis along z, from z = 0 to z = 1 (cannon barrels grow forward)
    BoxZ,          // box from z = 0 to z = 1 (flat cannons grow forward)
    Octahedron,    // the gem
    TrianglePrism, // flat triangle drone, pointing +z
    SquarePrism,   // flat square drone
    Quad,          // flat on the x-z plane, facing up
    QuadLeft,      // as Quad but from x = 0 to x = 1, so an x scale fills a bar from the left
    Ring,          // flat ring on the x-z plane (outer radius 0.5, inner 0.4)
    Disc,          // flat disc on the x-z plane (radius 0.5)
    Count
};

std::string_view MeshKindName(MeshKind kind);
/// Parses a name as written in data files ("Cube", "IcoSphere", ...). Returns false if unknown.
bool ParseMeshKind(std::string_view name, MeshKind& out);

/// Local bounds of a mesh kind: centre and half extents.
struct MeshBounds {
    Vector3 center{0.f};
    Vector3 extents{0.5f};
};
MeshBounds BoundsOf(MeshKind kind);

} // namespace engine
