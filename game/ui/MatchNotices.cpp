/*
 * Turns match events into short-lived records and plays them out over the following frames. The
 * public calls set a label, a notice or a glow to its starting look and store its timing; Update
 * then ages the records, animates them and puts back the idle look when their time is up. Pop-up
 * records run index for index with the pooled labels, so both Show and Update rebuild them when
 * the two sizes differ. Gems and low health need no call: Update polls them each frame.
 */
#include "game/ui/MatchNotices.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/StatsManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/PrettyScore.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace polytank {

void MatchNotices::Awake() {
    Prepare();
    if (killNoticeGroup) killNoticeGroup->alpha = 0.f;
    if (lowHealthGroup) lowHealthGroup->alpha = 0.f;
}

void MatchNotices::Prepare() {
    // Fresh records have a life of 0, which marks a label as idle, so calling this mid-match also
    // ends any pop-up still rising.
    live_.assign(popUps.size(), PopUp{});
    // Room for every text these labels will hold, so setting one never allocates.
    scratch_.reserve(32);
    for (engine::TextMesh* t : popUps)
        if (t) {
            t->text.reserve(24);
            t->text.clear();
            t->screenSize = 0.f;
        }
    // The notice needs at most 78 bytes: 14 for "You destroyed " and 64 for the cut name.
    if (killNotice) killNotice->text.reserve(96);
    if (gemsText) gemsText->text.reserve(16);
}

void MatchNotices::PopUpExp(const engine::Vector3& at, float exp) {
    Show(at, exp, expColor, 17.f);
}

void MatchNotices::PopUpKill(const engine::Vector3& at, float exp) {
    Show(at, exp, killColor, 24.f);
}

void MatchNotices::Show(const engine::Vector3& at, float exp, const engine::Color& color, float size) {
    // Written as a negated test so that a NaN amount is turned away along with zero and negative
    // ones.
    if (popUps.empty() || !(exp > 0.f)) return;
    if (live_.size() != popUps.size()) Prepare(); // labels handed over after creation
    // The first idle label, or else the oldest one is taken over.
    std::size_t slot = popUps.size();
    for (std::size_t i = 0; i < popUps.size(); ++i)
        if (popUps[i] && live_[i].life <= 0.f) {
            slot = i;
            break;
        }
    if (slot == popUps.size()) {
        slot = next_;
        next_ = (next_ + 1) % popUps.size();
    }
    engine::TextMesh* label = popUps[slot];
    if (!label) return;
    // Rounded text goes through the shared scratch string, so 1250 ends up on the label as
    // "+1.3k".
    PrettyScore::BeautifyScore(exp, scratch_);
    label->text.assign("+");
    label->text.append(scratch_);
    label->color = color;
    label->screenSize = size;
    label->transform().SetPosition(at + engine::Vector3(0.f, 1.f, 0.f));
    // The start point and colour are kept because Update computes position and alpha from them
    // each frame instead of adding to what the label holds.
    live_[slot] = {at + engine::Vector3(0.f, 1.f, 0.f), 0.f, popUpSeconds, size, color};
}

void MatchNotices::KillNotice(std::string_view victimName) {
    if (!killNotice) return;
    killNotice->text.assign("You destroyed ");
    killNotice->text.append(victimName.substr(0, 64));
    // Restarts the fade-in, so a second kill replaces a notice still showing. The initial huge age
    // keeps the notice hidden until the first kill.
    noticeAge_ = 0.f;
}

void MatchNotices::Flash(engine::MeshRenderer& renderer) {
    Glow* slot = nullptr;
    for (Glow& g : glows_)
        if (g.renderer == &renderer) {
            slot = &g; // already glowing: start again, keeping its own glow
            break;
        }
    if (!slot) {
        for (Glow& g : glows_)
            if (!g.renderer) {
                slot = &g;
                break;
            }
        if (!slot) return; // a crowd of hits: the ones already glowing carry it
        slot->renderer = &renderer;
        // Read only when a slot is newly taken. Reading it again during a glow would record the
        // raised value as the shape's own, and the shape would stay bright.
        slot->ownEmission = renderer.material.emission;
    }
    slot->left = flashSeconds;
    renderer.material.emission = std::min(1.f, slot->ownEmission + 0.65f);
}

int MatchNotices::ActivePopUps() const {
    int n = 0;
    for (const PopUp& p : live_)
        if (p.life > 0.f) ++n;
    return n;
}

