#pragma once
// The built-in autoplayer: plays the player's tank through the same controls a person uses.
// Each frame, before the frame runs, it writes a gamepad's sticks and the stat keys into the
// input, which the device controls hand to the two on-screen sticks. It aims (with a little
// lead) and fires at the nearest shape, keeps moving around its target, backs away from bots
// (firing at them) and when hurt, wanders when there is nothing to shoot, spends every upgrade
// point, and takes a class or a buff whenever one is offered. It plays each kind of class as it
// is meant to be played: a rammer drives into what it fights, a slow-round class fights at its
// rounds' short reach.
// Given a goal class, it takes the classes on the way to it, which is how the classes can be
// compared on the same seed: every run is the same up to the first class change.
// Around the match it uses the menus with the mouse, as a player would: it presses Play, and at
// a game over sometimes revives, sometimes takes the free gems, answers the reward pop-up, and
// restarts or now and then goes back to the main menu; the first game over of a run goes
// straight back there, rewards left. On the main menu after a match it tours the screens
// around the match (MenuTour) before it plays again.
// Like a person it is not perfect: its skill sets how wide of the mark it aims, how often it
// sees a bot's shot coming and steps aside, and how long it keeps clear of bots and crowds
// after coming back to life.

#include "app/autoplay/MenuTour.h"

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Scene;
struct InputState;
} // namespace engine

namespace engine {
class Selectable;
}

namespace polytank {
class AllReferencesManager;
class Ui_Manager;
struct BaseUpgrade;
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
    int rammerLevelMargin = 6;   // levels a bot may be above a rammer that still takes it on
    std::string goal;            // class to head for; "" chooses among the offered classes at random
    /// 0 .. 1. At 1 it aims true and sees every shot coming; at 0 it aims up to
    /// `maxAimErrorDegrees` off and never dodges.
    float skill = 1.f;
    float maxAimErrorDegrees = 16.f; // aim error at skill 0, either way
    float cautionSeconds = 15.f;     // after a respawn, time it keeps clear of every bot (at skill 1)
    int crowdSize = 3;               // this many bots near at once is a crowd it backs away from
    float crowdRadius = 16.f;        // how near counts, world units
    float threatRadius = 22.f;       // a bot it keeps away from is backed away from this near
    int sparseShapes = 6;            // fewer shapes in sight than this: it drives on to richer ground

    // Report figures.
    int classesTaken = 0;
    int buffsTaken = 0;
    int pointsSpent = 0;
    int dodges = 0;           // shots it stepped aside from
    bool goalReached = false; // the goal class was taken at least once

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
    Target FindTarget(const engine::Vector3& from, bool preferTanks, bool careful, Target* threat);
    /// A sideways step away from a bot's shot about to hit, or zero.
    engine::Vector2 Dodge(const engine::Vector3& from);
    /// Turns the aim by this moment's aim error.
    engine::Vector2 Miss(const engine::Vector2& aim);
    engine::Vector2 Steer(const engine::Vector3& from, const Target& target, const Target& threat, bool hurt);
    engine::Vector2 WallPush(const engine::Vector3& from) const;
    /// The way to back off from a bot in direction `away`: away from it, towards open floor
    /// and shapes.
    engine::Vector2 EscapeDirection(const engine::Vector3& from, const engine::Vector2& away) const;
    /// Where the shapes lie thickest, weighed by how far away that is, including off-screen
    /// ones (a player remembers where it has not farmed yet); false if the arena has none.
    bool RichestGround(const engine::Vector3& from, engine::Vector3& out);
    void SpendPoints(engine::InputState& in);
    void TakeOffers();
    /// Presses through the menus; true while a menu screen has the input.
    bool DriveMenus(engine::InputState& in);
    /// Starts a mouse click on `control` (down this frame, up the next).
    void Click(engine::Selectable* control);
    /// The offered class on the way to `goal` (the goal itself or one of its ancestors), if any.
    polytank::BaseUpgrade* TowardGoal(const std::vector<polytank::BaseUpgrade*>& offered) const;
    /// The distance it keeps from a target: its rounds' reach for a slow-round class, none for a
    /// rammer.
    float KeepDistance(bool fromTank) const;
    bool Rams() const;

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
    engine::Selectable* clicking_ = nullptr; // the control a click is under way on
    bool clickDown_ = false;                 // the press went down last frame
    bool playedOnce_ = false;                // Play was pressed at least once
    MenuTour tour_;
    bool wasAlive_ = false;
    float lifeStarted_ = 0.f; // scene time the current life began
    float aimError_ = 0.f;    // degrees, redrawn now and then
    float aimErrorUntil_ = 0.f;
    float nextDodgeLook_ = 0.f; // scene time it next looks out for shots
    engine::Vector2 dodgeDir_{0.f};
    float dodgeUntil_ = 0.f;
    engine::Vector3 crowdCentre_{0.f};
    int crowd_ = 0;                   // bots within crowdRadius at the last search
    int shapesInSight_ = 0;           // shapes within sight at the last search
    engine::Vector2 shapeAvoid_{0.f}; // away from the shapes in its way, stronger the closer they are
    Target nearestDanger_;            // the nearest bot in sight it keeps away from, at the last search
    engine::Vector3 lastThreat_{0.f}; // where the last bot it backed away from was
    float lastThreatAt_ = -100.f;     // scene time it was seen there
    engine::Vector2 escapeDir_{0.f};  // the way it is backing off
    float escapeUntil_ = 0.f;         // scene time that way is judged again
    engine::Vector3 richGoal_{0.f};
    bool hasRichGoal_ = false;
    float richGoalUntil_ = 0.f;       // scene time the goal is chosen again
    static constexpr int kCells = 10; // the arena's side in cells, for judging where shapes lie
    std::array<int, kCells * kCells> cellShapes_{};
};

} // namespace app
