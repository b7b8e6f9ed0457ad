#pragma once
// The screens around the match, built into the match scene on a canvas of their own above the
// HUD: the skin shop (chooser and grid) with its display tank and preview turret, the
// permanent upgrades, settings with the AI-difficulty pop-up, and the tutorial. Every screen
// starts switched off; the menu controller opens them and wires their transitions.

#include <string_view>

namespace engine {
class GameObject;
}

namespace polytank {
class ControlsPage;
class SettingsScreen;
class ShootManager_Shop;
class SkinShop;
class TutorialScreen;
class UpgradeStatsScreen;
} // namespace polytank

namespace app {

struct MatchContext;

struct MetaScreens {
    polytank::SkinShop* shop = nullptr;
    polytank::UpgradeStatsScreen* upgrades = nullptr;
    polytank::SettingsScreen* settings = nullptr;
    polytank::TutorialScreen* tutorial = nullptr;
    polytank::ControlsPage* controls = nullptr;
    engine::GameObject* shopPlayer = nullptr; // the display tank: "Mesh"/"Bodies"/<skin> like a tank
    polytank::ShootManager_Shop* turret = nullptr;
};

/// Builds every meta screen and keeps what it made in `ctx.meta`.
void BuildMetaScreens(MatchContext& ctx);

/// Shows the named skin on a tank-like object ("Mesh"/"Bodies"/<name> on, its siblings off).
void DressBodies(engine::GameObject& tank, std::string_view skin);

// The parts, one builder each (called by BuildMetaScreens).
void BuildShopScreens(MatchContext& ctx, engine::GameObject& canvas, MetaScreens& meta);
void BuildDisplayTank(MatchContext& ctx, MetaScreens& meta);
void BuildUpgradesScreen(MatchContext& ctx, engine::GameObject& canvas, MetaScreens& meta);
void BuildSettingsScreens(MatchContext& ctx, engine::GameObject& canvas, MetaScreens& meta);
void BuildTutorialScreen(MatchContext& ctx, engine::GameObject& canvas, MetaScreens& meta);

} // namespace app
