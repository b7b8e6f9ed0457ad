#pragma once
// Creates every missing stored key with its default when the main scene is created, so the
// rest of the game reads keys without checking for them.

#include "engine/core/Component.h"

namespace polytank {

class Prefs_Players;

class FirstSave_SetUp : public engine::Component {
    POLY_COMPONENT(FirstSave_SetUp)
public:
    Prefs_Players* prefs_Players = nullptr; // the scene's skin catalogue

protected:
    void Awake() override;
};

} // namespace polytank
