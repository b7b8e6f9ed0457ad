#pragma once
// The arena's tuning for a match scene: the floor's size, how many shapes and gems it holds,
// how many bullets the pool makes before play, and whether shapes off screen keep drifting.
// The defaults are the single-player match; the stress scenarios build larger arenas.
//
// The match's numbers: the floor is 100 x 100 and the tilted follow camera sees a stretch of it
// some 40 units deep, so 150 shapes keep about ten on screen (tanks clear their neighbourhood,
// fresh shapes appear anywhere): something to shoot within a second of driving in any
// direction, yet room to dodge between them; 24 gems put two or three in view. Each needs a
// free 6 x 6 spot, which leaves over half the floor free even when all are placed. 400 bullets
// are enough for the player and a crowd of bots firing at once; the pool grows past them only
// in the busiest fights.

namespace app {

struct ArenaTuning {
    float floorSize = 100.f; // side of the square floor, world units
    int startShapes = 150;   // shapes in play, all the time
    int startDiamonds = 24;  // gems in play, all the time
    int bulletsInAdvance = 400;
    // Off-screen shapes normally stand still with their colliders off until they come into
    // view; with this set every shape drifts and collides wherever it is.
    bool shapesAlwaysSimulated = false;
};

} // namespace app
