#pragma once
// The developer overlay (F3 with --developer): frame rate and frame times, draw calls and
// instance counts, object, renderer, collider and UI counts, and every live collider outlined
// on the floor (triggers dashed). Drawn with the UI's draw list; building it allocates nothing.
// Internal to the SDL backend.

#include "engine/physics/Collider.h"

#include <imgui.h>

#include <array>
#include <string>

namespace engine {

class FontSet;
class RenderBatches;
class Scene;
struct UiDrawList;

class DebugOverlay {
public:
    /// Records one frame's length, in seconds of wall time.
    void AddFrame(float seconds);
    /// Adds the overlay for `scene` as drawn with `batches` to `list` (a drawable of `width` x
    /// `height` pixels).
    void Draw(ImDrawList& list, const FontSet& fonts, Scene& scene, const RenderBatches& batches,
              const UiDrawList& ui, int drawCalls, const std::string& renderer, int width, int height);

private:
    void DrawColliders(ImDrawList& list, Scene& scene, const RenderBatches& batches);

    static constexpr std::size_t kHistory = 120; // frames of timing kept (two seconds at 60)
    std::array<float, kHistory> frames_{};
    std::size_t frameCount_ = 0, nextFrame_ = 0;
    static constexpr std::size_t kMaxOutlines = 4096;
    std::array<ColliderPose, kMaxOutlines> poses_{};
    std::array<bool, kMaxOutlines> triggers_{};
};

} // namespace engine
