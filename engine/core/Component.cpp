/*
 * Works out when a component is live and forwards its routine calls to the scene's scheduler.
 * Until the component is registered and awoken, enabling it only changes the stored flag; from
 * then on the scene is told whenever its liveness changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

// Every kind of part starts with these fields: the flags fill what would be padding.
static_assert(sizeof(Component) <= 32, "Component's fields outgrew two pointers and sixteen bytes");

std::uint8_t detail::NextUpdateRunKey() {
    static std::uint8_t last = 0;
    // Keys run from 1 to 255; one more would wrap to 0, which means no key.
    POLY_ASSERT(last < 255, "too many types update runs of themselves");
    return ++last;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!gameObject_ || !registered_ || !awoken_) return;
    bool shouldBeLive = value && gameObject_->activeInHierarchy();
    // On an inactive object both sides are normally false, so only the flag changes.
    if (shouldBeLive != live_) scene().Live(*this, shouldBeLive);
}

void Component::StartRoutine(const char* name, Routine routine) {
    if (!gameObject_ || !registered_ || !gameObject_->activeInHierarchy()) return; // dropped, frame freed
    Scene& s = scene();
    s.routines().Start(*this, name, std::move(routine), s.clock().time, s.clock().frameCount);
}

void Component::StopRoutine(const char* name) {
    // The count spares components without routines a trip to the scheduler.
    if (routineCount_ == 0) return;
    scene().routines().Stop(*this, name);
}

void Component::StopAllRoutines() {
    if (routineCount_ == 0) return;
    scene().routines().StopAll(*this);
}

int Component::RunningRoutinesNamed(const char* name) const {
    if (routineCount_ == 0) return 0;
    return scene().routines().CountNamed(*this, name);
}

} // namespace engine
