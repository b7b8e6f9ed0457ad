#pragma once
// Drawable UI widgets: a coloured image and a text label, both filling their RectTransform.
// A live graphic (enabled, on an active object with a RectTransform) is registered with its
// scene's UiWorld, which draws it and routes pointers to it.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {

struct Sprite;
struct UiDrawCommand;
class RectTransform;

class Graphic : public Component {
public:
    Graphic() = default;
    /// Copies the authored look; the copy registers on its own when it goes live.
    Graphic(const Graphic& other);

    Color color = Color::white();
    bool raycastTarget = true; // takes pointer events
    /// World labels (names over tanks) fade out where this graphic covers them, so a HUD
    /// panel never has text showing through or cut at its edge.
    bool hidesWorldLabels = false;

    RectTransform* rectTransform() const;

    /// Colour multiplied over `color` by the selectable that uses this graphic (pressed or
    /// disabled tint); the authored colour itself is left alone.
    Color tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    /// Alpha multiplied over the colour by a toggle showing or hiding its check mark.
    float stateAlpha() const { return stateAlpha_; }
    void SetStateAlpha(float a) { stateAlpha_ = a; }
    /// The colour drawn before group alphas: color x tint x state alpha.
    Color drawColor() const;
    /// Whether this graphic is registered with its scene's UiWorld.
    bool registered() const { return worldIndex_ >= 0; }
    /// Fills the kind-specific part of `cmd` (its rectangle and colour are set already);
    /// `pixelsPerUnit` converts canvas units to pixels. False when there is nothing to draw.
    virtual bool FillDrawCommand(UiDrawCommand& cmd, float pixelsPerUnit) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiWorld;
    int worldIndex_ = -1;
    RectTransform* registeredOn_ = nullptr;
    Graphic* nextOnObject_ = nullptr; // next live graphic on the same RectTransform
    Color tint_ = Color::white();
    float stateAlpha_ = 1.f;
};

class Image : public Graphic {
    POLY_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillOrigin { Left, Bottom, Radial };

    Sprite* sprite = nullptr; // nullptr draws a plain rectangle in `color`
    Type type = Type::Simple;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.f;   // 0 .. 1, for Filled
    float cornerRadius = 0.f; // rounded corners, in canvas units
    bool preserveAspect = false;

    bool FillDrawCommand(UiDrawCommand& cmd, float pixelsPerUnit) const override;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A text label. With richText, <color=name>...</color> and <color=#RRGGBB>...</color> tags
/// colour parts of the text (see RichText.h); text a player typed must be set with richText off
/// or escaped with EscapeRichText. Without richText the text is always shown as it stands.
class Text : public Graphic {
    POLY_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 24.f; // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = false;
    bool bold = false;
    bool outline = false; // dark outline for text over the arena
    bool wrap = false;

    bool FillDrawCommand(UiDrawCommand& cmd, float pixelsPerUnit) const override;
};

} // namespace engine
