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
class Scene;
class TextMesh;

struct LightSettings {
    Vector3 direction = Vec::Normalized(Vector3(-0.4f, -1.f, -0.3f)); // towards which light travels
    Color lightColor{1.f, 0.98f, 0.94f, 1.f};
    Color ambient{0.55f, 0.58f, 0.64f, 1.f};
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

    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// Live renderers (entries may be null after removal until the next pass).
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<TextMesh*>& labels() const { return labels_; }
    std::size_t visibleCount() const { return visibleCount_; }

private:
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<MeshRenderer*> leaving_; // stopped being live while visible
    std::vector<TextMesh*> labels_;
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
