#pragma once
// Draws a procedural mesh with the object's transform. Renderers take part in the visibility
// pass: when a live renderer's bounds enter or leave every camera's view, the components of its
// object get OnBecameVisible / OnBecameInvisible (a renderer that stops being live while
// visible reports invisible at the next pass).

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>

namespace engine {

class RenderWorld;

class MeshRenderer : public Component, public TransformWatcher {
    POLY_COMPONENT(MeshRenderer)
    friend class RenderWorld;
    // What the pass reads of a candidate comes first.
    RenderWorld* world_ = nullptr;       // the render world it is live in
    class RenderGroup* group_ = nullptr; // the grid entry it is held in while live
    std::uint32_t testedPass_ = 0;
    std::uint32_t boundsMoves_ = 0; // the group's moves_ that bounds_ were worked out at
    bool visible_ = false;
    bool boundsValid_ = false; // bounds_ hold WorldBounds() for boundsMesh_
    bool apart_ = false;       // held apart from its parent's group, until switched on again
    bool parked_ = false;      // switched off but kept in its group, for when it is back
    MeshKind boundsMesh_ = MeshKind::Cube;
    int worldIndex_ = -1; // in the render world's live list
    MeshRenderer* prevInGroup_ = nullptr;
    MeshRenderer* nextInGroup_ = nullptr;
    Vector3 boundsCenter_{0.f}, boundsExtents_{0.f};
    std::uint64_t order_ = 0; // registration sequence: events and drawing follow it

public:
    // It watches its own transform only while it is held with its parent's group, which
    // hears of everything else.
    MeshRenderer() : TransformWatcher(true) {}
    /// Copies the authored look; the copy starts unseen and unplaced.
    MeshRenderer(const MeshRenderer& other)
        : Component(other), TransformWatcher(other), mesh(other.mesh), material(other.material),
          castShadow(other.castShadow), overlay(other.overlay), sortingOrder(other.sortingOrder) {}

    MeshKind mesh = MeshKind::Cube;
    Material material;
    bool castShadow = false; // a soft blob shadow on the floor under the object
    bool overlay = false;    // drawn after the scene without depth test (world-space bars)
    int sortingOrder = 0;    // among overlays, higher draws later (equal orders: grouped by mesh kind)

    bool isVisible() const { return visible_; }
    /// World-space axis-aligned bounds from the mesh bounds and the transform, as they are now.
    void WorldBounds(Vector3& center, Vector3& extents) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void WorldPlacementMayHaveChanged() override;
    void WatchedTransformReparented() override;

private:
    /// Bounds for a world placement (position, rotation, scale) of the transform.
    void BoundsAt(const Vector3& p, const Quaternion& q, const Vector3& s, Vector3& center,
                  Vector3& extents) const;
};

} // namespace engine
