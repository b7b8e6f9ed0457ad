#pragma once
// What one frame draws, built on the CPU from a scene's RenderWorld and a camera: instance
// lists grouped into runs of one mesh kind per pass, blob shadows, particle billboards and
// world labels. Building needs no GPU, so it runs headless (tests, benchmarks); a backend uploads
// the lists and issues one instanced draw per run. Storage is reused, so a steady frame
// allocates nothing.

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class RenderWorld;
class TextMesh;

/// One mesh instance as the shaders read it (std140-free, tightly packed floats).
struct MeshInstance {
    glm::mat4 model{1.f}; // local to world
    Color color;          // base colour, alpha for blending
    Vector4 surface{0.f}; // emission, shininess, unlit (0/1), grid spacing
    Vector4 pattern{0.f}; // stripe spacing, texture offset x, texture offset y, unused
    Color patternColor{0.f, 0.f, 0.f, 0.f};
};

/// A run of instances of one mesh kind, drawn with one call.
struct DrawRun {
    MeshKind mesh = MeshKind::Cube;
    std::uint32_t first = 0; // index into the pass's instance list
    std::uint32_t count = 0;
};

struct ParticleInstance {
    Vector4 positionSize{0.f}; // world position, size in world units
    Color color;
};

struct LabelItem {
    const TextMesh* label = nullptr;
    Vector2 screen{0.f};     // pixels, origin bottom-left
    float pixelHeight = 0.f; // text height on screen
    float depth = 0.f;       // distance along the view axis, for back-to-front order
    float alpha = 1.f;       // multiplies the label's colour (faded under HUD panels)
};

struct CameraData {
    glm::mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
    Vector3 position{0.f};
    Vector3 right{1.f, 0.f, 0.f}, up{0.f, 1.f, 0.f}, forward{0.f, 0.f, 1.f};
    Color background;
    float fieldOfView = 60.f;  // vertical, degrees
    int width = 1, height = 1; // viewport pixels
};

/// One pass: its instances and the runs that draw them, in order.
struct RenderPass {
    std::vector<MeshInstance> instances;
    std::vector<DrawRun> runs;
    void Clear() {
        instances.clear();
        runs.clear();
    }
};

/// Pixel height of a label authored `screenSize` pixels tall on a 720-pixel short side.
float LabelPixelHeight(float screenSize, int width, int height);

class RenderBatches {
public:
    /// Rebuilds every list for `camera` from the renderers the last visibility pass found
    /// visible (overlays and particles included).
    void Build(const RenderWorld& world, const Camera& camera);
    /// Empties every list (no camera this frame).
    void Clear();

    CameraData camera;
    RenderPass opaque;                 // one run per mesh kind in use
    RenderPass transparent;            // back to front; a run per stretch of one kind
    RenderPass overlay;                // by sorting order, then kind; no depth test
    std::vector<MeshInstance> shadows; // blob shadows, drawn as one run of discs
    std::vector<ParticleInstance> particles;
    std::vector<LabelItem> labels; // back to front

    /// Instanced draw calls a backend issues for these lists.
    std::size_t DrawCalls() const;
    float shadowPlaneY = 0.f; // copied from the world's light settings

private:
    struct Sortable {
        float key;
        std::uint32_t index;
        std::uint8_t kind;
    };
    std::vector<Sortable> order_, transparentOrder_;
    std::vector<MeshInstance> scratch_, transparentBuffer_, sorted_;
    std::vector<std::uint8_t> kindScratch_;
    std::vector<std::uint32_t> kindCounts_;
};

} // namespace engine
