#pragma once
// The render-side lists of one scene: cameras, renderers and world labels, the visibility pass
// and the lighting settings. It is pure data and math, so it works headless; backends draw
// from it.

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class Scene;
class TextMesh;

struct LightSettings {
    // Towards which light travels: from the viewer's upper left, so the faces a top-down camera
    // sees are lit and shadows fall up and to the right.
    Vector3 direction = Vec::Normalized(Vector3(0.35f, -1.f, 0.45f));
    Color lightColor{1.f, 0.98f, 0.94f, 1.f};
    Color ambient{0.55f, 0.58f, 0.64f, 1.f};       // from the sky, on surfaces facing up
    Color groundAmbient{0.40f, 0.39f, 0.40f, 1.f}; // bounced from the floor, on surfaces facing down
    float rim = 0.18f;                             // brightening of silhouette edges, 0 .. 1
    float shadowPlaneY = 0.f;                      // height of the floor that blob shadows fall on
    float shadowStrength = 0.38f;                  // darkness at a shadow's centre, 0 .. 1
};

class RenderWorld {
public:
    RenderWorld();
    ~RenderWorld();

    /// After LateUpdate: tests every renderer against every camera's view and delivers the
    /// changes through the scene.
    void VisibilityPass(Scene& scene);

    /// Viewport size in pixels used for the camera aspect and screen projections.
    void SetViewport(int width, int height);
    int viewportWidth() const { return viewportWidth_; }
    int viewportHeight() const { return viewportHeight_; }

    LightSettings light;

    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    /// Drops every reference to a renderer that is about to be destroyed.
    void Forget(MeshRenderer& r);
    void Add(TextMesh& t);
    void Remove(TextMesh& t);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// Live renderers (entries may be null after removal until the next pass).
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<TextMesh*>& labels() const { return labels_; }
    /// A new number for each particle system of the scene, in creation order, for seeding.
    std::uint64_t NextParticleSeed() { return ++particleSeeds_; }
    /// Live particle systems, drawn as billboards.
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    std::size_t visibleCount() const { return visibleCount_; }

private:
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<MeshRenderer*> leaving_; // stopped being live while visible
    std::vector<TextMesh*> labels_;
    std::vector<ParticleSystem*> particleSystems_;
    std::uint64_t particleSeeds_ = 0;
    struct Event {
        MeshRenderer* renderer;
        bool visible;
    };
    std::vector<Event> events_;
    int viewportWidth_ = 1280;
    int viewportHeight_ = 720;
    std::size_t visibleCount_ = 0;
    bool hasHoles_ = false;
};

} // namespace engine
