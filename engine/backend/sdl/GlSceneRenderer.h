#pragma once
// Draws a frame's RenderBatches with OpenGL: one instanced call per run, passes in the order
// opaque, blob shadows, transparent (back to front), particles, overlays (no depth test).
// Internal to the SDL backend.

#include "engine/backend/sdl/GlProgram.h"
#include "engine/render/Mesh.h"

#include <array>
#include <string>

namespace engine {

struct LightSettings;
class RenderBatches;
struct MeshInstance;

class GlSceneRenderer {
public:
    GlSceneRenderer() = default;
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    /// Builds shaders and mesh buffers in the current context.
    bool Init(bool gles, std::string& error);
    /// Clears to the camera's background and draws every pass into a viewport of the batches'
    /// size. Returns the number of draw calls issued.
    int Draw(const RenderBatches& batches, const LightSettings& light);
    /// Clears to a colour when there is no camera.
    void ClearOnly(int width, int height);

private:
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    void BindInstances(MeshKind kind, GLuint buffer, std::size_t firstInstance);
    int DrawPass(const void* instances, std::size_t count, const void* runs, std::size_t runCount,
                 GLuint buffer, std::size_t& capacity);
    void Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    GlProgram mesh_, shadow_, particle_;
    std::array<MeshBuffers, static_cast<std::size_t>(MeshKind::Count)> meshes_{};
    // One stream buffer per pass, grown as needed and refilled every frame.
    GLuint opaqueBuffer_ = 0, transparentBuffer_ = 0, overlayBuffer_ = 0, shadowBuffer_ = 0,
           particleBuffer_ = 0;
    std::size_t opaqueCapacity_ = 0, transparentCapacity_ = 0, overlayCapacity_ = 0, shadowCapacity_ = 0,
                particleCapacity_ = 0;
    GLuint particleVao_ = 0, particleCorners_ = 0;
};

} // namespace engine
