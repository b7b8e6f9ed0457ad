#pragma once
// Tweens: a value moved from its current state to an end value over a duration, after an
// optional delay, along an easing curve, for a number of loops. The scene's TweenManager owns
// them and advances them once per frame after routines.
//
//   scene.tweens().LocalMove(panel, target, 0.5f).SetEase(Ease::OutCirc).OnComplete([this] { ... });
//
// The Tween& returned by a starter is valid until the tween ends; keep a TweenHandle to talk to
// it later.

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

enum class LoopType {
    Restart,     // every loop starts again from the start value
    Yoyo,        // every other loop plays backwards
    Incremental, // every loop adds the change once more (a steady scroll)
};

enum class TweenProperty : std::uint8_t {
    LocalPosition,
    Position,
    LocalScale,
    LocalRotation, // euler angles, degrees
    MaterialColor, // a MeshRenderer's material colour
    GraphicColor,  // a UI Graphic's colour
    GraphicAlpha,  // a UI Graphic's colour alpha
    CanvasGroupAlpha,
    TextMeshColor,
    Float, // a value behind getter and setter functions
};

/// Identifies one tween; stays safe to use after the tween has ended (then it is just invalid).
struct TweenHandle {
    std::uint32_t index = 0xffffffffu;
    std::uint32_t generation = 0;
    bool valid() const { return index != 0xffffffffu; }
};

class Tween {
public:
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay = seconds;
        return *this;
    }
    /// -1 loops forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
        loops = count;
        loopType = type;
        return *this;
    }
    /// End value relative to the start value.
    Tween& SetRelative(bool relative = true) {
        isRelative = relative;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete = std::move(callback);
        return *this;
    }
    TweenHandle handle() const { return self; }

    // State, read by the manager. Vector values use x for floats and x..w for colours.
    TweenProperty property = TweenProperty::Float;
    void* target = nullptr;            // the transform, renderer, graphic or group
    const void* killKey = nullptr;     // what Kill(target) matches (the target by default)
    Vector4 startValue{0.f};
    Vector4 endValue{0.f};
    bool startCaptured = false;
    bool isRelative = false;
    float duration = 0.f;
    float delay = 0.f;
    float elapsed = 0.f; // seconds into the current loop, after the delay
    float delayElapsed = 0.f;
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool playing = true;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    TweenHandle self;
};

} // namespace engine
