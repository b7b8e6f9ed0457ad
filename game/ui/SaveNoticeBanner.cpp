/*
 * Takes the pending notice once in Start, turns it into printable text, shows the panel and starts
 * the hide timer. From then on the timer and the close button are two ways to the same end, an
 * inactive panel. LateUpdate repeats the layout only while the panel is active, so a hidden banner
 * costs no placing.
 */
#include "game/ui/SaveNoticeBanner.h"

#include "game/persistence/SaveNotice.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace polytank {

void SaveNoticeBanner::Start() {
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    if (panel) panel->SetActive(false);
    // The panel and label are checked before Take, so a notice is taken only when there is
    // somewhere to show it.
    if (!SaveNotice::Pending() || !panel || !message) return;
    // Paths may hold any bytes; only printable text reaches the screen.
    shown_ = engine::Utf8::Printable(SaveNotice::Take());
    message->richText = false;
    message->text = shown_;
    panel->SetActive(true);
    Place();
    StartRoutine("Hide_CR", Hide_CR());
}

void SaveNoticeBanner::LateUpdate() {
    if (panel && panel->activeSelf()) Place(); // the window may be resized while it shows
}

void SaveNoticeBanner::Place() {
    engine::RectTransform* canvas = placement ? engine::AsRect(placement->parent()) : nullptr;
    if (!canvas) return;
    const engine::Vector2 size = canvas->size();
    const float band = size.x - leftClear - rightClear;
    // With a canvas 1000 wide, 200 kept clear on the left and 100 on the right, the band is 700,
    // the width 520 and the left edge 200 + 90 = 290.
    if (band >= minBandWidth) {
        const float width = std::min(maxWidth, band);
        placement->SetAnchors(engine::Vector2(0.f, 1.f), engine::Vector2(0.f, 1.f));
        placement->SetPivot(engine::Vector2(0.f, 1.f));
        placement->SetAnchoredPosition(engine::Vector2(leftClear + (band - width) * 0.5f, -bandTop));
        placement->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    } else {
        // Leaves 16 units on both sides of a narrow canvas: 360 gives a width of 328.
        const float width = std::min(maxWidth, size.x - 32.f);
        placement->SetAnchors(engine::Vector2(0.5f, 1.f), engine::Vector2(0.5f, 1.f));
        placement->SetPivot(engine::Vector2(0.5f, 1.f));
        placement->SetAnchoredPosition(engine::Vector2(0.f, -belowTop));
        placement->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    }
}

void SaveNoticeBanner::Close() {
    StopRoutine("Hide_CR");
    if (panel) panel->SetActive(false);
}

engine::Routine SaveNoticeBanner::Hide_CR() {
    co_await engine::WaitSeconds{showSeconds};
    if (panel) panel->SetActive(false);
}

void SaveNoticeBanner::RemapReferences(const engine::CloneMap& map) {
    map.Remap(panel);
    map.Remap(message);
    map.Remap(closeButton);
    map.Remap(placement);
}

} // namespace polytank
