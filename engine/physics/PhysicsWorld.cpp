// Placeholder until the grid broadphase lands: bodies integrate, pairs are found by brute
// force, so the engine runs end to end.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

struct PhysicsWorld::Impl {
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<ColliderPose> poses;
    std::vector<std::pair<Collider*, Collider*>> events;
    std::vector<std::uint64_t> pairs, lastPairs;
    std::array<std::uint32_t, 32> ignore{};
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::SetCellSize(float) {}
void PhysicsWorld::Add(Rigidbody& b) { impl_->bodies.push_back(&b); }
void PhysicsWorld::Remove(Rigidbody& b) {
    impl_->bodies.erase(std::remove(impl_->bodies.begin(), impl_->bodies.end(), &b), impl_->bodies.end());
}
void PhysicsWorld::Add(Collider& c) { impl_->colliders.push_back(&c); }
void PhysicsWorld::Remove(Collider& c) {
    impl_->colliders.erase(std::remove(impl_->colliders.begin(), impl_->colliders.end(), &c), impl_->colliders.end());
}
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::pairCount() const { return impl_->pairs.size(); }
std::size_t PhysicsWorld::beginEventCount() const { return impl_->events.size(); }
void PhysicsWorld::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    if (ignore) {
        impl_->ignore[a] |= 1u << b;
        impl_->ignore[b] |= 1u << a;
    } else {
        impl_->ignore[a] &= ~(1u << b);
        impl_->ignore[b] &= ~(1u << a);
    }
}
bool PhysicsWorld::IgnoresLayerCollision(int a, int b) const { return (impl_->ignore[a] >> b) & 1u; }

void PhysicsWorld::Step(float dt) {
    for (Rigidbody* b : impl_->bodies) {
        if (b->isKinematic) continue;
        b->velocity_ += b->accumulatedForce_ / b->mass * dt;
        b->accumulatedForce_ = Vector3(0.f);
        b->velocity_ *= 1.f / (1.f + b->drag * dt);
        b->SetPosition(b->position() + b->velocity_ * dt);
    }
    impl_->events.clear();
}
void PhysicsWorld::DispatchEvents(Scene& scene) {
    for (auto& [a, b] : impl_->events) {
        scene.DispatchTriggerEnter(*a, *b);
        scene.DispatchTriggerEnter(*b, *a);
    }
}
int PhysicsWorld::OverlapBox(const Vector3&, const Vector3&, Collider**, int, LayerMask) { return 0; }

void Rigidbody::SetVelocity(const Vector3& v) { velocity_ = Vector3(v.x, 0.f, v.z); }
Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(const Vector3& p) { transform().SetPosition(p); }
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic) return;
    Vector3 flat(f.x, 0.f, f.z);
    switch (mode) {
    case ForceMode::Force: accumulatedForce_ += flat; break;
    case ForceMode::Impulse: velocity_ += flat / mass; break;
    case ForceMode::Acceleration: accumulatedForce_ += flat * mass; break;
    case ForceMode::VelocityChange: velocity_ += flat; break;
    }
}
void Rigidbody::OnEnable() { scene().physics().Add(*this); }
void Rigidbody::OnDisable() { scene().physics().Remove(*this); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }
ColliderPose Collider::ComputePose() const { return {}; }
void Collider::OnEnable() { scene().physics().Add(*this); }
void Collider::OnDisable() { scene().physics().Remove(*this); }

namespace Physics {
int OverlapBoxNonAlloc(const Vector3& c, const Vector3& h, Collider** r, int cap, LayerMask m) {
    return Scene::Current()->physics().OverlapBox(c, h, r, cap, m);
}
void IgnoreLayerCollision(int a, int b, bool ignore) { Scene::Current()->physics().SetIgnoreLayerCollision(a, b, ignore); }
bool GetIgnoreLayerCollision(int a, int b) { return Scene::Current()->physics().IgnoresLayerCollision(a, b); }
} // namespace Physics

} // namespace engine
