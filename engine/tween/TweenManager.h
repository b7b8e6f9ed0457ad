#pragma once
// Owns the tweens of one scene in a pool: starting a tween during play reuses a slot, so it
// does not allocate once the pool has grown to the match's needs.

#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

class CanvasGroup;
class Graphic;
class MeshRenderer;
class TextMesh;
class Transform;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();

    Tween& LocalMove(Transform& t, const Vector3& to, float duration);
    Tween& Move(Transform& t, const Vector3& to, float duration);
    Tween& Scale(Transform& t, const Vector3& to, float duration);
    Tween& LocalRotate(Transform& t, const Vector3& toEuler, float duration);
    Tween& Color(MeshRenderer& r, const engine::Color& to, float duration);
    Tween& Color(Graphic& g, const engine::Color& to, float duration);
    Tween& Color(TextMesh& t, const engine::Color& to, float duration);
    Tween& Fade(Graphic& g, float toAlpha, float duration);
    Tween& Fade(CanvasGroup& g, float toAlpha, float duration);
    /// Tweens any float; `key` is what Kill matches (may be null).
    Tween& Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                 const void* key = nullptr);

    /// Ends every tween whose target (or key) is `target`; with `complete`, jumps them to their
    /// end value first (without completion callbacks). Returns how many were killed.
    int Kill(const void* target, bool complete = false);
    void Kill(TweenHandle h, bool complete = false);
    bool IsActive(TweenHandle h) const;
    Tween* Get(TweenHandle h);
    /// Number of tweens running for `target`.
    int CountFor(const void* target) const;
    std::size_t activeCount() const { return active_; }

    /// Advances every tween by `dt` seconds; callbacks run after their tween's last update.
    void Advance(float dt);
    void Clear();

private:
    Tween& Start(TweenProperty property, void* target, const Vector4& to, float duration);
    void Apply(Tween& t, float eased);
    Vector4 Read(const Tween& t) const;
    void Free(std::uint32_t index);

    std::vector<Tween> slots_;
    std::vector<bool> used_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t active_ = 0;
};

} // namespace engine
