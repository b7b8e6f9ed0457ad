#include "game/weapons/BulletFlights.h"

#include "game/weapons/BulletMovement.h"
#include "game/weapons/BulletMovement_Singleplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace polytank {

namespace {

// Fetches the whole of an object: a flight reads its flags, its place and its world cache.
template <class T> void FetchAll(const void* p) {
    const char* bytes = static_cast<const char*>(p);
    for (std::size_t at = 0; at < sizeof(T); at += 64)
        __builtin_prefetch(bytes + at);
}

} // namespace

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
    bullets_.push_back({&bullet, bullet.bulletMovement, &bullet.transform(), &bullet.gameObject()});
    flying_->Track(static_cast<int>(bullets_.size()), false);
    link.Report();
}

void BulletFlights::Update() {
    // The scene would call each bullet's Update in this order, with this frame's clock, so the
    // moves, the landings and their sparks come out the same.
    const float dt = engine::Time::deltaTime();
    const float now = engine::Time::time();
    const int count = static_cast<int>(bullets_.size());
    constexpr int kAhead = 6;
    int ahead = flying_->NextMarked(0);
    for (int skip = 0; skip < kAhead && ahead >= 0; ++skip)
        ahead = flying_->NextMarked(ahead + 1);
    for (int i = flying_->NextMarked(0); i >= 0 && i < count; i = flying_->NextMarked(i + 1)) {
        if (ahead >= 0 && ahead < count) {
            const Parts& next = bullets_[static_cast<std::size_t>(ahead)];
            FetchAll<BulletMovement_Singleplayer>(next.driver);
            FetchAll<BulletMovement>(next.flight);
            FetchAll<engine::Transform>(next.transform);
            FetchAll<engine::GameObject>(next.object);
            ahead = flying_->NextMarked(ahead + 1);
        }
        bullets_[static_cast<std::size_t>(i)].driver->Fly(dt, now);
    }
}

} // namespace polytank
