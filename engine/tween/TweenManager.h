#pragma once
// Owns the tweens of one scene in a pool: starting a tween during play reuses a slot, so it
// does not allocate once the pool has grown to the match's needs (SetCapacity grows it up
// front).
//
// Starting a tween on a target replaces a tween of the same property still running on that
// target: the newer one moves on from wherever the older one left the value, and the older
// one ends without its completion callback. Float tweens never replace each other. A tween
// keeps running while its target's object is inactive.

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

#include <deque>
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
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Moves the local position to `to` over `duration` seconds.
    Tween& LocalMove(Transform& t, const Vector3& to, float duration);
    /// Moves the world position to `to` over `duration` seconds.
    Tween& Move(Transform& t, const Vector3& to, float duration);
    /// Scales the local scale to `to` over `duration` seconds.
    Tween& Scale(Transform& t, const Vector3& to, float duration);
    /// Turns the local rotation to the euler angles `toEuler` (degrees) over `duration` seconds,
    /// the short way round on each axis unless the tween is relative.
    Tween& LocalRotate(Transform& t, const Vector3& toEuler, float duration);
    /// Tweens the renderer's material colour.
    Tween& Color(MeshRenderer& r, const engine::Color& to, float duration);
    /// Tweens the graphic's colour, alpha included.
    Tween& Color(Graphic& g, const engine::Color& to, float duration);
    /// Tweens the world label's colour.
    Tween& Color(TextMesh& t, const engine::Color& to, float duration);
    /// Tweens the graphic's colour alpha only.
    Tween& Fade(Graphic& g, float toAlpha, float duration);
    /// Tweens the group's alpha.
    Tween& Fade(CanvasGroup& g, float toAlpha, float duration);
    /// Tweens the renderer's material texture offset (a scrolling texture).
    Tween& TextureOffset(MeshRenderer& r, const Vector2& to, float duration);
    /// Tweens any float; `key` is what Kill matches (may be null).
    Tween& Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                 const void* key = nullptr);
    /// Starts a tween of `property` on `target`, which must be the kind of object the property
    /// belongs to (a Transform for the transform properties, a MeshRenderer for the material
    /// ones, ...; checked). Not for Float tweens.
    Tween& To(TweenProperty property, TweenTarget target, const Vector4& to, float duration);

    /// Ends every tween whose target (or key) is `target`; with `complete`, jumps them to their
    /// final value first (without completion callbacks). Returns how many were killed.
    int Kill(const void* target, bool complete = false);
    /// Ends one tween as Kill(target) does; nothing for an ended tween.
    void Kill(TweenHandle h, bool complete = false);
    /// Whether the tween behind `h` is still running (or waiting out its delay).
    bool IsActive(TweenHandle h) const;
    /// The running tween behind `h`, or nullptr once it has ended.
    Tween* Get(TweenHandle h);
    /// Number of tweens running for `target`.
    int CountFor(const void* target) const;
    /// Number of running tweens.
    std::size_t activeCount() const { return active_; }
    /// Number of slots in the pool (running tweens plus free slots).
    std::size_t capacity() const { return slots_.size(); }
    /// Grows the pool to at least `tweens` slots now, so that starting up to that many tweens
    /// at once never allocates.
    void SetCapacity(std::size_t tweens);

    /// Advances every tween by `dt` seconds; callbacks run after their tween's last update.
    /// Tweens started during this call (from callbacks) first update in the next call.
    void Advance(float dt);
    /// Ends every tween without applying or calling anything (scene teardown).
    void Clear();

    /// The current value of `property` on `target`, in the layout of Tween::endValue; zero
    /// when the target is empty or not of the property's kind.
    static Vector4 ReadValue(TweenProperty property, TweenTarget target);
    /// Writes `value` to `property` on `target`; nothing when the target is empty or not of the
    /// property's kind.
    static void WriteValue(TweenProperty property, TweenTarget target, const Vector4& value);

private:
    // The same on a target whose kind the caller has already checked.
    static Vector4 ReadRaw(TweenProperty property, const void* target);
    static void WriteRaw(TweenProperty property, void* target, const Vector4& value);
    Tween& Start(TweenProperty property, void* target, const void* key, const Vector4& to, float duration);
    void CaptureStart(Tween& t);
    Vector4 ValueAt(const Tween& t, int loop, float progress) const;
    Vector4 FinalValue(const Tween& t) const;
    void Apply(Tween& t, const Vector4& value);
    Vector4 Read(const Tween& t) const;
    void Free(std::uint32_t index);
    void GrowBy(std::size_t count);

    std::deque<Tween> slots_;        // a deque keeps the Tween& of running tweens valid as it grows
    std::vector<std::uint8_t> used_; // 1 while the slot holds a running tween
    std::vector<const void*> keys_;  // each slot's kill key, contiguous for the target scans
    std::vector<std::uint32_t> freeSlots_;
    std::size_t active_ = 0;
    std::uint32_t highWater_ = 0;   // one past the highest slot in use
    std::uint32_t advancePass_ = 0; // counts Advance calls; 0 means "outside Advance"
    bool advancing_ = false;
};

} // namespace engine
