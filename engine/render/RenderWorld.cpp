#include "engine/render/RenderWorld.h"

#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

#include <algorithm>

namespace engine {

RenderWorld::RenderWorld() {
    renderers_.reserve(1024);
    leaving_.reserve(1024);
    particleSystems_.reserve(64);
    events_.reserve(256);
}

RenderWorld::~RenderWorld() = default;

void RenderWorld::SetViewport(int width, int height) {
    viewportWidth_ = std::max(1, width);
    viewportHeight_ = std::max(1, height);
}

void RenderWorld::Add(Camera& c) {
    c.worldIndex_ = static_cast<int>(cameras_.size());
    cameras_.push_back(&c);
}

void RenderWorld::Remove(Camera& c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
    for (std::size_t i = 0; i < cameras_.size(); ++i)
        cameras_[i]->worldIndex_ = static_cast<int>(i);
    c.worldIndex_ = -1;
}

void RenderWorld::Add(MeshRenderer& r) {
    if (r.worldIndex_ >= 0) return;
    r.worldIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
    // Every renderer may leave in one frame; sized here, switching one off never allocates.
    if (leaving_.capacity() < renderers_.capacity()) leaving_.reserve(renderers_.capacity());
}

void RenderWorld::Remove(MeshRenderer& r) {
    if (r.worldIndex_ < 0) return;
    renderers_[static_cast<std::size_t>(r.worldIndex_)] = nullptr;
    r.worldIndex_ = -1;
    hasHoles_ = true;
    if (r.visible_) leaving_.push_back(&r);
}

void RenderWorld::Forget(MeshRenderer& r) {
    Remove(r);
    leaving_.erase(std::remove(leaving_.begin(), leaving_.end(), &r), leaving_.end());
    events_.erase(
        std::remove_if(events_.begin(), events_.end(), [&](const Event& e) { return e.renderer == &r; }),
        events_.end());
}

void RenderWorld::Add(TextMesh& t) {
    if (t.worldIndex_ >= 0) return;
    t.worldIndex_ = static_cast<int>(labels_.size());
    labels_.push_back(&t);
}

void RenderWorld::Remove(TextMesh& t) {
    if (t.worldIndex_ < 0) return;
    labels_.erase(labels_.begin() + t.worldIndex_);
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->worldIndex_ = static_cast<int>(i);
    t.worldIndex_ = -1;
}

void RenderWorld::Add(ParticleSystem& p) {
    if (p.worldIndex_ >= 0) return;
    p.worldIndex_ = static_cast<int>(particleSystems_.size());
    particleSystems_.push_back(&p);
}

void RenderWorld::Remove(ParticleSystem& p) {
    if (p.worldIndex_ < 0) return;
    // Swap with the last: drawing order among particle systems does not matter.
    auto i = static_cast<std::size_t>(p.worldIndex_);
    particleSystems_[i] = particleSystems_.back();
    particleSystems_[i]->worldIndex_ = static_cast<int>(i);
    particleSystems_.pop_back();
    p.worldIndex_ = -1;
}

void RenderWorld::VisibilityPass(Scene& scene) {
    if (hasHoles_) {
        std::size_t w = 0;
        for (MeshRenderer* r : renderers_) {
            if (!r) continue;
            r->worldIndex_ = static_cast<int>(w);
            renderers_[w++] = r;
        }
        renderers_.resize(w);
        hasHoles_ = false;
    }

    // Frustums of the cameras that are live; a fixed small array keeps the pass allocation free.
    constexpr int kMaxCameras = 4;
    Frustum frustums[kMaxCameras];
    int cameraCount = 0;
    for (Camera* c : cameras_)
        if (cameraCount < kMaxCameras) frustums[cameraCount++] = Frustum::FromCamera(*c, *this);

    events_.clear();
    std::size_t visible = 0;
    for (MeshRenderer* r : renderers_) {
        Vector3 center, extents;
        r->WorldBounds(center, extents);
        bool inView = false;
        for (int i = 0; i < cameraCount && !inView; ++i)
            inView = frustums[i].Intersects(center, extents);
        if (inView) ++visible;
        if (inView != r->visible_) {
            r->visible_ = inView;
            events_.push_back({r, inView});
        }
    }
    for (MeshRenderer* r : leaving_) {
        if (r->worldIndex_ >= 0 || !r->visible_) continue; // live again: the loop above judged it
        r->visible_ = false;
        events_.push_back({r, false});
    }
    leaving_.clear();
    visibleCount_ = visible;

    // Handlers may switch objects on and off; they only touch the lists, not this event copy.
    for (std::size_t i = 0; i < events_.size(); ++i)
        scene.DispatchVisibility(events_[i].renderer->gameObject(), events_[i].visible);
}

} // namespace engine
