#pragma once
// Steers one drone: home to its ring slot, or to the chase point while its owner fires.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace polytank {

class AllReferencesManager;
class MobGeneratingManager;
struct MobInfo;

class MobMovement : public engine::Component {
    POLY_COMPONENT(MobMovement)
public:
    AllReferencesManager* localReferencesManager = nullptr; // the owning tank's hub
    MobInfo* mob = nullptr;                                 // the drone's registry record
    engine::Vector3 random{0.f};                            // fixed chase offset
    engine::Vector3 end{0.f};                               // current destination
    engine::Vector3 dir{0.f};                               // destination minus local position
    engine::Transform* thisTr = nullptr;
    float speed = 0;
    float smooth = 0.1f; // approach rate factor

    float GetSpeed() const;
    engine::Vector3 GetTarget() const { return end; }
    bool StopLookRotating() const;
    /// The drone's home position on its ring (local).
    engine::Vector3 GetRealStartPosition() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    MobGeneratingManager* Manager() const;
};

} // namespace polytank
