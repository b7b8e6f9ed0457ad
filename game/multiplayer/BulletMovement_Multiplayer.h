#pragma once
// Drives a bullet of the multiplayer scene.

#include "engine/core/Component.h"

namespace polytank {

class BulletMovement_Multiplayer : public engine::Component {
    POLY_COMPONENT(BulletMovement_Multiplayer)
};

} // namespace polytank
