#pragma once
// A text label placed in the world (a bot's name and score) and drawn over the scene, centred
// on its object's position projected to the screen. The text is always shown literally.
// Its height either follows the perspective (`characterSize` in world units) or, with
// `screenSize` set, stays one size on screen wherever the label stands.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {

class TextMesh : public Component {
    POLY_COMPONENT(TextMesh)
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 1.f; // text height in world units
    /// Text height in pixels on a screen whose shorter side is 720 pixels (scaled with the
    /// screen); 0 sizes the text by `characterSize` and the distance instead.
    float screenSize = 0.f;
    bool outline = true; // dark outline for readability over the floor

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    int worldIndex_ = -1;
};

} // namespace engine
