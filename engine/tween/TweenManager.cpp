/*
 * Runs tweens from a pool of reusable slots. A starter takes the lowest free slot through Start,
 * which first frees a tween of the same property on the same key. Advance then walks the slots,
 * waits out each delay, captures the start value, works out loop and progress, and writes the
 * result with Apply. One index addresses slots_, used_ and keys_, so the three must grow together.
 * Kills and finished tweens both end in Free, which raises the slot's generation and so
 * invalidates old handles; completion callbacks come from Advance alone.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace engine {

namespace {

// Slots added at once when the pool runs out outside SetCapacity.
constexpr std::size_t kMinimumGrowth = 32;

// Loop counts of endless Restart and Yoyo tweens only matter for their parity; keeping them
// small means a forever-loop never overflows.
constexpr int kLoopCountCap = INT_MAX / 2;

Vector4 FromColor(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

engine::Color ToColor(const Vector4& v) {
    // Overshooting curves (OutBack, OutElastic) must not push a colour out of range.
    return {Mathf::Clamp01(v.x), Mathf::Clamp01(v.y), Mathf::Clamp01(v.z), Mathf::Clamp01(v.w)};
}

// The signed difference b - a wrapped into [-180, 180): the short way round.
float ShortestTurn(float a, float b) {
    // fmod keeps the sign of b - a, so d lies strictly between -360 and 360 and one correction is
    // enough. From 350 to 10 the difference is -340, which becomes 20.
    float d = std::fmod(b - a, 360.f);
    if (d < -180.f) d += 360.f;
    if (d >= 180.f) d -= 360.f;
    return d;
}

// Component pointers are what the scene kills by when an object is destroyed, so keys are
// taken through the Component base (the same address in our single-inheritance widgets).
template <class T> const void* KeyOf(T& c) {
    return static_cast<const Component*>(&c);
}

} // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// ---- Pool ---------------------------------------------------------------------------------

void TweenManager::GrowBy(std::size_t count) {
    const std::size_t first = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = slots_.emplace_back();
        t.self.index = static_cast<std::uint32_t>(first + i);
    }
    used_.resize(slots_.size(), 0);
    keys_.resize(slots_.size(), nullptr);
    // Free never allocates: the free list can always hold every slot.
    freeSlots_.reserve(slots_.size());
    for (std::size_t i = 0; i < count; ++i)
        freeSlots_.push_back(static_cast<std::uint32_t>(first + i));
    // std::greater makes this a min-heap. The whole list is rebuilt, since earlier free slots may
    // still be in it when SetCapacity grows the pool.
    std::make_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>{});
}

void TweenManager::SetCapacity(std::size_t tweens) {
    if (tweens > slots_.size()) GrowBy(tweens - slots_.size());
}

void TweenManager::Free(std::uint32_t index) {
    POLY_ASSERT(index < slots_.size() && used_[index], "freeing a tween slot that is not in use");
    Tween& t = slots_[index];
    // Dropping the functions now releases whatever they captured.
    t.getter = nullptr;
    t.setter = nullptr;
    t.onComplete = nullptr;
    t.target = nullptr;
    t.killKey = nullptr;
    // A handle kept from the ended tween holds the old generation, so IsActive rejects it even
    // after the slot is reused.
    ++t.self.generation;
    used_[index] = 0;
    // A null key lets the scans in Start, Kill and CountFor pass over free slots without looking
    // at used_.
    keys_[index] = nullptr;
    --active_;
    // Lowest index first keeps running tweens packed at the front, so the per-frame walk stops
    // at the high-water mark instead of the pool's capacity.
    freeSlots_.push_back(index);
    std::push_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>{});
    // With slots 0, 1 and 4 in use, freeing 4 lowers the mark from 5 to 2, past the already free 3
    // and 2.
    while (highWater_ > 0 && !used_[highWater_ - 1])
        --highWater_;
}

Tween& TweenManager::Start(TweenProperty property, void* target, const void* key, const Vector4& to,
                           float duration) {
    // Two tweens writing one property fight each other; the newer one wins and moves on from
    // wherever the older one left the value.
    if (property != TweenProperty::Float && key) {
        // Free nulls keys_[i] and may lower highWater_; the loop rereads both, so slots can be
        // freed during the walk.
        for (std::uint32_t i = 0; i < highWater_; ++i)
            if (keys_[i] == key && slots_[i].property == property) Free(i);
    }
    // Doubles the pool, or adds 32 slots if that is more: an empty pool grows to 32, then 64, then
    // 128.
    if (freeSlots_.empty()) GrowBy(std::max(kMinimumGrowth, slots_.size()));
    // pop_heap moves the smallest free index to the back, where it is read and removed.
    std::pop_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>{});
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();

    Tween& t = slots_[index];
    // The reset wipes the previous tween's start value, loop count and settings, but the index and
    // generation must survive it, or handle() would return a handle that reaches nothing.
    const TweenHandle self = t.self;
    t = Tween{};
    t.self = self;
    t.property = property;
    t.target = target;
    t.killKey = key;
    t.endValue = to;
    t.duration = duration;
    // Advance skips a tween stamped with its current pass. Passes are never 0, so a tween started
    // outside Advance updates in the very next one.
    t.bornInAdvance = advancing_ ? advancePass_ : 0;
    used_[index] = 1;
    keys_[index] = key;
    ++active_;
    highWater_ = std::max(highWater_, index + 1);
    return t;
}

// ---- Starters -----------------------------------------------------------------------------

Tween& TweenManager::LocalMove(Transform& t, const Vector3& to, float d) {
    // Nothing is read from the transform yet, so setters chained onto the result, such as SetDelay
    // or SetRelative, still take full effect.
    return Start(TweenProperty::LocalPosition, &t, KeyOf(t), Vector4(to, 0.f), d);
}
Tween& TweenManager::Move(Transform& t, const Vector3& to, float d) {
    return Start(TweenProperty::Position, &t, KeyOf(t), Vector4(to, 0.f), d);
}
Tween& TweenManager::Scale(Transform& t, const Vector3& to, float d) {
    return Start(TweenProperty::LocalScale, &t, KeyOf(t), Vector4(to, 0.f), d);
}
Tween& TweenManager::LocalRotate(Transform& t, const Vector3& to, float d) {
    return Start(TweenProperty::LocalRotation, &t, KeyOf(t), Vector4(to, 0.f), d);
}
Tween& TweenManager::Color(MeshRenderer& r, const engine::Color& c, float d) {
    return Start(TweenProperty::MaterialColor, &r, KeyOf(r), FromColor(c), d);
}
Tween& TweenManager::Color(Graphic& g, const engine::Color& c, float d) {
    return Start(TweenProperty::GraphicColor, &g, KeyOf(g), FromColor(c), d);
}
Tween& TweenManager::Color(TextMesh& t, const engine::Color& c, float d) {
    return Start(TweenProperty::TextMeshColor, &t, KeyOf(t), FromColor(c), d);
}
Tween& TweenManager::Fade(Graphic& g, float a, float d) {
    return Start(TweenProperty::GraphicAlpha, &g, KeyOf(g), Vector4(a), d);
}
Tween& TweenManager::Fade(CanvasGroup& g, float a, float d) {
    return Start(TweenProperty::CanvasGroupAlpha, &g, KeyOf(g), Vector4(a), d);
}
Tween& TweenManager::TextureOffset(MeshRenderer& r, const Vector2& to, float d) {
    return Start(TweenProperty::MaterialTextureOffset, &r, KeyOf(r), Vector4(to, 0.f, 0.f), d);
}
Tween& TweenManager::Float(std::function<float()> g, std::function<void(float)> s, float to, float d,
                           const void* key) {
    // The functions are stored after Start, because Start resets the whole slot. Neither is called
    // until the start value is captured.
    Tween& t = Start(TweenProperty::Float, nullptr, key, Vector4(to), d);
    t.getter = std::move(g);
    t.setter = std::move(s);
    return t;
}
Tween& TweenManager::To(TweenProperty property, TweenTarget target, const Vector4& to, float d) {
    POLY_ASSERT(property != TweenProperty::Float, "float tweens need a getter and a setter: use Float()");
    // An empty target passes this check: its tween runs out its time and calls its callback, while
    // ReadRaw gives zero and WriteRaw does nothing.
    POLY_ASSERT(!target || target.Drives(property),
                "a tween's target is not the kind its property belongs to");
    return Start(property, target.object(), target.object(), to, d);
}

// The kind given for a property has to match the type that ReadRaw and WriteRaw cast to, so a new
// property needs an entry in all three. Float has no kind, as its value sits behind functions.
TweenTarget::Kind TweenTarget::KindOf(TweenProperty property) {
    switch (property) {
    case TweenProperty::LocalPosition:
    case TweenProperty::Position:
    case TweenProperty::LocalScale:
    case TweenProperty::LocalRotation:
        return Kind::Transform;
    case TweenProperty::MaterialColor:
    case TweenProperty::MaterialTextureOffset:
        return Kind::MeshRenderer;
    case TweenProperty::GraphicColor:
    case TweenProperty::GraphicAlpha:
        return Kind::Graphic;
    case TweenProperty::CanvasGroupAlpha:
        return Kind::CanvasGroup;
    case TweenProperty::TextMeshColor:
        return Kind::TextMesh;
    case TweenProperty::Float:
        break;
    }
    return Kind::None;
}

// ---- Queries and kills --------------------------------------------------------------------

bool TweenManager::IsActive(TweenHandle h) const {
    // The bounds test comes first and also rejects a default handle, whose index is 0xffffffff.
    // The generation test then catches a slot that has since been given to another tween.
    return h.index < slots_.size() && used_[h.index] && slots_[h.index].self.generation == h.generation;
}

Tween* TweenManager::Get(TweenHandle h) {
    return IsActive(h) ? &slots_[h.index] : nullptr;
}

int TweenManager::CountFor(const void* target) const {
    // Free slots below the mark have null keys too, so a null target would count them as running
    // tweens.
    if (!target) return 0;
    int n = 0;
    for (std::uint32_t i = 0; i < highWater_; ++i)
        if (keys_[i] == target) ++n;
    return n;
}

int TweenManager::Kill(const void* target, bool complete) {
    // A null key would match every unkeyed float tween at once.
    if (!target) return 0;
    int n = 0;
    for (std::uint32_t i = 0; i < highWater_; ++i) {
        if (keys_[i] != target) continue;
        Kill(slots_[i].self, complete);
        ++n;
    }
    return n;
}

void TweenManager::Kill(TweenHandle h, bool complete) {
    if (!IsActive(h)) return;
    Tween& t = slots_[h.index];
    if (complete) {
        // A tween killed during its delay has no start yet, and a relative end is still a bare
        // offset. With the target at 5 and an offset of 2, capturing first makes the final value
        // 7.
        if (!t.startCaptured) CaptureStart(t);
        Apply(t, FinalValue(t));
    }
    Free(h.index);
}

// The slots stay in the pool and their generations carry on, so handles from before the call
// remain invalid when the slots are used again.
void TweenManager::Clear() {
    for (std::uint32_t i = 0; i < highWater_; ++i)
        if (used_[i]) Free(i);
}

// ---- Values -------------------------------------------------------------------------------

Vector4 TweenManager::ReadValue(TweenProperty property, TweenTarget target) {
    return target.Drives(property) ? ReadRaw(property, target.object()) : Vector4(0.f);
}

void TweenManager::WriteValue(TweenProperty property, TweenTarget target, const Vector4& value) {
    if (target.Drives(property)) WriteRaw(property, target.object(), value);
}

// A static_cast from a void pointer neither checks nor adjusts the address, so target must have
// been stored as a pointer to the very type its case names. The typed starters ensure this through
// their parameters.
Vector4 TweenManager::ReadRaw(TweenProperty property, const void* target) {
    if (!target) return Vector4(0.f);
    switch (property) {
    case TweenProperty::LocalPosition:
        return {static_cast<const Transform*>(target)->localPosition(), 0.f};
    case TweenProperty::Position:
        return {static_cast<const Transform*>(target)->position(), 0.f};
    case TweenProperty::LocalScale:
        return {static_cast<const Transform*>(target)->localScale(), 0.f};
    case TweenProperty::LocalRotation:
        return {static_cast<const Transform*>(target)->localEulerAngles(), 0.f};
    case TweenProperty::MaterialColor:
        return FromColor(static_cast<const MeshRenderer*>(target)->material.color);
    case TweenProperty::MaterialTextureOffset:
        return {static_cast<const MeshRenderer*>(target)->material.textureOffset, 0.f, 0.f};
    case TweenProperty::GraphicColor:
        return FromColor(static_cast<const Graphic*>(target)->color);
    case TweenProperty::GraphicAlpha:
        return Vector4(static_cast<const Graphic*>(target)->color.a);
    case TweenProperty::CanvasGroupAlpha:
        return Vector4(static_cast<const CanvasGroup*>(target)->alpha);
    case TweenProperty::TextMeshColor:
        return FromColor(static_cast<const TextMesh*>(target)->color);
    case TweenProperty::Float:
        break;
    }
    return Vector4(0.f);
}

void TweenManager::WriteRaw(TweenProperty property, void* target, const Vector4& v) {
    if (!target) return;
    switch (property) {
    case TweenProperty::LocalPosition:
        // Positions, scales, rotations and texture offsets are written unclamped, so an
        // overshooting curve really passes the end and comes back; colours and alphas are clamped
        // instead.
        static_cast<Transform*>(target)->SetLocalPosition(Vector3(v));
        break;
    case TweenProperty::Position:
        static_cast<Transform*>(target)->SetPosition(Vector3(v));
        break;
    case TweenProperty::LocalScale:
        static_cast<Transform*>(target)->SetLocalScale(Vector3(v));
        break;
    case TweenProperty::LocalRotation:
        static_cast<Transform*>(target)->SetLocalEulerAngles(Vector3(v));
        break;
    case TweenProperty::MaterialColor:
        static_cast<MeshRenderer*>(target)->material.color = ToColor(v);
        break;
    case TweenProperty::MaterialTextureOffset:
        static_cast<MeshRenderer*>(target)->material.textureOffset = Vector2(v.x, v.y);
        break;
    case TweenProperty::GraphicColor:
        static_cast<Graphic*>(target)->color = ToColor(v);
        break;
    case TweenProperty::GraphicAlpha:
        // Only the alpha changes here, but a GraphicColor tween writes alpha as well. Start
        // replaces tweens of the same property only, so if both run on one graphic, the one in the
        // higher slot writes last.
        static_cast<Graphic*>(target)->color.a = Mathf::Clamp01(v.x);
        break;
    case TweenProperty::CanvasGroupAlpha:
        static_cast<CanvasGroup*>(target)->alpha = Mathf::Clamp01(v.x);
        break;
    case TweenProperty::TextMeshColor:
        static_cast<TextMesh*>(target)->color = ToColor(v);
        break;
    case TweenProperty::Float:
        break;
    }
}

Vector4 TweenManager::Read(const Tween& t) const {
    // A Float tween without a getter starts from 0.
    if (t.property == TweenProperty::Float) return Vector4(t.getter ? t.getter() : 0.f);
    return ReadRaw(t.property, t.target);
}

void TweenManager::Apply(Tween& t, const Vector4& value) {
    if (t.property == TweenProperty::Float) {
        if (t.setter) t.setter(value.x);
        return;
    }
    WriteRaw(t.property, t.target, value);
}

void TweenManager::CaptureStart(Tween& t) {
    t.startValue = Read(t);
    // From here on endValue is absolute. This must happen once per tween, which startCaptured
    // ensures; a second capture would add the offset again. Relative rotations are not shortened,
    // so an offset of 720 makes two full turns.
    if (t.isRelative) {
        t.endValue = t.startValue + t.endValue;
    } else if (t.property == TweenProperty::LocalRotation) {
        // The end is moved next to the start, not the other way round, so the first update does
        // not jump. Going from 350 to 10 gives an end of 370.
        for (int axis = 0; axis < 3; ++axis)
            t.endValue[axis] = t.startValue[axis] + ShortestTurn(t.startValue[axis], t.endValue[axis]);
    }
    t.startCaptured = true;
}

Vector4 TweenManager::ValueAt(const Tween& t, int loop, float progress) const {
    const Vector4 change = t.endValue - t.startValue;
    switch (t.loopType) {
    case LoopType::Restart:
        break;
    case LoopType::Yoyo:
        // Odd loops read the same curve backwards: at progress 0.25 the ease is evaluated at 0.75,
        // so the value retraces the path of the loop before.
        if (loop % 2 == 1) return t.startValue + change * Evaluate(t.ease, 1.f - progress);
        break;
    case LoopType::Incremental:
        // The loops already played count as whole changes. From 0 to 10, loop 2 at an eased
        // progress of 0.5 gives 10 * 2.5 = 25.
        return t.startValue + change * (static_cast<float>(loop) + Evaluate(t.ease, progress));
    }
    return t.startValue + change * Evaluate(t.ease, progress);
}

Vector4 TweenManager::FinalValue(const Tween& t) const {
    // An endless tween has no last loop: it stops at the end of the loop it is in.
    const int last = t.loops < 0 ? t.completedLoops : std::max(t.loops, 1) - 1;
    // Where a tween ends depends on its loop type. Going from 0 to 10, three Restart loops end at
    // 10, two Yoyo loops end back at 0 because loop 1 is odd, and three Incremental loops end at
    // 30.
    return ValueAt(t, last, 1.f);
}

// ---- Frame --------------------------------------------------------------------------------

void TweenManager::Advance(float dt) {
    if (!(dt >= 0.f)) dt = 0.f; // a negative or NaN frame time never runs a tween backwards
    // On wrap-around 0 is skipped, as Start stamps it on tweens begun outside Advance.
    if (++advancePass_ == 0) advancePass_ = 1;
    advancing_ = true;
    // Callbacks may start tweens (growing the pool) or kill them; both are safe here because
    // the walk goes by index and rechecks each slot.
    for (std::uint32_t i = 0; i < highWater_; ++i) {
        if (!used_[i]) continue;
        Tween& t = slots_[i];
        // A held tween does not count down its delay either.
        if (t.bornInAdvance == advancePass_ || !t.playing) continue;

        float step = dt;
        if (t.delayElapsed < t.delay) {
            t.delayElapsed += step;
            if (t.delayElapsed < t.delay) continue;
            // Only the time beyond the delay goes into the first loop. With a delay of 0.5, 0.4
            // already waited and a dt of 0.25, the step is 0.15.
            step = t.delayElapsed - t.delay;
        }
        // Captured after the wait, so whatever moved the target during the delay is taken as the
        // starting point.
        if (!t.startCaptured) CaptureStart(t);

        const int loops = t.loops == 0 ? 1 : t.loops;
        // A zero, negative or NaN duration finishes on the first update, even for an endless
        // tween. This also keeps the divisions by duration below from seeing such a value.
        bool finished = !(t.duration > 0.f);
        if (!finished) {
            t.elapsed += step;
            if (t.elapsed >= t.duration) {
                // A long frame can cover several loops. With a duration of 0.5 and elapsed at 1.2,
                // whole is 2 and 0.2 seconds remain in the current loop. Using double keeps the
                // sum with completedLoops from overflowing an int.
                const double whole = std::floor(static_cast<double>(t.elapsed) / t.duration);
                if (loops > 0 && t.completedLoops + whole >= loops) {
                    finished = true;
                } else {
                    t.elapsed = static_cast<float>(t.elapsed - whole * t.duration);
                    // Rounding back to float can land just outside the loop, and an infinite dt
                    // leaves NaN; the negated test catches both.
                    if (!(t.elapsed >= 0.f && t.elapsed < t.duration)) t.elapsed = 0.f;
                    t.completedLoops =
                        static_cast<int>(std::min<double>(t.completedLoops + whole, kLoopCountCap));
                    // The remainder keeps an odd count odd, so a Yoyo tween does not switch
                    // direction. An Incremental tween needs the count itself, as ValueAt
                    // multiplies the change by it.
                    if (loops < 0 && t.loopType != LoopType::Incremental &&
                        t.completedLoops >= kLoopCountCap - 2)
                        t.completedLoops %= 2;
                }
            }
        }
        if (!finished) {
            Apply(t, ValueAt(t, t.completedLoops, t.elapsed / t.duration));
            continue;
        }
        // Writes the exact final value, however far the frame ran past the end.
        Apply(t, FinalValue(t));
        // The callback is moved out first because Free clears it, and the slot is freed before the
        // call. Inside the callback the tween's handle is therefore already invalid, and a tween
        // started there may take this same slot; its stamp keeps it from updating in this pass.
        std::function<void()> callback = std::move(t.onComplete);
        Free(i);
        if (callback) callback();
    }
    advancing_ = false;
}

} // namespace engine
