#pragma once
// The headless platform: no window, no GPU, silent audio, a fixed virtual screen. Frames run
// at a fixed step of simulated time, so a run is reproducible.

#include "engine/core/Platform.h"

#include <functional>

namespace engine {

class NullPlatform : public Platform {
public:
    NullPlatform(int width = 1280, int height = 720, float frameSeconds = 1.f / 60.f)
        : width_(width), height_(height), frameSeconds_(frameSeconds) {}

    /// Called while events are polled, to inject input (the autoplayer and tests).
    std::function<void(InputState&)> inputHook;

    void PollEvents(InputState& input, AppEvents& events) override;
    void Render(Scene& scene) override;
    void OpenURL(std::string_view url) override;
    float FrameSeconds() override { return frameSeconds_; }
    bool windowed() const override { return false; }

private:
    int width_, height_;
    float frameSeconds_;
};

} // namespace engine
