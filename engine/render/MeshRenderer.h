#pragma once
// Draws a procedural mesh with the object's transform. Renderers take part in the visibility
// pass: when a live renderer's bounds enter or leave every camera's view, the components of its
// object get OnBecameVisible / OnBecameInvisible (a renderer that stops being live while
// visible reports invisible at the next pass).

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
    POLY_COMPONENT(MeshRenderer)
public:
    MeshKind mesh = MeshKind::Cube;
    Material material;
    bool castShadow = false; // a soft blob shadow on the floor under the object
    bool overlay = false;    // drawn after the scene without depth test (world-space bars)
    int sortingOrder = 0;    // among overlays, higher draws later (equal orders: grouped by mesh kind)

    bool isVisible() const { return visible_; }
    /// World-space axis-aligned bounds from the mesh bounds and the transform.
    void WorldBounds(Vector3& center, Vector3& extents) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    bool visible_ = false;
    int worldIndex_ = -1;
};

} // namespace engine
