/*
 * Keeps a ring of recent frame times and shows it, with counts from the scene and its batches, as
 * a text panel over collider outlines. AddFrame feeds the ring and Draw reads it; with no frames
 * recorded the times show as zero. Collider poses are copied into member arrays and projected with
 * the camera stored in the batches, so outlines match the view those batches use. Outlines enter
 * the draw list first and the panel last, which keeps the text on top.
 */
#include "engine/backend/sdl/DebugOverlay.h"

#include "engine/backend/sdl/FontSet.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderBatches.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiDrawList.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr ImU32 kSolid = IM_COL32(255, 120, 90, 230);
constexpr ImU32 kTrigger = IM_COL32(90, 230, 140, 230);

/// A point on the floor plane to ImGui pixels (y down); false behind the camera.
bool Project(const CameraData& cam, float x, float y, float z, ImVec2& out) {
    const glm::vec4 c = cam.viewProjection * glm::vec4(x, y, z, 1.f);
    // Dividing by a w of zero or less would blow up, or mirror a point behind the camera back into
    // view; out is left unset.
    if (c.w <= 1e-4f) return false;
    // On a 1280 x 720 camera the view centre (0, 0) lands on (640, 360), and y = +1 lands on row
    // 0.
    out = ImVec2((c.x / c.w * 0.5f + 0.5f) * static_cast<float>(cam.width),
                 (0.5f - c.y / c.w * 0.5f) * static_cast<float>(cam.height));
    return true;
}

} // namespace

void DebugOverlay::AddFrame(float seconds) {
    // Until the ring is full, entries fill the slots from 0 upwards, so the first frameCount_
    // slots are the valid ones; after that each write replaces the oldest.
    frames_[nextFrame_] = seconds;
    nextFrame_ = (nextFrame_ + 1) % kHistory;
    frameCount_ = std::min(frameCount_ + 1, kHistory);
}

void DebugOverlay::DrawColliders(ImDrawList& list, Scene& scene, const RenderBatches& batches) {
    const CameraData& cam = batches.camera;
    const float y = batches.shadowPlaneY + 0.05f;
    const std::size_t n = scene.physics().CopyPoses(poses_.data(), triggers_.data(), kMaxOutlines);
    for (std::size_t i = 0; i < n; ++i) {
        const ColliderPose& p = poses_[i];
        const ImU32 col = triggers_[i] ? kTrigger : kSolid;
        constexpr int kMaxPoints = 24;
        ImVec2 points[kMaxPoints];
        int count = 0;
        bool visible = true;
        if (p.isBox) {
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners) {
                // Local x runs along (cos, -sin) and local z along (sin, cos) in world (x, z).
                const float lx = c[0] * p.halfExtents.x, lz = c[1] * p.halfExtents.y;
                // With cos 0, sin 1 and half extents (2, 1), corner (1, 1) has lx = 2 and lz = 1
                // and ends up at the centre plus (1, -2).
                const float wx = p.center.x + lx * p.cos + lz * p.sin;
                const float wz = p.center.y - lx * p.sin + lz * p.cos;
                // After a corner fails, the && skips Project and the increment for the rest, so
                // points may be incomplete. The visible check below then drops the whole outline.
                visible = visible && Project(cam, wx, y, wz, points[count++]);
            }
        } else {
            for (int k = 0; k < kMaxPoints; ++k) {
                // A circle takes its radius from halfExtents.x alone and is cut into 24 steps of
                // 15 degrees.
                const float a = 6.2831853f * static_cast<float>(k) / kMaxPoints;
                visible = visible && Project(cam, p.center.x + std::cos(a) * p.halfExtents.x, y,
                                             p.center.y + std::sin(a) * p.halfExtents.x, points[count++]);
            }
        }
        if (!visible) continue;
        if (!triggers_[i]) {
            list.AddPolyline(points, count, col, ImDrawFlags_Closed, 1.5f);
            continue;
        }
        // Dashed: every other segment.
        for (int k = 0; k < count; k += 2)
            list.AddLine(points[k], points[(k + 1) % count], col, 1.5f);
    }
}

void DebugOverlay::Draw(ImDrawList& list, const FontSet& fonts, Scene& scene, const RenderBatches& batches,
                        const UiDrawList& ui, int drawCalls, const std::string& renderer, int width,
                        int height) {
    (void)height;
    if (batches.camera.width > 0) DrawColliders(list, scene, batches);

    float mean = 0.f, worst = 0.f;
    for (std::size_t i = 0; i < frameCount_; ++i) {
        mean += frames_[i];
        worst = std::max(worst, frames_[i]);
    }
    mean = frameCount_ ? mean / static_cast<float>(frameCount_) : 0.f;

    Scene& s = scene;
    const RenderWorld& world = s.render();
    int particles = static_cast<int>(batches.particles.size());
    char text[768];
    std::snprintf(text, sizeof text,
                  "%.0f fps   %.2f ms mean   %.2f ms worst (last %zu frames)\n"
                  "draw calls %d   instances %zu opaque, %zu blended, %zu overlay\n"
                  "shadows %zu   particles %d   labels %zu\n"
                  "objects %zu   renderers %zu visible of %zu\n"
                  "bodies %zu   colliders %zu   pairs %zu   UI commands %zu\n"
                  "%s   %d x %d",
                  mean > 0.f ? 1.f / mean : 0.f, mean * 1000.f, worst * 1000.f, frameCount_, drawCalls,
                  batches.opaque.instances.size(), batches.transparent.instances.size(),
                  batches.overlay.instances.size(), batches.shadows.size(), particles, batches.labels.size(),
                  scene.objectCount(), world.visibleCount(), world.renderers().size(),
                  s.physics().bodyCount(), s.physics().colliderCount(), s.physics().pairCount(),
                  ui.commands.size(), renderer.c_str(), width, height);

    // The scale is 0 before the first bake, so it is held to at least 1; a scale of 1.5 gives
    // 22.5, rounded to 23 pixels.
    const float size = std::round(15.f * std::max(1.f, fonts.scale()));
    ImFont* font = fonts.Pick(size, false);
    // Measured first because the background must enter the list ahead of the text. A wrap width of
    // 0 breaks lines only at the newlines.
    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.f, text);
    const ImVec2 at(12.f, 12.f);
    list.AddRectFilled(ImVec2(at.x - 8.f, at.y - 6.f), ImVec2(at.x + extent.x + 8.f, at.y + extent.y + 6.f),
                       IM_COL32(12, 14, 20, 200), 6.f);
    list.AddText(font, size, at, IM_COL32(235, 240, 245, 255), text);
}

} // namespace engine
