#pragma once
// The object a property tween drives, with its kind: a tween started on an object of the wrong
// type for its property is refused where it is started instead of writing through the wrong
// type later.

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class MeshRenderer;
class TextMesh;
class Transform;

class TweenTarget {
public:
    enum class Kind : std::uint8_t { None, Transform, MeshRenderer, Graphic, CanvasGroup, TextMesh };

    TweenTarget() = default;
    // A null object makes an empty target.
    TweenTarget(Transform* t) : kind_(t ? Kind::Transform : Kind::None), object_(t) {}
    TweenTarget(MeshRenderer* r) : kind_(r ? Kind::MeshRenderer : Kind::None), object_(r) {}
    TweenTarget(Graphic* g) : kind_(g ? Kind::Graphic : Kind::None), object_(g) {}
    TweenTarget(CanvasGroup* g) : kind_(g ? Kind::CanvasGroup : Kind::None), object_(g) {}
    TweenTarget(TextMesh* t) : kind_(t ? Kind::TextMesh : Kind::None), object_(t) {}

    Kind kind() const { return kind_; }
    void* object() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    /// The kind of object `property` belongs to (None for Float, which has no object).
    static Kind KindOf(TweenProperty property);
    /// Whether this target is an object of the kind `property` belongs to.
    bool Drives(TweenProperty property) const { return object_ && KindOf(property) == kind_; }

private:
    Kind kind_ = Kind::None;
    void* object_ = nullptr;
};

} // namespace engine
