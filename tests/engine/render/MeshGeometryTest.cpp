// Every procedural mesh is drawable as the renderer assumes: indices in range, unit normals,
// vertices inside the kind's bounds, and triangles wound outwards (back-face culling would
// otherwise eat the faces a player sees). Solids are closed: every edge has a partner.
#include "engine/render/MeshGeometry.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace engine;

namespace {

// Runs three checks on the geometry of each mesh kind, taking the kinds as the integers from zero
// up to MeshKind::Count, so a kind added before Count is covered with no change here. The tests
// share no state: each fetches the mesh by its kind and reads the indices as triangles, three at a
// time. Only the closed-surface check leaves out the flat kinds.
class EveryMesh : public ::testing::TestWithParam<int> {
protected:
    MeshKind kind() const { return static_cast<MeshKind>(GetParam()); }
};

TEST_P(EveryMesh, IsWellFormedAndFitsItsBounds) {
    const MeshGeometry& g = GeometryOf(kind());
    ASSERT_FALSE(g.vertices.empty());
    ASSERT_FALSE(g.indices.empty());
    ASSERT_EQ(g.indices.size() % 3, 0u);
    for (std::uint16_t i : g.indices)
        ASSERT_LT(i, g.vertices.size());
    const MeshBounds b = BoundsOf(kind());
    for (const MeshVertex& v : g.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
        for (int a = 0; a < 3; ++a)
            EXPECT_LE(std::abs(v.position[a] - b.center[a]), b.extents[a] + 1e-4f) << MeshKindName(kind());
    }
}

TEST_P(EveryMesh, TrianglesWindOutwards) {
    const MeshGeometry& g = GeometryOf(kind());
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        const MeshVertex &a = g.vertices[g.indices[t]], &b = g.vertices[g.indices[t + 1]],
                         &c = g.vertices[g.indices[t + 2]];
        // The cross product takes its direction from the order of a, b and c, and its length is
        // twice the triangle's area, so one vector serves both the degenerate check and the
        // winding check.
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 1e-7f) << MeshKindName(kind()) << ": degenerate triangle " << t / 3;
        const Vector3 normals = a.normal + b.normal + c.normal;
        EXPECT_GT(glm::dot(face, normals), 0.f) << MeshKindName(kind()) << ": triangle " << t / 3;
    }
}

TEST_P(EveryMesh, SolidsAreClosed) {
    if (!IsSolid(kind())) GTEST_SKIP() << "flat kinds are open surfaces";
    const MeshGeometry& g = GeometryOf(kind());
    // Edges by position (hard edges duplicate vertices): each directed edge meets its reverse.
    auto key = [](const Vector3& p) {
        // Rounding to steps of 1/10000 gives copies of a corner one key despite tiny float
        // differences: 0.5 and 0.500001 both become 5000.
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(Vector3{}));
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < g.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const Vector3& p = g.vertices[g.indices[t + e]].position;
            const Vector3& q = g.vertices[g.indices[t + (e + 1) % 3]].position;
            ++edges[{key(p), key(q)}];
        }
    for (const auto& [edge, n] : edges) {
        // Triangles ABC and BAD store A to B once and B to A once. A missing neighbour leaves no
        // reverse edge, and a flipped one stores A to B twice, again with no reverse.
        auto reverse = edges.find({edge.second, edge.first});
        ASSERT_NE(reverse, edges.end()) << MeshKindName(kind()) << " has an open edge";
        EXPECT_EQ(reverse->second, n) << MeshKindName(kind());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryMesh, ::testing::Range(0, static_cast<int>(MeshKind::Count)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest needs these names unique and made only of letters,
                             // digits and underscores.
                             return std::string(MeshKindName(static_cast<MeshKind>(info.param)));
                         });

} // namespace
