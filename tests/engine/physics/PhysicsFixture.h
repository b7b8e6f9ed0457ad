#pragma once
// A headless scene with helpers to place circles and boxes and a log of the trigger contacts
// they receive ("self>other" per delivery, in delivery order).

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

class ContactLog : public engine::Component {
    POLY_COMPONENT(ContactLog)
public:
    std::vector<std::string>* out = nullptr;

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        if (out) out->push_back(gameObject().name() + ">" + other.gameObject().name());
    }
};

/// The scene and helpers; usable on its own where a test needs several scenes.
struct PhysicsScene {
    engine::Scene scene{"physics", 1};
    std::vector<std::string> contacts;

    engine::PhysicsWorld& world() { return scene.physics(); }

    engine::GameObject& Object(const std::string& name, float x, float z,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& o = scene.CreateGameObject(name, parent);
        o.transform().SetPosition(engine::Vector3(x, 0.f, z));
        o.AddComponent<ContactLog>().out = &contacts;
        return o;
    }
    engine::CircleCollider& Circle(const std::string& name, float x, float z, float radius,
                                   bool trigger = true, engine::Transform* parent = nullptr) {
        auto& c = Object(name, x, z, parent).AddComponent<engine::CircleCollider>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        return c;
    }
    engine::BoxCollider& Box(const std::string& name, float x, float z, float sizeX, float sizeZ,
                             float yaw = 0.f, bool trigger = true) {
        engine::GameObject& o = Object(name, x, z);
        o.transform().SetEulerAngles(engine::Vector3(0.f, yaw, 0.f));
        auto& b = o.AddComponent<engine::BoxCollider>();
        b.SetSize(engine::Vector3(sizeX, 1.f, sizeZ));
        b.SetIsTrigger(trigger);
        return b;
    }
    static void MoveTo(engine::Component& c, float x, float z) {
        c.transform().SetPosition(engine::Vector3(x, c.transform().position().y, z));
    }
    /// One frame of exactly one physics step; returns the contacts it delivered.
    std::vector<std::string> Step() {
        contacts.clear();
        scene.Tick(0.02f);
        return contacts;
    }
};

struct PhysicsFixture : ::testing::Test, PhysicsScene {};

using Contacts = std::vector<std::string>;

} // namespace physics_test
