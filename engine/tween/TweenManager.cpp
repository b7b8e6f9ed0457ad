// Placeholder until the tween manager lands: tweens jump to their end value.
#include "engine/tween/TweenManager.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
Tween& TweenManager::Start(TweenProperty property, void* target, const Vector4& to, float duration) {
    slots_.emplace_back();
    Tween& t = slots_.back();
    t.property = property;
    t.target = target;
    t.killKey = target;
    t.endValue = to;
    t.duration = duration;
    return t;
}
Tween& TweenManager::LocalMove(Transform& t, const Vector3& to, float d) {
    t.SetLocalPosition(to);
    return Start(TweenProperty::LocalPosition, &t, Vector4(to, 0), d);
}
Tween& TweenManager::Move(Transform& t, const Vector3& to, float d) {
    t.SetPosition(to);
    return Start(TweenProperty::Position, &t, Vector4(to, 0), d);
}
Tween& TweenManager::Scale(Transform& t, const Vector3& to, float d) {
    t.SetLocalScale(to);
    return Start(TweenProperty::LocalScale, &t, Vector4(to, 0), d);
}
Tween& TweenManager::LocalRotate(Transform& t, const Vector3& to, float d) {
    return Start(TweenProperty::LocalRotation, &t, Vector4(to, 0), d);
}
Tween& TweenManager::Color(MeshRenderer& r, const engine::Color& c, float d) {
    return Start(TweenProperty::MaterialColor, &r, Vector4(c.r, c.g, c.b, c.a), d);
}
Tween& TweenManager::Color(Graphic& g, const engine::Color& c, float d) {
    return Start(TweenProperty::GraphicColor, &g, Vector4(c.r, c.g, c.b, c.a), d);
}
Tween& TweenManager::Color(TextMesh& t, const engine::Color& c, float d) {
    return Start(TweenProperty::TextMeshColor, &t, Vector4(c.r, c.g, c.b, c.a), d);
}
Tween& TweenManager::Fade(Graphic& g, float a, float d) { return Start(TweenProperty::GraphicAlpha, &g, Vector4(a), d); }
Tween& TweenManager::Fade(CanvasGroup& g, float a, float d) {
    return Start(TweenProperty::CanvasGroupAlpha, &g, Vector4(a), d);
}
Tween& TweenManager::Float(std::function<float()> g, std::function<void(float)> s, float to, float d, const void* key) {
    (void)g;
    s(to);
    Tween& t = Start(TweenProperty::Float, nullptr, Vector4(to), d);
    t.killKey = key;
    return t;
}
int TweenManager::Kill(const void*, bool) { return 0; }
void TweenManager::Kill(TweenHandle, bool) {}
bool TweenManager::IsActive(TweenHandle) const { return false; }
Tween* TweenManager::Get(TweenHandle) { return nullptr; }
int TweenManager::CountFor(const void*) const { return 0; }
void TweenManager::Advance(float) {
    for (auto& t : slots_)
        if (t.onComplete) t.onComplete();
    slots_.clear();
}
void TweenManager::Clear() { slots_.clear(); }
void TweenManager::Apply(Tween&, float) {}
Vector4 TweenManager::Read(const Tween&) const { return {}; }
void TweenManager::Free(std::uint32_t) {}

void TweenAnimation::DORestart() {}
void TweenAnimation::DOPlay() {}
void TweenAnimation::DOKill() {}
bool TweenAnimation::isPlaying() const { return false; }
void TweenAnimation::Awake() {}
void TweenAnimation::Start() {}
void* TweenAnimation::Target() { return nullptr; }

} // namespace engine
