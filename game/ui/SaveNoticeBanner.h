#pragma once
// A panel on the HUD that shows a pending save notice once, when the match starts: for a while,
// or until the player presses its button. It places itself for the screen's shape: in the top
// band between the panels of the two upper corners when that band is wide enough, else
// centred below them (a phone held upright).

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace polytank {

class SaveNoticeBanner : public engine::Component {
    POLY_COMPONENT(SaveNoticeBanner)
public:
    engine::GameObject* panel = nullptr; // hidden until there is a notice
    engine::Text* message = nullptr;     // plain text: paths are shown as they are, never as tags
    engine::Button* closeButton = nullptr;
    float showSeconds = 20.f;                   // how long it stays unless closed
    engine::RectTransform* placement = nullptr; // the banner's rectangle, child of the canvas
    float leftClear = 0.f;  // canvas units kept free at the left of the top band (a corner panel)
    float rightClear = 0.f; // ... and at its right
    float maxWidth = 520.f;
    float minBandWidth = 380.f; // a narrower band puts the banner below the corner panels
    float bandTop = 24.f;       // from the canvas's top edge, in the band
    float belowTop = 390.f;     // ... and below the corner panels

    /// Hides the panel (its button calls this).
    void Close();
    /// The notice this banner showed, or "" (reports and tests).
    const std::string& shown() const { return shown_; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine Hide_CR();
    void Place();
    std::string shown_;
};

} // namespace polytank
