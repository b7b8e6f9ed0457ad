#pragma once
// The frame loop, one call per frame, as a platform calls it: input and application events,
// pointer routing to the UI, the scene's frame, drawing, then scene changes.

namespace engine {

class Platform;
class Scene;
struct InputState;

class Runner {
public:
    explicit Runner(Platform& platform) : platform_(platform) {}

    /// Runs one frame of `dt` seconds of game time. Returns false once the application quits.
    bool Frame(float dt);
    /// Turns this frame's touches and mouse into UI pointer events.
    static void RoutePointers(Scene& scene, const InputState& input);

private:
    Platform& platform_;
};

} // namespace engine
