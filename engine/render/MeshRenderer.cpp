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

void MeshRenderer::WorldBounds(Vector3& center, Vector3& extents) const {
    MeshBounds b = BoundsOf(mesh);
    const Transform& t = transform();
    center = t.TransformPoint(b.center);
    Vector3 scaled = glm::abs(t.lossyScale() * b.extents);
    glm::mat3 r = glm::mat3_cast(t.rotation());
    extents = glm::abs(r[0]) * scaled.x + glm::abs(r[1]) * scaled.y + glm::abs(r[2]) * scaled.z;
}

void TextMesh::OnEnable() {
    scene().render().Add(*this);
}

void TextMesh::OnDisable() {
    scene().render().Remove(*this);
}

} // namespace engine
