// The live top-ten board in the HUD's top-right corner: ten labels the match rules rewrite once
// a second (GameController::playersTexts), on a dim panel that keeps them readable over the
// arena. The player's row is drawn in gold.
#include "app/scenes/MatchBuilders.h"

#include "game/match/GameController.h"
#include "game/match/Scoreboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ShowDuringMatch.h"

#include <string>

namespace app {

using namespace engine;

namespace {
constexpr float kWidth = 250.f;      // canvas units at 1280 x 720
constexpr float kRowHeight = 23.f;   // one row
constexpr float kTitleHeight = 30.f; // the heading
constexpr float kMargin = 14.f;      // from the screen's corner

RectTransform& Rect(GameObject& o) {
    return static_cast<RectTransform&>(o.transform());
}
} // namespace

void BuildScoreboard(MatchContext& ctx) {
    if (!ctx.gameController) return;
    Scene& scene = ctx.scene;
    GameObject& canvasObject = scene.CreateUIObject("Scoreboard Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.sortingOrder = 5;
    // The board belongs to the match: the menus have the screen to themselves.
    auto& shown = canvasObject.AddComponent<polytank::ShowDuringMatch>();
    shown.group = &canvasObject.AddComponent<CanvasGroup>();
    shown.group->alpha = 0.f;
    shown.player = ctx.player;

    const float height = kTitleHeight + kRowHeight * polytank::kScoreboardRows + 10.f;
    GameObject& panel = scene.CreateUIObject("Scoreboard", &canvasObject.transform());
    Rect(panel).Place({1.f, 1.f}, {1.f, 1.f}, {kWidth, height}, {-kMargin, -kMargin});
    auto& plate = panel.AddComponent<Image>();
    // Solid, so names and shapes never show through the rows; bot names fade out beneath it.
    plate.color = Color(0.11f, 0.12f, 0.16f, 1.f);
    plate.hidesWorldLabels = true;
    plate.cornerRadius = 8.f;
    plate.raycastTarget = false;

    GameObject& title = scene.CreateUIObject("Title", &panel.transform());
    Rect(title).Place({0.5f, 1.f}, {0.5f, 1.f}, {kWidth - 20.f, kTitleHeight}, {0.f, -2.f});
    auto& heading = title.AddComponent<Text>();
    heading.text = "Scoreboard";
    heading.fontSize = 20.f;
    heading.bold = true;
    heading.outline = true;
    heading.color = Color(0.95f, 0.96f, 1.f);
    heading.raycastTarget = false;

    polytank::GameController& gc = *ctx.gameController;
    gc.playersTexts.clear();
    for (int i = 0; i < polytank::kScoreboardRows; ++i) {
        GameObject& row = scene.CreateUIObject("Row_" + std::to_string(i), &panel.transform());
        Rect(row).Place({0.f, 1.f}, {0.f, 1.f}, {kWidth - 24.f, kRowHeight},
                        {12.f, -kTitleHeight - kRowHeight * static_cast<float>(i)});
        auto& text = row.AddComponent<Text>();
        text.fontSize = 17.f;
        text.alignment = TextAnchor::MiddleLeft;
        text.outline = true;
        text.raycastTarget = false;
        text.color = gc.scoreboardRowColor;
        // Nicknames are shown as they stand, never read as markup.
        text.richText = false;
        text.text.reserve(40);
        gc.playersTexts.push_back(&text);
    }
}

} // namespace app
