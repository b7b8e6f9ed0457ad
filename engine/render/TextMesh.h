#pragma once
// A text label placed in the world (a bot's name and score) and drawn over the scene, centred
// on its object's position projected to the screen. The text is always shown literally.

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
    bool outline = true;       // dark outline for readability over the floor

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    int worldIndex_ = -1;
};

} // namespace engine
