#pragma once
// A tween configured as data on an object (a cannon's recoil, a body's hit flash), created
// paused and replayed from code. Its start value is the target's state when it first plays
// (a bot's body is coloured after it awakes, so the flash must return to that colour, not to
// the template's); DORestart puts the target back there and plays again.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class TweenAnimation : public Component {
    POLY_COMPONENT(TweenAnimation)
public:
    TweenAnimation() = default;
    /// Copies the authored settings only: a copy has no tween and captures its own start value.
    TweenAnimation(const TweenAnimation& other);

    /// LocalPosition, LocalScale, LocalRotation, MaterialColor / MaterialTextureOffset (the
    /// object's MeshRenderer), GraphicColor / GraphicAlpha (its Graphic), CanvasGroupAlpha or
    /// TextMeshColor. Float has no target here and plays nothing.
    TweenProperty property = TweenProperty::LocalScale;
    Vector4 endValue{1.f}; // in the layout of Tween::endValue
    float duration = 0.2f; // seconds per loop
    float delay = 0.f;     // seconds before the first loop
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1 forever
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool autoPlay = false; // plays on Start

    /// Kills a running tween, puts the target back at the start value and plays from the
    /// beginning.
    void DORestart();
    /// Plays from the target's current value unless a tween of this component is running.
    void DOPlay();
    /// Stops the running tween where it is.
    void DOKill();
    /// Whether a tween of this component is running (or waiting out its delay).
    bool isPlaying() const;
    /// The value the target returns to on DORestart: read at Awake, then again at the first
    /// play.
    Vector4 startValue() const { return startValue_; }

protected:
    void Awake() override;
    void Start() override;

private:
    TweenTarget Target();
    void Play();
    Vector4 startValue_{0.f};
    bool captured_ = false; // startValue_ was read at the first play
    bool warned_ = false;   // the missing target was reported
    TweenHandle handle_;
};

} // namespace engine
