#pragma once
// One pass flies every bullet of a pool, in the order the pool made them. Each bullet's own
// Update would have the scene visit every pooled bullet, flying or parked, through parts that
// lie apart; the pass visits only those in flight and fetches the next ones' parts ahead.

#include "game/weapons/SlotMarks.h"

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace polytank {

class AllReferencesManager;
class BulletMovement;
class BulletMovement_Singleplayer;

/// How a bullet tells its pass whether it is flying. A copy of the bullet starts outside any
/// pass: it is adopted, or not, on its own.
struct FlightLink {
    std::shared_ptr<SlotMarks> flying; // the pass's marks, shared so they outlive either side
    int place = -1;                    // the bullet's place in its pass
    bool live = false;                 // enabled and active (its OnEnable came last)
    bool started = false;              // its Start has run, so the scene's Update would reach it
    FlightLink() = default;
    FlightLink(const FlightLink&) {}
    FlightLink& operator=(const FlightLink&) { return *this; }
    /// Marks or unmarks the bullet's place as its two flags now say.
    void Report() const;
};

class BulletFlights : public engine::Component {
    POLY_COMPONENT(BulletFlights)
public:
    BulletFlights() = default;
    /// A copy flies nothing until bullets are adopted into it.
    BulletFlights(const BulletFlights& other) : engine::Component(other) {}

    /// Takes `bullet` into the pass, after every bullet already in it. A bullet already in a
    /// pass stays where it is.
    void Adopt(BulletMovement_Singleplayer& bullet);
    /// Bullets in the pass, flying or not.
    int adopted() const { return static_cast<int>(bullets_.size()); }
    /// Whether the bullet at `place` is flown this frame.
    bool IsFlying(int place) const { return flying_->IsMarked(place); }

protected:
    void Update() override;

private:
    /// What a flight reads of one bullet, kept side by side so it can be fetched ahead.
    struct Parts {
        BulletMovement_Singleplayer* driver = nullptr;
        const BulletMovement* flight = nullptr; // its BulletMovement
        const engine::Transform* transform = nullptr;
        const AllReferencesManager* shooter = nullptr; // who fired it when it last flew (a hint)
    };
    std::vector<Parts> bullets_;
    std::shared_ptr<SlotMarks> flying_ = std::make_shared<SlotMarks>();
};

} // namespace polytank