void MatchNotices::Update() {
    const float dt = engine::Time::deltaTime();
    if (live_.size() != popUps.size()) Prepare();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        PopUp& p = live_[i];
        engine::TextMesh* label = popUps[i];
        if (p.life <= 0.f || !label) continue;
        p.age += dt;
        // Setting life to 0 hands the slot back to Show. Leaving here also keeps t below 1 in the
        // steps that follow.
        if (p.age >= p.life) {
            p.life = 0.f;
            label->text.clear();
            continue;
        }
        const float t = p.age / p.life;
        // Quick rise that slows, a small pop in size, and a fade over the last third.
        const float rise = 1.f - (1.f - t) * (1.f - t);
        // Halfway through its life a pop-up has made 0.75 of the climb: 1.8 of 2.4 units.
        label->transform().SetPosition(p.from + engine::Vector3(0.f, 0.f, popUpRise * rise));
        // Size grows from 80% to full over the first 15% of the life, so a kill label of 24 starts
        // at 19.2.
        label->screenSize = p.size * (t < 0.15f ? 0.8f + 0.2f * t / 0.15f : 1.f);
        label->color = p.color;
        label->color.a = p.color.a * std::clamp((1.f - t) * 3.f, 0.f, 1.f);
    }
    for (Glow& g : glows_) {
        if (!g.renderer) continue;
        g.left -= dt;
        // Tested before the division below, so a flashSeconds of 0 ends the glow here and never
        // divides by zero.
        if (g.left <= 0.f) {
            g.renderer->material.emission = g.ownEmission;
            g.renderer = nullptr;
            continue;
        }
        g.renderer->material.emission = std::min(1.f, g.ownEmission + 0.65f * g.left / flashSeconds);
    }
    if (killNoticeGroup) {
        noticeAge_ += dt;
        const float in = std::clamp(noticeAge_ / 0.15f, 0.f, 1.f);
        const float out = std::clamp((noticeSeconds - noticeAge_) / 0.5f, 0.f, 1.f);
        // The smaller ramp wins: with 2.6 seconds the notice is full from 0.15 to 2.1 and gone at
        // 2.6.
        killNoticeGroup->alpha = std::min(in, out);
    }
    UpdateGems();
    UpdateLowHealth(dt);
}

void MatchNotices::UpdateGems() {
    // The shown count starts at -1, so a first count of 0 still gets written.
    if (!gemsText || !gameUi_Manager || gameUi_Manager->Consumables == shownGems_) return;
    shownGems_ = gameUi_Manager->Consumables;
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, shownGems_);
    // to_chars writes no terminating zero, so the text's length has to come from the end pointer.
    gemsText->text.assign(digits, ec == std::errc() ? end : digits);
}

void MatchNotices::UpdateLowHealth(float dt) {
    const AllReferencesManager* player = gameController ? gameController->playerReferencesManager : nullptr;
    const StatsManager* stats = player ? player->statsManager : nullptr;
    const float maxHealth = stats ? stats->maxHealth() : 0.f;
    // Both bounds are strict: with a maximum of 100 and a fraction of 0.3, the frame shows above 0
    // and below 30, so a dead tank gets no warning.
    lowHealthShown_ = stats && player->gameObject().activeInHierarchy() && maxHealth > 0.f &&
                      stats->health > 0.f && stats->health < lowHealthFraction * maxHealth;
    if (!lowHealthGroup) return;
    if (!lowHealthShown_) {
        // Resetting the phase makes the next warning open on a full beat, since cos(0) is 1.
        pulse_ = 0.f;
        lowHealthGroup->alpha = std::max(0.f, lowHealthGroup->alpha - dt * 4.f);
        return;
    }
    // A heartbeat: faster and stronger as health runs out.
    const float share = stats->health / (lowHealthFraction * maxHealth);
    // The rate runs from 1.4 beats a second at the threshold towards 3 near death. Accumulating
    // the phase keeps the beat smooth while the rate changes.
    pulse_ += dt * (1.4f + 1.6f * (1.f - share));
    const float beat = 0.5f + 0.5f * std::cos(pulse_ * 2.f * engine::Mathf::PI);
    // At half the threshold the alpha swings between 0.35 and 0.87.
    lowHealthGroup->alpha = 0.35f + 0.65f * beat * (0.6f + 0.4f * (1.f - share));
}

void MatchNotices::RemapReferences(const engine::CloneMap& map) {
    map.Remap(gameController);
    map.Remap(gameUi_Manager);
    for (engine::TextMesh*& t : popUps)
        map.Remap(t);
    map.Remap(killNotice);
    map.Remap(killNoticeGroup);
    map.Remap(gemsText);
    map.Remap(lowHealthGroup);
}

} // namespace polytank
