#pragma once
// Drawable UI widgets: a coloured image and a text label, both filling their RectTransform.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {

struct Sprite;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true; // takes pointer events

    RectTransform* rectTransform() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiWorld;
    int worldIndex_ = -1;
};

class Image : public Graphic {
    POLY_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillOrigin { Left, Bottom, Radial };

    Sprite* sprite = nullptr; // nullptr draws a plain rectangle in `color`
    Type type = Type::Simple;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.f;
    float cornerRadius = 0.f; // rounded corners, in canvas units
    bool preserveAspect = false;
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
/// colour parts of the text; text a player typed must be set with richText off (or escaped).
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
};

} // namespace engine
