#pragma once
// The single-player match scene ("MainScene") is built by one function per subsystem, called
// in a fixed order by BuildMatchScene. Each builder finds what earlier ones made in the shared
// MatchContext; every object it creates belongs to the scene.
//
// Order: services, icons, tank template, player, presentation, bullet pool, arena, HUD, bots,
// scoreboard, the screens around the match (BuildMetaScreens.h), menus, match start.

#include "game/core/ClassCatalogue.h"
#include "game/core/GameTypes.h"
#include "game/core/MatchTuning.h"

#include "engine/math/Math.h"

#include <cstdint>

namespace engine {
class CircleCollider;
class GameObject;
class MeshRenderer;
class Scene;
class Transform;
} // namespace engine

namespace polytank {
class AllReferencesManager;
class GameController;
class GameValues_Manager;
class Joystick;
} // namespace polytank

namespace app {

struct MetaScreens;

/// Physics layers of the match, named by BuildServices.
struct MatchLayers {
    static constexpr int Default = 0;
    static constexpr int Tank = 8;
    static constexpr int Shape = 9;
    static constexpr int Diamond = 10;
    static constexpr int Bullet = 11;
    static constexpr int Mob = 12;
    static constexpr int Wall = 13;
};

/// The tuning a match scene is built with unless its builder says otherwise (MatchScene.h).
polytank::MatchTuning& CurrentMatchTuning();

/// What the builders share while the match scene is built.
struct MatchContext {
    engine::Scene& scene;
    const polytank::ClassCatalogue& catalogue; // classes, cannon layouts and buffs, validated
    std::uint64_t seed = 1;
    polytank::MatchTuning tuning =
        CurrentMatchTuning(); // arena, counts and the bots' tuning this scene is built with
    // Off-screen shapes normally stand still with their colliders off until they come into
    // view; with this set every shape drifts and collides wherever it is.
    bool shapesAlwaysSimulated = false;
    // The multiplayer scene shares these builders: it has no single-player menus, and its
    // screen flow restarts the player's tank itself.
    bool multiplayer = false;

    // Services (BuildServices).
    polytank::GameController* gameController = nullptr;
    polytank::GameValues_Manager* gameValues = nullptr;
    engine::Transform* arenaRoot = nullptr; // parent of the floor and the walls

    // The shared tank (BuildTankTemplate): a template every tank is instantiated from. It has
    // no controller; BuildPlayer and BuildBots add PlayerMovement or AIMovement to their copies.
    engine::GameObject* tankTemplate = nullptr;

    // The player's tank (BuildPlayer).
    engine::GameObject* player = nullptr;
    polytank::AllReferencesManager* playerHub = nullptr;
    polytank::Joystick* sticks = nullptr; // the touch area with the two sticks, for the HUD

    // The screens around the match (BuildMetaScreens).
    MetaScreens* meta = nullptr;
};

/// GameController and GameValues_Manager with their tags, the floor, the wall template, the
/// stored-key creation, and the physics layers.
void BuildServices(MatchContext& ctx);
/// Draws the icons of the classes in slice `slice` of `slices` (and, with the last slice, the
/// buffs') and gives them to the match rules' classes and buffs. Drawing them all takes longer
/// than a frame, so a background load spreads the slices over frames.
void BuildIcons(MatchContext& ctx, int slice, int slices);
/// The shared tank template with one cannon set per class of the catalogue.
void BuildTankTemplate(MatchContext& ctx);
/// Adds the ram rules and the drone sets to the tank template (called by BuildTankTemplate).
void AddTankCombat(MatchContext& ctx, engine::GameObject& tank);
/// The player's tank, instantiated from the template, with its controller.
void BuildPlayer(MatchContext& ctx);
/// Main camera with its follow component, audio and particles.
void BuildPresentation(MatchContext& ctx);
/// The bullet pool service.
void BuildBulletPool(MatchContext& ctx);
/// A bullet template without its hit rules or driver: the ball in `color` with its ground
/// shadow as first child, a kinematic trigger body tagged `tag`, and its flight.
engine::GameObject& BuildBulletBody(engine::Scene& scene, const char* name, const char* tag,
                                    engine::Color color);
/// Shapes and diamonds with their services.
void BuildArena(MatchContext& ctx);

/// What every shape template has, in single-player and multiplayer alike: a kinematic trigger
/// body tagged "Shape", the spinning mesh child with its renderer, and the floating health bar.
struct ShapeBody {
    engine::GameObject* root = nullptr;
    engine::CircleCollider* collider = nullptr;
    engine::MeshRenderer* renderer = nullptr; // on the mesh child
    engine::Transform* mesh = nullptr;        // the spinning first child
    engine::GameObject* healthCanvas = nullptr;
    engine::Transform* healthFill = nullptr; // x scale = health fraction
};
/// A shape template of `type`'s look and size named `templateName`, without behaviour.
ShapeBody BuildShapeBody(engine::Scene& scene, polytank::Shapes type, const char* templateName);
/// What every gem template has: a kinematic trigger body tagged "Diamond" and its renderer.
struct DiamondBody {
    engine::GameObject* root = nullptr;
    engine::CircleCollider* collider = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};
/// A gem template named `templateName`, without behaviour.
DiamondBody BuildDiamondBody(engine::Scene& scene, const char* templateName);
/// The in-match HUD.
void BuildHud(MatchContext& ctx);
/// The match's pop-ups, kill notice, gem counter and low-health warning (after the HUD).
void BuildNotices(MatchContext& ctx);
/// The bots with their spawner.
void BuildBots(MatchContext& ctx);
/// The live top-ten board.
void BuildScoreboard(MatchContext& ctx);
/// The menu screens with their controller (Ui_Manager, created by BuildServices), the shop's
/// display tank and the keyboard and gamepad focus.
void BuildMenus(MatchContext& ctx);
/// The match session that keeps the run's records; scenarios that stage a match start it at once.
void BuildMatchStart(MatchContext& ctx);

} // namespace app
