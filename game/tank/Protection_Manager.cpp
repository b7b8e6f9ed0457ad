/*
 * Switches a tank's protection effect and label on and off. Starting shows the label in white at
 * once, while stopping hands it to a half-second fade that ends by hiding it. Both go through one
 * named routine, so a single fade at most writes the colour.
 */
#include "game/tank/Protection_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace polytank {

namespace {
// The label normally sits on its own child object; one on the tank itself is only switched off.
void ShowText(engine::TextMesh& text, const engine::GameObject& owner, bool shown) {
    if (&text.gameObject() == &owner)
        text.SetEnabled(shown);
    else
        text.gameObject().SetActive(shown);
}
} // namespace

void Protection_Manager::StartProtection() {
    isProtected = true;
    if (neverDieParticle) neverDieParticle->Play();
    if (neverDieText) {
        // A fade left from an earlier stop would go on lowering the alpha and then hide the label
        // again, so it ends before the colour is reset.
        StopRoutine("NeverDieTextAnimation_CR");
        neverDieText->color = engine::Color::white();
        ShowText(*neverDieText, gameObject(), true);
    }
}

void Protection_Manager::StopProtection() {
    isProtected = false;
    if (neverDieParticle) neverDieParticle->Stop();
    StopNeverDieTextAnimation();
}

void Protection_Manager::StopNeverDieTextAnimation() {
    if (!gameObject().activeInHierarchy()) return;
    StopRoutine("NeverDieTextAnimation_CR");
    StartRoutine("NeverDieTextAnimation_CR", NeverDieTextAnimation_CR());
}

engine::Routine Protection_Manager::NeverDieTextAnimation_CR() {
    if (!neverDieText) co_return;
    // Starting from the current colour lets a restarted fade carry on without a jump to white.
    const engine::Color from = neverDieText->color;
    const engine::Color to{1.f, 1.f, 1.f, 0.f};
    float t = 0.f;
    while (t < 1.f) {
        // A frame of 0.1 s adds 0.2, so five such frames finish the fade. The clamp below keeps a
        // long last frame from pushing alpha under 0.
        t += engine::Time::deltaTime() / 0.5f;
        const float k = engine::Mathf::Clamp01(t);
        neverDieText->color = {
            engine::Mathf::LerpUnclamped(from.r, to.r, k), engine::Mathf::LerpUnclamped(from.g, to.g, k),
            engine::Mathf::LerpUnclamped(from.b, to.b, k), engine::Mathf::LerpUnclamped(from.a, to.a, k)};
        co_await engine::NextFrame{};
    }
    ShowText(*neverDieText, gameObject(), false);
}

void Protection_Manager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(neverDieParticle);
    map.Remap(neverDieText);
}

} // namespace polytank
