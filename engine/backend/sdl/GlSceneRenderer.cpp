/*
 * Draws a frame's batches with instanced GL calls and returns how many it made. Init must succeed
 * first: it builds the programs, a vertex array per mesh kind and one for particles. Draw then
 * uploads each batch into its own stream buffer. Opaque meshes write depth; shadows, transparent
 * meshes and particles blend against it without writing; the overlay ignores it. State carries
 * over between passes, so moving one means checking what it inherits. A GL context must be current
 * throughout, the destructor included.
 */
#include "engine/backend/sdl/GlSceneRenderer.h"

#include "engine/backend/sdl/SceneShaders.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/RenderBatches.h"
#include "engine/render/RenderWorld.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine {

namespace {

constexpr GLsizei kInstanceStride = sizeof(MeshInstance);
// 32 floats are 128 bytes: a 16-float matrix and four vec4 fields, matching attributes 2 to 9 in
// BindInstances.
static_assert(sizeof(MeshInstance) == 32 * sizeof(float), "instance layout is read by the shaders");
static_assert(sizeof(ParticleInstance) == 8 * sizeof(float), "particle layout is read by the shaders");

// The glUniform calls act on the program in use, so p.Use() must come first. The values stay with
// the program, so one call per frame also serves the later mesh passes.
void SetLight(const GlProgram& p, const LightSettings& light, const CameraData& cam) {
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(cam.viewProjection));
    glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(light.direction));
    glUniform3f(p.Uniform("uLightColor"), light.lightColor.r, light.lightColor.g, light.lightColor.b);
    glUniform3f(p.Uniform("uSkyAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(p.Uniform("uGroundAmbient"), light.groundAmbient.r, light.groundAmbient.g,
                light.groundAmbient.b);
    glUniform1f(p.Uniform("uRim"), light.rim);
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(cam.position));
}

} // namespace

