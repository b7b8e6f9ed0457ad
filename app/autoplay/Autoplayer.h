#pragma once
// The built-in autoplayer: plays the player's tank through the same controls a person uses.
// Each frame, before the frame runs, it writes a gamepad's sticks and the stat keys into the
// input, which the device controls hand to the two on-screen sticks. It aims (with a little
// lead) and fires at the nearest shape or bot, keeps moving around its target, backs away when
// hurt, wanders when there is nothing to shoot, spends every upgrade point, and takes a class
// or a buff whenever one is offered. Around the match it uses the menus with the mouse, as a
// player would: it presses Play, and at a game over sometimes revives, sometimes takes the free
// gems, answers the reward pop-up, and restarts or now and then goes back to the main menu.

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>
#include <string_view>

namespace engine {
class Selectable;
class Collider;
class Scene;
struct InputState;
} // namespace engine

namespace engine {
class Button;
}

namespace polytank {
class AllReferencesManager;
class Ui_Manager;
} // namespace polytank

namespace app {

class Autoplayer : public engine::Component {
    POLY_COMPONENT(Autoplayer)
public:
    Autoplayer() = default;
    Autoplayer(const Autoplayer& other);
    ~Autoplayer() override;

    polytank::AllReferencesManager* player = nullptr; // the tank it plays
    polytank::Ui_Manager* menus = nullptr;            // the menus it presses through
    float menuSeconds = 1.2f;                         // seconds it looks at a screen before pressing anything
    float reviveChance = 0.4f;                        // of taking an unused revive at a game over
    float freeGemsChance = 0.6f;                      // of taking unused free gems at a game over
    float toMenuChance = 0.2f;                        // of going back to the main menu instead of restarting
    float acceptOfferChance = 0.5f;                   // of accepting the reward pop-up's offer
    float sightRange = 24.f;     // half-size of the square searched for targets, world units
    float shapeDistance = 9.f;   // distance kept from a shape being shot
    float tankDistance = 13.f;   // distance kept from a bot being fought
    float retreatHealth = 0.55f; // health fraction below which it backs away
    float orbitSeconds = 3.5f;   // seconds before it swaps the direction it circles in
    float wallMargin = 7.f;      // distance from the arena's edge where it turns back

    // Report figures.
    int classesTaken = 0;
    int buffsTaken = 0;
    int pointsSpent = 0;

    /// Writes this frame's controls into `in`.
    void Drive(engine::InputState& in);

    /// The autoplayer of the running scene, if any.
    static Autoplayer* Current() { return current_; }
    /// The match scenario's input hook: lets the scene's autoplayer drive, if there is one.
    static void DriveScene(engine::Scene& scene, engine::InputState& in);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    struct Target {
        engine::Vector3 position{0.f};
        engine::Vector3 velocity{0.f};
        float distance = 0.f;
        bool isTank = false;
        bool found = false;
    };
    /// The best thing to shoot within sight; `threat` gets the nearest much stronger bot.
    Target FindTarget(const engine::Vector3& from, bool preferTanks, Target* threat);
    engine::Vector2 Steer(const engine::Vector3& from, const Target& target, const Target& threat, bool hurt);
    engine::Vector2 WallPush(const engine::Vector3& from) const;
    void SpendPoints(engine::InputState& in);
    void TakeOffers();
    /// Presses through the menus; true while a menu screen has the input.
    bool DriveMenus(engine::InputState& in);
    /// Starts a mouse click on `button` (down this frame, up the next).
    void Click(engine::Selectable* button);
    /// On a screen around the match: what a curious player presses there; false to leave it.
    bool PressOnMetaScreen(std::string_view screen);

    static inline Autoplayer* current_ = nullptr;
    static constexpr int kBuffer = 96;
    std::array<engine::Collider*, kBuffer> found_{};
    engine::Vector3 wanderGoal_{0.f};
    float wanderUntil_ = 0.f;
    float orbitSign_ = 1.f;
    float orbitUntil_ = 0.f;
    int heldKey_ = -1;                       // the stat key pressed last frame, released this frame
    const char* screen_ = nullptr;           // the screen seen last frame
    float screenSince_ = 0.f;                // scene time it appeared
    int pressesOnScreen_ = 0;                // presses made on it since
    engine::Selectable* clicking_ = nullptr; // the button a click is under way on
    bool clickDown_ = false;                 // the press went down last frame
    bool playedOnce_ = false;                // Play was pressed at least once
    // Back on the main menu after a match it tours the screens around the match: the shop (a
    // skin is chosen), the upgrades, settings, the tutorial's tabs and the difficulty pop-up,
    // whose OK starts the next match.
    int tourStep_ = -1; // the next main-menu button of the tour; -1 when not touring
};

} // namespace app
