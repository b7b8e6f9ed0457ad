#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMesh.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

void MeshRenderer::OnEnable() {
    scene().render().Add(*this);
}

void MeshRenderer::OnDisable() {
    scene().render().Remove(*this);
}

void MeshRenderer::WorldPlacementMayHaveChanged() {
    // Heard only when its own transform changed (its group hears of its parent's moves): only
    // noted here, and placed by the render world's pass. Parked, it still counts in its
    // group's reach (a parked group stays dirty, so nothing is placed then).
    if (!world_ || !group_) return;
    boundsValid_ = false;
    world_->Note(*group_);
}

void MeshRenderer::WatchedTransformReparented() {
    // No longer a part of the group's transform: held by where it is now.
    if (world_) world_->Regroup(*this);
}

void MeshRenderer::WorldBounds(Vector3& center, Vector3& extents) const {
    Vector3 p, s;
    Quaternion q;
    transform().GetWorld(p, q, s);
    BoundsAt(p, q, s, center, extents);
}

void MeshRenderer::BoundsAt(const Vector3& p, const Quaternion& q, const Vector3& s, Vector3& center,
                            Vector3& extents) const {
    MeshBounds b = BoundsOf(mesh);
    center = p + q * (s * b.center); // Transform::TransformPoint
    Vector3 scaled = glm::abs(s * b.extents);
    glm::mat3 r = glm::mat3_cast(q);
    extents = glm::abs(r[0]) * scaled.x + glm::abs(r[1]) * scaled.y + glm::abs(r[2]) * scaled.z;
}

void TextMesh::OnEnable() {
    scene().render().Add(*this);
}

void TextMesh::OnDisable() {
    scene().render().Remove(*this);
}

} // namespace engine
