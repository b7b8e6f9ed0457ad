/*
 * Keeps a shape's health, shows it on a floating bar and brings a destroyed shape straight back
 * into play. Damage goes through TakeDamage, which on destruction counts the kill, calls
 * RespawnLogic and returns the experience to the caller. SetGameValues loads health, reward and
 * colour from the table by kind, at Awake and again after each respawn.
 */
#include "game/arena/ShapeTakeDamage.h"

#include "game/arena/Shapes_Manager.h"
#include "game/core/ServiceLookup.h"
#include "game/presentation/Particles_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace polytank {

namespace {
// Rows are picked by the numeric value of Shapes, so their order must match that enum.
struct ShapeRow {
    int maxHealth;
    int exp;
    engine::Color32 particleColor;
};

// Health, reward and burst colour of each kind of shape.
constexpr ShapeRow kShapeRows[] = {
    {10, 10, {255, 255, 0, 255}},   // Cube: yellow
    {20, 25, {255, 0, 0, 255}},     // Pyramid: red
    {100, 150, {255, 0, 255, 255}}, // IcoSphere: magenta
};

bool ShowsBarOnContact(const engine::GameObject& other) {
    return other.CompareTag("Bullet") || other.CompareTag("Player") || other.CompareTag("Enemy") ||
           other.CompareTag("MobTriangle") || other.CompareTag("MobSquare");
}
} // namespace

void ShapeTakeDamage::Awake() {
    shapes_Manager = FindService<Shapes_Manager>(scene(), "Shapes_Manager");
    particles_Manager = FindService<Particles_Manager>(scene(), "Particles_Manager");
    thisGO = &gameObject();
    thisTransform = &transform();
    if (healthCanvas) healthCanvas->SetActive(false);
    SetGameValues();
}

void ShapeTakeDamage::OnTriggerEnter(engine::Collider& other) {
    if (!healthCanvas || healthCanvas->activeSelf()) return;
    if (!ShowsBarOnContact(other.gameObject())) return;
    // An unseen shape keeps its bar off; ShapeEnabler raises it later if the shape comes into view
    // damaged.
    if (shapeRenderer && !shapeRenderer->isVisible()) return;
    healthCanvas->SetActive(true);
}

float ShapeTakeDamage::TakeDamage(float damage) {
    // Whole points only: 9.9 damage takes 9. Non-numbers and absurd values cannot reach the
    // integer conversion.
    if (!std::isfinite(damage)) damage = 0.f;
    // A billion fits in an int. Infinity has already become 0 above, so an infinite hit takes
    // nothing.
    damage = std::fmax(-1.0e9f, std::fmin(damage, 1.0e9f));
    health -= static_cast<int>(damage);
    SetBarFill();
    if (health > 0) return 0.f;
    int type = static_cast<int>(shape);
    if (shapes_Manager && type >= 0 && type < 3) ++shapes_Manager->destroyedByType[type];
    RespawnLogic();
    // RespawnLogic has reloaded exp by now, but for the same kind, so the reward is still the
    // right one. A hit of 12 on a cube with 10 health returns 10, with nothing extra for the
    // excess.
    return static_cast<float>(exp);
}

void ShapeTakeDamage::SetGameValues() {
    int index = static_cast<int>(shape);
    if (index >= 0 && index < static_cast<int>(std::size(kShapeRows))) {
        const ShapeRow& row = kShapeRows[index];
        maxHealth = row.maxHealth;
        health = row.maxHealth;
        exp = row.exp;
        particleColor = row.particleColor;
    }
    SetBarFill();
}

float ShapeTakeDamage::RewardOf(Shapes type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(kShapeRows))) return 0.f;
    return static_cast<float>(kShapeRows[index].exp);
}

void ShapeTakeDamage::RespawnLogic() {
    // The burst needs the old position, so it plays before SetShape moves the shape.
    if (shapeRenderer && shapeRenderer->isVisible() && particles_Manager)
        particles_Manager->PlayShapeParticle(thisTransform->position(), particleColor);
    thisGO->SetActive(false);
    if (healthCanvas) healthCanvas->SetActive(false);
    // SetShape switches the shape back on after placing it; without the manager the shape returns
    // where it was.
    if (shapes_Manager)
        shapes_Manager->SetShape(*thisGO);
    else
        thisGO->SetActive(true);
    SetGameValues();
}

void ShapeTakeDamage::SetBarFill() {
    if (!healthBar) return;
    // 5 of 20 health gives 0.25; -2 of 10 gives -0.2, which is clamped to 0; a maximum of 0 skips
    // the division.
    float fraction = maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.f;
    engine::Vector3 scale = healthBar->localScale();
    scale.x = engine::Mathf::Clamp01(fraction);
    healthBar->SetLocalScale(scale);
}

void ShapeTakeDamage::RemapReferences(const engine::CloneMap& map) {
    map.Remap(healthCanvas);
    map.Remap(healthBar);
    map.Remap(shapeRenderer);
}

} // namespace polytank
