#pragma once
// Match scenes staged for a look at the arena and the HUD: a tank with points to spend, one
// offered its first class, one flying drones.

namespace app {

/// Registers "arena/levelup", "arena/classchoice" and "arena/drones".
void RegisterArenaShots();

} // namespace app
