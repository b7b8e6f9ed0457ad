#include "game/weapons/BulletFlights.h"

#include "game/match/AllReferencesManager.h"
#include "game/weapons/BulletMovement.h"
#include "game/weapons/BulletMovement_Singleplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace polytank {

void FlightLink::Report() const {
    if (!flying) return;
    if (live && started)
        flying->Mark(place);
    else
        flying->Clear(place);
}

void BulletFlights::Adopt(BulletMovement_Singleplayer& bullet) {
    FlightLink& link = bullet.flightLink;
    if (link.flying) return;
    link.flying = flying_;
    link.place = static_cast<int>(bullets_.size());
    bullets_.push_back({&bullet, bullet.bulletMovement, &bullet.transform()});
    flying_->Track(static_cast<int>(bullets_.size()), false);
    link.Report();
}

void BulletFlights::Update() {
    // The scene would call each bullet's Update in this order, with this frame's clock, so the
    // moves, the landings and their sparks come out the same.
    const float dt = engine::Time::deltaTime();
    const float now = engine::Time::time();
    const int count = static_cast<int>(bullets_.size());
    // Ahead, the lines a flight reads of the driver, the flight, the transform (not the object:
    // a move never asks it) and the shooter it had last frame, which it nearly always still has.
    constexpr int kAhead = 8;
    const SlotMarks& marks = *flying_;
    int ahead = marks.NextMarked(0);
    for (int skip = 0; skip < kAhead && ahead >= 0; ++skip)
        ahead = marks.NextMarked(ahead + 1);
    for (int i = marks.NextMarked(0); i >= 0 && i < count; i = marks.NextMarked(i + 1)) {
        if (ahead >= 0 && ahead < count) {
            const Parts& next = bullets_[static_cast<std::size_t>(ahead)];
            __builtin_prefetch(&next.driver->bulletMovement);
            if (next.flight) next.flight->PrefetchMove();
            next.transform->PrefetchForMove();
            // Its third line too: the turn a kept step checks.
            __builtin_prefetch(reinterpret_cast<const char*>(next.transform) + 128);
            if (next.shooter) __builtin_prefetch(&next.shooter->gameValues_Manager);
            ahead = marks.NextMarked(ahead + 1);
        }
        Parts& bullet = bullets_[static_cast<std::size_t>(i)];
        bullet.driver->Fly(dt, now);
        bullet.shooter = bullet.flight ? bullet.flight->localReferencesManager : nullptr;
    }
}

} // namespace polytank
