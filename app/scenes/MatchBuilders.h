#pragma once
// The single-player match scene ("MainScene") is built by one function per subsystem, called
// in a fixed order by BuildMatchScene. Each builder finds what earlier ones made in the shared
// MatchContext; every object it creates belongs to the scene.
//
// Order: services, tank template, player, presentation, bullet pool, arena, HUD, bots,
// scoreboard, menus, the screens around the match (BuildMetaScreens.h), match start.

#include "game/core/ClassCatalogue.h"

#include <cstdint>

namespace engine {
class GameObject;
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

/// What the builders share while the match scene is built.
struct MatchContext {
    engine::Scene& scene;
    const polytank::ClassCatalogue& catalogue; // classes, cannon layouts and buffs, validated
    std::uint64_t seed = 1;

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
/// Shapes and diamonds with their services.
void BuildArena(MatchContext& ctx);
/// The in-match HUD.
void BuildHud(MatchContext& ctx);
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
