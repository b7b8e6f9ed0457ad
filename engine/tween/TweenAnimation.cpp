/*
 * Turns a component's stored settings into a tween run by the scene's TweenManager and keeps only
 * a handle to it. Target finds the object the property belongs to, Play starts the tween on it,
 * and the DO methods decide whether to kill, rewind or leave things alone around that call. The
 * handle may outlive its tween, so it is used only through the manager, which ignores ended ones.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// handle_ keeps its default here; a copied handle would let the copy kill the original's tween.
TweenAnimation::TweenAnimation(const TweenAnimation& other)
    : Component(other), property(other.property), endValue(other.endValue), duration(other.duration),
      delay(other.delay), ease(other.ease), loops(other.loops), loopType(other.loopType),
      isRelative(other.isRelative), autoPlay(other.autoPlay) {}

TweenTarget TweenAnimation::Target() {
    switch (property) {
    case TweenProperty::LocalPosition:
    case TweenProperty::Position:
    case TweenProperty::LocalScale:
    case TweenProperty::LocalRotation:
        return TweenTarget(&transform());
    case TweenProperty::MaterialColor:
    case TweenProperty::MaterialTextureOffset:
        return TweenTarget(GetComponent<MeshRenderer>());
    case TweenProperty::GraphicColor:
    case TweenProperty::GraphicAlpha:
        return TweenTarget(GetComponent<Graphic>());
    case TweenProperty::CanvasGroupAlpha:
        return TweenTarget(GetComponent<CanvasGroup>());
    case TweenProperty::TextMeshColor:
        return TweenTarget(GetComponent<TextMesh>());
    case TweenProperty::Float:
        break;
    }
    return {};
}

void TweenAnimation::Awake() {
    if (TweenTarget target = Target()) startValue_ = TweenManager::ReadValue(property, target);
}

void TweenAnimation::Start() {
    if (autoPlay) DOPlay();
}

void TweenAnimation::Play() {
    TweenTarget target = Target();
    if (!target) {
        if (!warned_)
            Log::Warning("tween", "TweenAnimation on \"" + gameObject().name() +
                                      "\" has nothing to animate for its property; it does not play");
        warned_ = true;
        return;
    }
    if (!captured_) {
        startValue_ = TweenManager::ReadValue(property, target);
        captured_ = true;
    }
    handle_ = scene()
                  .tweens()
                  .To(property, target, endValue, duration)
                  .SetDelay(delay)
                  .SetEase(ease)
                  .SetLoops(loops, loopType)
                  .SetRelative(isRelative)
                  .handle();
}

void TweenAnimation::DORestart() {
    scene().tweens().Kill(handle_);
    // Written before Play because the new tween reads its start only once its delay is over. With
    // a relative endValue of 1 from 0, each restart ends at 1, while a second DOPlay would go on
    // to 2.
    if (TweenTarget target = Target(); target && captured_)
        TweenManager::WriteValue(property, target, startValue_);
    Play();
}

void TweenAnimation::DOPlay() {
    if (!isPlaying()) Play();
}

void TweenAnimation::DOKill() {
    scene().tweens().Kill(handle_);
}

bool TweenAnimation::isPlaying() const {
    const TweenManager& tweens = scene().tweens();
    return tweens.IsActive(handle_);
}

} // namespace engine
