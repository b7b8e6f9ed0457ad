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
    Float,                 // a value behind getter and setter functions
    MaterialTextureOffset, // a MeshRenderer's material texture offset (x, y)
};

/// Identifies one tween; stays safe to use after the tween has ended (then it is just invalid).
struct TweenHandle {
    std::uint32_t index = 0xffffffffu;
    std::uint32_t generation = 0;
    /// Whether this handle was ever given a tween (the tween may have ended since).
    bool valid() const { return index != 0xffffffffu; }
};

class Tween {
public:
    /// The curve the progress of each loop follows (default OutQuad).
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    /// Seconds to wait before the first loop; the start value is read when the wait is over.
    Tween& SetDelay(float seconds) {
        delay = seconds;
        return *this;
    }
    /// Number of loops, -1 loops forever; 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
        loops = count;
        loopType = type;
        return *this;
    }
    /// Makes the end value an offset from the start value.
    Tween& SetRelative(bool relative = true) {
        isRelative = relative;
        return *this;
    }
    /// Runs once, after the last update of the last loop (never for a killed tween). Keep the
    /// captures small (a pointer or two) so that storing it does not allocate.
    Tween& OnComplete(std::function<void()> callback) {
        onComplete = std::move(callback);
        return *this;
    }
    /// The handle that reaches this tween later.
    TweenHandle handle() const { return self; }

    // State, read by the manager. Vector values use x for floats, x..y for offsets, x..z for
    // vectors and x..w for colours.
    TweenProperty property = TweenProperty::Float;
    void* target = nullptr;        // the transform, renderer, graphic or group
    const void* killKey = nullptr; // what Kill(target) matches (set by the starter; fixed after)
    Vector4 startValue{0.f};
    Vector4 endValue{0.f};
    bool startCaptured = false;
    bool isRelative = false;
    float duration = 0.f;     // seconds per loop
    float delay = 0.f;        // seconds before the first loop
    float elapsed = 0.f;      // seconds into the current loop, after the delay
    float delayElapsed = 0.f; // seconds of the delay waited so far
    int loops = 1;            // -1 forever
    int completedLoops = 0;   // loops played to their end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool playing = true; // false holds the tween where it is
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    TweenHandle self;
    std::uint32_t bornInAdvance = 0; // Advance pass that started it (it first updates in the next)
};

} // namespace engine
