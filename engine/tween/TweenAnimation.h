#pragma once
// A tween configured as data on an object (a cannon's recoil, a body's hit flash), created
// paused and replayed from code. Its start value is the target's state when the component
// awakes; DORestart puts the target back there and plays again.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation : public Component {
    POLY_COMPONENT(TweenAnimation)
public:
    /// LocalPosition, LocalScale, LocalRotation, MaterialColor (the object's MeshRenderer),
    /// GraphicColor / GraphicAlpha (its Graphic) or CanvasGroupAlpha.
    TweenProperty property = TweenProperty::LocalScale;
    Vector4 endValue{1.f};
    float duration = 0.2f;
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool autoPlay = false;

    /// Back to the start value, then plays from the beginning.
    void DORestart();
    void DOPlay();
    /// Stops the running tween where it is.
    void DOKill();
    bool isPlaying() const;
    /// The value captured when the component awoke.
    Vector4 startValue() const { return startValue_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void* Target();
    Vector4 startValue_{0.f};
    bool captured_ = false;
    TweenHandle handle_;
};

} // namespace engine