GlSceneRenderer::~GlSceneRenderer() {
    for (MeshBuffers& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
    GLuint buffers[] = {opaqueBuffer_, transparentBuffer_, overlayBuffer_,
                        shadowBuffer_, particleBuffer_,    particleCorners_};
    glDeleteBuffers(6, buffers);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

bool GlSceneRenderer::Init(bool gles, std::string& error) {
    if (!mesh_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles, error)) return false;
    // Shadows share the mesh vertex stage, so they can go through DrawPass as instances of a mesh.
    if (!shadow_.Build("shadow", shaders::kMeshVertex, shaders::kShadowFragment, gles, error)) return false;
    if (!particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles, error))
        return false;

    GLuint buffers[5];
    glGenBuffers(5, buffers);
    opaqueBuffer_ = buffers[0];
    transparentBuffer_ = buffers[1];
    overlayBuffer_ = buffers[2];
    shadowBuffer_ = buffers[3];
    particleBuffer_ = buffers[4];

    for (std::size_t k = 0; k < meshes_.size(); ++k) {
        const MeshGeometry& g = GeometryOf(static_cast<MeshKind>(k));
        MeshBuffers& m = meshes_[k];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)),
                     g.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // The index buffer binding is stored in the vertex array, so binding that array later is
        // enough to draw with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint16_t)), g.indices.data(),
                     GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(g.indices.size());
        // Attributes 2 to 9 advance once per instance. Their pointers are left to BindInstances,
        // since the buffer and offset depend on the run.
        for (GLuint a = 2; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleCorners_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // glVertexAttribPointer records the buffer bound at that moment, so the corners are described
    // before this bind and the instance fields after it. Upload reallocates storage under the same
    // buffer name, which keeps these pointers valid.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glEnableVertexAttribArray(1);
    glVertexAttribDivisor(1, 1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

// Replaces the whole content of the buffer and leaves it bound. The capacity is the number of
// bytes allocated and never shrinks.
void GlSceneRenderer::Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // Doubling limits how often a growing batch needs a larger size: from 1000 bytes, a need
        // of 1200 gives 2000, while 3000 gives exactly 3000.
        capacity = std::max<std::size_t>(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Reaches firstInstance by shifting the attribute offsets, because GL 3.3 core and GLES 3.0 have
// no base-instance draw. A run starting at 10 begins at byte 1280.
void GlSceneRenderer::BindInstances(MeshKind kind, GLuint buffer, std::size_t firstInstance) {
    glBindVertexArray(meshes_[static_cast<std::size_t>(kind)].vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              at(offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(MeshInstance, surface)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(MeshInstance, pattern)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(offsetof(MeshInstance, patternColor)));
}

// Uploads all instances once, then issues one draw per run, so the result is the run count. The
// caller must already have chosen the program and set its uniforms, blending and depth state.
int GlSceneRenderer::DrawPass(const void* instances, std::size_t count, const void* runsPtr,
                              std::size_t runCount, GLuint buffer, std::size_t& capacity) {
    if (count == 0) return 0;
    Upload(buffer, capacity, instances, count * sizeof(MeshInstance));
    const auto* runs = static_cast<const DrawRun*>(runsPtr);
    for (std::size_t i = 0; i < runCount; ++i) {
        const DrawRun& r = runs[i];
        BindInstances(r.mesh, buffer, r.first);
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[static_cast<std::size_t>(r.mesh)].indexCount,
                                GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(r.count));
    }
    return static_cast<int>(runCount);
}

// The depth clear takes effect only while depth writes are on, which is how Draw leaves them.
void GlSceneRenderer::ClearOnly(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.12f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int GlSceneRenderer::Draw(const RenderBatches& b, const LightSettings& light) {
    const CameraData& cam = b.camera;
    glViewport(0, 0, cam.width, cam.height);
    glClearColor(cam.background.r, cam.background.g, cam.background.b, 1.f);
    // glClear respects the depth mask, so with writes off the last frame's depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind so that cross(b - a, c - a) points outwards; in this left-handed world that
    // reads clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    int calls = 0;

    mesh_.Use();
    SetLight(mesh_, light, cam);
    calls += DrawPass(b.opaque.instances.data(), b.opaque.instances.size(), b.opaque.runs.data(),
                      b.opaque.runs.size(), opaqueBuffer_, opaqueCapacity_);

    glEnable(GL_BLEND);
    // Alpha uses a source factor of 1 so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against the opaque depth but write none, so one cannot cut out
    // another drawn after it.
    glDepthMask(GL_FALSE);
    if (!b.shadows.empty()) {
        shadow_.Use();
        glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(cam.viewProjection));
        DrawRun run{MeshKind::Disc, 0, static_cast<std::uint32_t>(b.shadows.size())};
        calls += DrawPass(b.shadows.data(), b.shadows.size(), &run, 1, shadowBuffer_, shadowCapacity_);
    }

    if (!b.transparent.instances.empty()) {
        // The light and camera uniforms from the opaque pass are still stored in mesh_; only the
        // program in use may have changed.
        mesh_.Use();
        calls += DrawPass(b.transparent.instances.data(), b.transparent.instances.size(),
                          b.transparent.runs.data(), b.transparent.runs.size(), transparentBuffer_,
                          transparentCapacity_);
    }

    if (!b.particles.empty()) {
        particle_.Use();
        glUniformMatrix4fv(particle_.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(cam.viewProjection));
        glUniform3fv(particle_.Uniform("uCameraRight"), 1, glm::value_ptr(cam.right));
        glUniform3fv(particle_.Uniform("uCameraUp"), 1, glm::value_ptr(cam.up));
        // With culling off the winding of the quads does not matter; it is switched back on for
        // the overlay meshes.
        glDisable(GL_CULL_FACE);
        Upload(particleBuffer_, particleCapacity_, b.particles.data(),
               b.particles.size() * sizeof(ParticleInstance));
        glBindVertexArray(particleVao_);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(b.particles.size()));
        glEnable(GL_CULL_FACE);
        ++calls;
    }

    if (!b.overlay.instances.empty()) {
        // Without a depth test the overlay covers the scene whatever its distance, and later runs
        // draw over earlier ones.
        glDisable(GL_DEPTH_TEST);
        mesh_.Use();
        calls += DrawPass(b.overlay.instances.data(), b.overlay.instances.size(), b.overlay.runs.data(),
                          b.overlay.runs.size(), overlayBuffer_, overlayCapacity_);
    }

    // Unbinding keeps later index buffer binds from altering a mesh's vertex array. Blending stays
    // enabled on return, and the last program stays in use.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return calls;
}

} // namespace engine
