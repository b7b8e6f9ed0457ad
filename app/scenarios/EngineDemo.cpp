// A small scene that exercises the engine on its own: drifting trigger bodies that count their
// contacts, a blinking routine, a camera watching part of the arena.
#include "app/scenarios/EngineDemo.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

#include <nlohmann/json.hpp>

namespace app {

using namespace engine;

namespace {

// The arena spans -40 to 40 on x and z. Spawning and turning back share this limit, so bodies
// start inside it.
constexpr float kHalfArena = 40.f;

/// Moves its body with a random velocity and turns it back at the arena's edge.
class DemoDrifter : public Component {
    POLY_COMPONENT(DemoDrifter)
public:
    int contacts = 0;

protected:
    void Start() override {
        // The body is used unchecked from here on, so a drifter needs a Rigidbody on its own
        // object; the template provides one.
        body_ = GetComponent<Rigidbody>();
        body_->SetVelocity({Random::Range(-6.f, 6.f), 0.f, Random::Range(-6.f, 6.f)});
    }
    void FixedUpdate() override {
        Vector3 p = body_->position(), v = body_->velocity();
        // Points the velocity inwards instead of flipping it. At x = 41 a speed of 3 becomes -3
        // and stays -3 on the next step if the body is still outside; a plain flip would turn it
        // back to 3 and could hold the body at the edge.
        if (std::fabs(p.x) > kHalfArena) v.x = -std::copysign(std::fabs(v.x), p.x);
        if (std::fabs(p.z) > kHalfArena) v.z = -std::copysign(std::fabs(v.z), p.z);
        body_->SetVelocity(v);
    }
    void OnTriggerEnter(Collider&) override { ++contacts; }

private:
    Rigidbody* body_ = nullptr;
};

/// Pulses its renderer's colour on a timed routine.
class DemoBlinker : public Component {
    POLY_COMPONENT(DemoBlinker)
public:
    int blinks = 0;

protected:
    void Start() override { StartRoutine("Blink_CR", Blink_CR()); }

private:
    // The loop has no end and gives control back only at the wait, so the wait must stay inside
    // it. Odd blinks are red and even ones blue, so the first change, after half a second, is to
    // red. The object needs a MeshRenderer.
    Routine Blink_CR() {
        auto* r = GetComponent<MeshRenderer>();
        for (;;) {
            co_await WaitSeconds{0.5f};
            ++blinks;
            r->material.color = blinks % 2 ? Color(1.f, 0.3f, 0.3f) : Color(0.3f, 0.6f, 1.f);
        }
    }
};

} // namespace

void BuildEngineDemo(Scene& scene) {
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().fieldOfView = 60.f;
    cam.transform().SetPosition({0.f, 45.f, -25.f});
    cam.transform().SetRotation(Quat::Euler(60.f, 0.f, 0.f));

    // The template gets all its components before the loop below, since the copies are made from
    // it as it stands then.
    GameObject& proto = scene.CreateTemplate("Drifter");
    proto.AddComponent<Rigidbody>().SetKinematic(false);
    proto.AddComponent<CircleCollider>().SetRadius(0.6f);
    proto.AddComponent<MeshRenderer>().mesh = MeshKind::Sphere;
    proto.AddComponent<DemoDrifter>();

    for (int i = 0; i < 200; ++i) {
        Vector3 p{Random::Range(-kHalfArena, kHalfArena), 0.5f, Random::Range(-kHalfArena, kHalfArena)};
        GameObject& o = scene.Instantiate(proto, p, Quat::Identity());
        // ReportEngineDemo finds the bodies again by these names, so the prefix and the count of
        // 200 have to match there.
        o.SetName("Drifter_" + std::to_string(i));
        // Added to single copies, not to the template: 0, 20, 40 and so on up to 180, ten blinkers
        // among 200 bodies.
        if (i % 20 == 0) o.AddComponent<DemoBlinker>();
    }
}

// Sums the counters over the bodies it finds by name. A body that is gone is skipped, and so its
// contacts are missing from the total; most bodies have no blinker, hence the separate check.
void ReportEngineDemo(Scene& scene, nlohmann::json& report) {
    int contacts = 0, blinks = 0;
    std::vector<GameObject*> all;
    for (int i = 0; i < 200; ++i)
        if (GameObject* o = scene.Find("Drifter_" + std::to_string(i))) {
            if (auto* d = o->GetComponent<DemoDrifter>()) contacts += d->contacts;
            if (auto* b = o->GetComponent<DemoBlinker>()) blinks += b->blinks;
        }
    report["demo"] = {{"bodies", scene.physics().bodyCount()},
                      {"trigger_contacts", contacts},
                      {"blinks", blinks},
                      {"visible", scene.render().visibleCount()}};
}

} // namespace app
