#pragma once
// Triangle lists of the procedural meshes, built once per kind and shared by every backend.
// Triangles wind so that cross(b - a, c - a) points out of the surface; flat kinds (quads,
// ring, disc) face up and have no underside.

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position; // local units, inside the kind's BoundsOf box
    Vector3 normal;   // unit length
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices; // three per triangle
};

/// The geometry of a mesh kind, built on first use and kept for the process.
const MeshGeometry& GeometryOf(MeshKind kind);
/// Builds the geometry of a mesh kind from scratch (GeometryOf caches this).
MeshGeometry BuildGeometry(MeshKind kind);
/// Whether a kind is a closed solid (flat kinds are open, single-sided surfaces).
bool IsSolid(MeshKind kind);

} // namespace engine
