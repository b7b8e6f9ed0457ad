#include "app/autoplay/Autoplayer.h"

#include "app/scenes/MatchBuilders.h"

#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/tank/DeviceControls.h"
#include "game/tank/StatTable.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace app {

using namespace engine;
using polytank::UpgradeType;

namespace {

/// How much each stat is worth to this build: bullets first, then mobility and health. The
/// next point goes to the stat with the fewest points for its weight.
struct StatWeight {
    UpgradeType type;
    float weight;
};
constexpr StatWeight kPlan[] = {
    {UpgradeType::RELOAD, 1.0f},         {UpgradeType::BULLET_DAMAGE, 1.0f},
    {UpgradeType::PENETRATION, 0.85f},   {UpgradeType::BULLET_SPEED, 0.75f},
    {UpgradeType::MOVEMENT_SPEED, 0.7f}, {UpgradeType::MAX_HEALTH, 0.6f},
    {UpgradeType::HEALTH_REGEN, 0.5f},   {UpgradeType::BODY_DAMAGE, 0.2f},
};

int KeyIndexFor(UpgradeType type) {
    return polytank::Stat(type).panelRow;
}

KeyCode StatKey(int index) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + index);
}

Vector2 Ground(const Vector3& v) {
    return {v.x, v.z};
}

} // namespace

Autoplayer::Autoplayer(const Autoplayer& other)
    : Component(other), player(other.player), menus(other.menus), menuSeconds(other.menuSeconds),
      reviveChance(other.reviveChance), freeGemsChance(other.freeGemsChance),
      toMenuChance(other.toMenuChance), acceptOfferChance(other.acceptOfferChance),
      sightRange(other.sightRange), shapeDistance(other.shapeDistance), tankDistance(other.tankDistance),
      retreatHealth(other.retreatHealth), orbitSeconds(other.orbitSeconds), wallMargin(other.wallMargin) {}

Autoplayer::~Autoplayer() {
    if (current_ == this) current_ = nullptr;
}

void Autoplayer::Awake() {
    current_ = this;
}

void Autoplayer::DriveScene(Scene& scene, InputState& in) {
    Autoplayer* a = current_;
    if (a && &a->scene() == &scene) a->Drive(in);
}

void Autoplayer::Drive(InputState& in) {
    // Let go of last frame's stat key, so each press is a fresh key-down.
    if (heldKey_ >= 0) {
        in.SetKey(StatKey(heldKey_), false);
        heldKey_ = -1;
    }
    in.gamepadLeftStick = Vector2(0.f);
    in.gamepadRightStick = Vector2(0.f);
    if (DriveMenus(in)) return;
    if (!player || !player->thisTr || !player->statsManager || !player->upgradeManager) return;
    if (!player->gameObject().activeInHierarchy()) return; // dead: the game-over screen comes
    in.gamepadConnected = true;

    const Vector3 at = player->thisTr->position();
    const polytank::StatsManager& stats = *player->statsManager;
    const float maxHealth = stats.maxHealth();
    const bool hurt = maxHealth > 0.f && stats.health / maxHealth < retreatHealth;

    Target threat;
    Target target = FindTarget(at, !hurt, &threat);
    // A strong bot closing in is shot at while backing off: bullets cancel its bullets.
    const Target& aimed = threat.found && threat.distance < 14.f ? threat : target;
    if (aimed.found) {
        // Lead the target by its drift over the bullet's time of flight.
        const float bulletSpeed = std::max(stats.bulletSpeed() + 5.f, 1.f);
        const Vector3 aimAt = aimed.position + aimed.velocity * (aimed.distance / bulletSpeed);
        const Vector2 aim = Ground(aimAt - at);
        if (glm::dot(aim, aim) > 1e-4f) in.gamepadRightStick = Vec::Normalized(aim);
    }
    in.gamepadLeftStick = Steer(at, target, threat, hurt);

    SpendPoints(in);
    TakeOffers();
}

void Autoplayer::Click(Selectable* button) {
    clicking_ = button;
    clickDown_ = false;
    ++pressesOnScreen_;
    screenSince_ = Time::time(); // the next press waits as long again
}

bool Autoplayer::DriveMenus(InputState& in) {
    // A click under way: the button went down last frame and comes up now, where it went down.
    if (clicking_) {
        const RectTransform* r = AsRect(&clicking_->transform());
        in.mousePresent = true;
        in.mousePosition = r ? r->ScreenRect().center() : in.mousePosition;
        if (!clickDown_) {
            in.mouseDown[0] = in.mouseHeld[0] = true;
            clickDown_ = true;
        } else {
            in.mouseHeld[0] = false;
            in.mouseUp[0] = true;
            clicking_ = nullptr;
        }
        return true;
    }
    in.mousePresent = false;
    in.mouseHeld[0] = false;
    if (!menus) return false;
    const char* screen = menus->ScreenName();
    const float now = Time::time();
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = now;
        pressesOnScreen_ = 0;
    }
    const std::string_view name(screen);
    if (name == "match") return false;
    // The first Play comes quickly: a run measures the match, not the menu.
    const float dwell = name == "main_menu" && !playedOnce_ ? 0.25f : menuSeconds;
    if (now - screenSince_ < dwell) return true;
    auto usable = [](Button* b) { return b && b->isActiveAndEnabled() && b->IsInteractable(); };
    if (name == "main_menu") {
        polytank::Main_Gui& m = menus->main_Gui;
        Button* const tour[] = {m.shop_Btn, m.upgradeStats_Btn, m.settings_Btn, m.tutorial_Btn,
                                m.difficulty_Btn};
        constexpr int kTourSteps = static_cast<int>(std::size(tour));
        if (playedOnce_ && tourStep_ < 0 && pressesOnScreen_ == 0) tourStep_ = 0;
        while (tourStep_ >= 0 && tourStep_ < kTourSteps && !usable(tour[tourStep_]))
            ++tourStep_;
        if (tourStep_ >= 0 && tourStep_ < kTourSteps) {
            Click(tour[tourStep_++]);
        } else if (usable(m.play_Btn)) {
            Click(m.play_Btn);
            playedOnce_ = true;
            tourStep_ = -1;
        }
    } else if (name == "match") {
        tourStep_ = -1;
    } else if (PressOnMetaScreen(name)) {
    } else if (name == "game_over") {
        polytank::GameOver_Gui& gui = menus->gameOver_Gui;
        // Each reward at most once a visit; then the way on.
        if (pressesOnScreen_ == 0 && menus->ReviveAvailable() && Random::value() < reviveChance)
            Click(gui.revive_Btn);
        else if (pressesOnScreen_ <= 1 && menus->GemsAvailable() && Random::value() < freeGemsChance)
            Click(gui.consumables_Btn);
        else if (Random::value() < toMenuChance)
            Click(gui.menu_Btn);
        else
            Click(gui.restart_Btn);
    } else if (name == "reward_popup") {
        polytank::PopUpVideo_Gui& gui = menus->popUpVideo_Gui;
        Click(Random::value() < acceptOfferChance ? gui.yes_Button : gui.no_Button);
    } else if (name != "transition") {
        // Any other screen, or one it is done with: leave it as the back key does.
        in.backPressed = true;
        screenSince_ = now;
    }
    return true;
}

bool Autoplayer::PressOnMetaScreen(std::string_view screen) {
    auto usable = [](Selectable* b) { return b && b->isActiveAndEnabled() && b->IsInteractable(); };
    // Candidates go into a fixed buffer: a press in the menus takes nothing from the heap.
    std::array<Selectable*, 8> live{};
    int count = 0;
    auto offer = [&](Selectable* o) {
        if (usable(o) && count < static_cast<int>(live.size())) live[static_cast<std::size_t>(count++)] = o;
    };
    auto clickOne = [&] {
        if (count == 0) return false;
        Click(live[static_cast<std::size_t>(Random::Range(0, count))]);
        return true;
    };
    auto pick = [&](std::initializer_list<Selectable*> options) {
        count = 0;
        for (Selectable* o : options)
            offer(o);
        return clickOne();
    };
    const int n = pressesOnScreen_;
    if (screen == "shop" && n == 0) {
        const polytank::ShopSelect_Gui& g = menus->shopSelect_Gui;
        return pick({g.shopClassic_Btn, g.shopLegendary_Btn, g.shopHats_Btn, g.percentClassic_Btn,
                     g.percentLegendary_Btn, g.percentHats_Btn});
    }
    if (screen == "skin_grid" && n == 0) {
        // One of the skins in view (the first two rows), as a player's thumb would.
        const polytank::Shop_Gui& g = menus->shop_Gui;
        RectTransform* content = g.maskScroll ? g.maskScroll->content : nullptr;
        count = 0;
        for (int i = 0; content && i < content->childCount() && count < 6; ++i)
            offer(content->GetChild(i)->gameObject().GetComponent<Button>());
        return clickOne();
    }
    if (screen == "settings" && n == 0) return pick({menus->settings_Gui.nextDifficulty_Btn});
    if (screen == "difficulty") {
        const polytank::AIDifficulty_Gui& g = menus->aiDifficulty_Gui;
        return n == 0 ? pick({g.nextDifficulty_Btn}) : pick({g.ok_Btn});
    }
    if (screen == "tutorial") {
        const polytank::Tutorial_Gui& g = menus->tutorial_Gui;
        switch (n) {
        case 0:
            return pick({g.upgrades_Toggle});
        case 1: {
            // Down the class tree by a child, when the shown class has one.
            count = 0;
            for (GameObject* slot : g.UpgradeButtonsGOs)
                offer(slot ? slot->GetComponent<Button>() : nullptr);
            return clickOne() || pick({g.buffs_Toggle});
        }
        case 2:
            return pick({g.buffs_Toggle});
        case 3:
            return pick({g.controls_Toggle});
        default:
            return false;
        }
    }
    return false;
}

Autoplayer::Target Autoplayer::FindTarget(const Vector3& from, bool preferTanks, Target* threat) {
    Target best;
    const int myLevel = player->upgradeManager->level;
    const LayerMask mask((1u << MatchLayers::Shape) | (1u << MatchLayers::Tank));
    const int n =
        Physics::OverlapBoxNonAlloc(from, {sightRange, 1.f, sightRange}, found_.data(), kBuffer, mask);
    float bestScore = 0.f;
    for (int i = 0; i < n; ++i) {
        Collider* c = found_[static_cast<std::size_t>(i)];
        if (!c || !c->isActiveAndEnabled()) continue;
        Transform& t = c->transform();
        if (&t.root() == player->thisTr) continue; // itself
        const bool isTank = c->gameObject().layer() == MatchLayers::Tank;
        const Vector3 p = t.position();
        const float d = Vec::Distance(Vector3(p.x, 0.f, p.z), Vector3(from.x, 0.f, from.z));
        if (d > sightRange) continue;
        Rigidbody* body = c->attachedRigidbody();
        const Vector3 v = body ? body->velocity() : Vector3(0.f);
        int level = 0;
        if (isTank)
            if (const auto* hub = t.root().gameObject().GetComponent<polytank::AllReferencesManager>())
                level = hub->upgradeManager ? hub->upgradeManager->level : 0;
        // A much stronger bot close by is to be kept at a distance, not fought.
        const bool dangerous = isTank && level > myLevel + 6;
        if (dangerous && threat && d < 20.f && (!threat->found || d < threat->distance))
            *threat = {p, v, d, true, true};
        // Bots worth fighting count for more than shapes while healthy; hurt, only what is
        // close matters.
        float score = d;
        if (isTank) score += dangerous ? 3.f : (preferTanks ? -6.f : 4.f);
        if (!best.found || score < bestScore) {
            best = {p, v, d, isTank, true};
            bestScore = score;
        }
    }
    return best;
}

Vector2 Autoplayer::WallPush(const Vector3& from) const {
    const polytank::GameValues_Manager* arena = player->gameValues_Manager;
    if (!arena) return Vector2(0.f);
    const Vector3 b = arena->ReturnLevelBounds();
    Vector2 push{0.f};
    auto axis = [this](float p, float bound) {
        if (p > bound - wallMargin) return -(p - (bound - wallMargin)) / wallMargin;
        if (p < -bound + wallMargin) return (-bound + wallMargin - p) / wallMargin;
        return 0.f;
    };
    push.x = axis(from.x, b.x);
    push.y = axis(from.z, b.z);
    return push * 2.f;
}

Vector2 Autoplayer::Steer(const Vector3& from, const Target& target, const Target& threat, bool hurt) {
    const float now = Time::time();
    if (now >= orbitUntil_) {
        orbitSign_ = Random::value() < 0.5f ? -1.f : 1.f;
        orbitUntil_ = now + orbitSeconds * Random::Range(0.7f, 1.3f);
    }
    Vector2 move{0.f};
    const Target& danger = threat.found ? threat : target;
    if ((hurt || threat.found) && danger.found) {
        // Back away, sliding sideways so it does not run in a straight line.
        const Vector2 away = Vec::Normalized(Ground(from - danger.position));
        move = away + Vector2(-away.y, away.x) * (0.5f * orbitSign_);
    } else if (target.found) {
        const Vector2 to = Vec::Normalized(Ground(target.position - from));
        const float keep = target.isTank ? tankDistance : shapeDistance;
        const float radial = std::clamp((target.distance - keep) / 4.f, -1.f, 1.f);
        // Circle the target at the distance kept: moving keeps it hard to hit.
        move = to * radial + Vector2(-to.y, to.x) * (0.75f * orbitSign_);
    } else {
        const polytank::GameValues_Manager* arena = player->gameValues_Manager;
        const Vector3 b = arena ? arena->ReturnLevelBounds() : Vector3(40.f, 0.f, 40.f);
        if (now >= wanderUntil_ || Vec::Distance(Ground(wanderGoal_), Ground(from)) < 3.f) {
            wanderGoal_ = {Random::Range(-b.x * 0.7f, b.x * 0.7f), 0.f,
                           Random::Range(-b.z * 0.7f, b.z * 0.7f)};
            wanderUntil_ = now + 8.f;
        }
        move = Vec::Normalized(Ground(wanderGoal_ - from));
    }
    move += WallPush(from);
    const float length = glm::length(move);
    if (length < 1e-4f) return Vector2(0.f);
    return move / length;
}

void Autoplayer::SpendPoints(InputState& in) {
    polytank::UpgradeManager& um = *player->upgradeManager;
    if (um.upgradesLeft <= 0) return;
    const StatWeight* pick = nullptr;
    float pickScore = 0.f;
    for (const StatWeight& s : kPlan) {
        const int spent = um.SpentPoints(s.type);
        if (spent >= polytank::UpgradeManager::maxed) continue;
        const float score = static_cast<float>(spent) / s.weight;
        if (!pick || score < pickScore) {
            pick = &s;
            pickScore = score;
        }
    }
    if (!pick) return;
    const int key = KeyIndexFor(pick->type);
    if (key < 0) return;
    in.SetKey(StatKey(key), true);
    heldKey_ = key;
    ++pointsSpent;
}

void Autoplayer::TakeOffers() {
    polytank::UpgradeManager& um = *player->upgradeManager;
    polytank::GameController* rules = player->gameController;
    if (!rules) return;
    const int level = um.level;
    const int stage = um.currentStage;
    const bool classDue =
        (level >= 15 && stage <= 0) || (level >= 30 && stage == 1) || (level >= 45 && stage == 2);
    polytank::GameUi_Manager* hud = player->gameUi_Manager;
    static const std::vector<polytank::BaseUpgrade*> kNothingOffered;
    const std::vector<polytank::BaseUpgrade*>& offered =
        classDue ? rules->GetAvailableUpgrades(um.currentBaseUpgrade) : kNothingOffered;
    // A class that has no further step offers the buff instead, as the game does.
    if (!offered.empty()) {
        // Cannon classes are the ones this player knows how to fight with.
        polytank::BaseUpgrade* choice = nullptr;
        int cannons = 0;
        for (polytank::BaseUpgrade* bu : offered)
            if (bu->cannonType == polytank::CannonType::NORMAL_CANNONS) ++cannons;
        if (cannons > 0) {
            int pick = Random::Range(0, cannons);
            for (polytank::BaseUpgrade* bu : offered)
                if (bu->cannonType == polytank::CannonType::NORMAL_CANNONS && pick-- == 0) {
                    choice = bu;
                    break;
                }
        } else {
            choice = offered[static_cast<std::size_t>(Random::Range(0, static_cast<int>(offered.size())))];
        }
        // As the class button does: the panel closes, the upgrade sound plays, the class is taken.
        if (hud) hud->CloseUpgradePanel();
        if (player->audio_Manager) player->audio_Manager->Upgrade();
        um.SetBaseUpgrade(choice);
        ++classesTaken;
        return;
    }
    const bool hasBuff = um.currentBuff && um.currentBuff->type != polytank::BuffType::NOTHING;
    if (level >= 60 && !hasBuff) {
        const std::vector<polytank::BuffInfo>& buffs = rules->GetAvailableBuffs();
        const polytank::BuffInfo* choice = nullptr;
        for (const polytank::BuffInfo& b : buffs)
            if (b.type == polytank::BuffType::DAMAGE) choice = &b;
        for (const polytank::BuffInfo& b : buffs)
            if (!choice && b.type != polytank::BuffType::NOTHING) choice = &b;
        if (!choice) return;
        if (hud) hud->CloseUpgradePanel();
        if (player->audio_Manager) player->audio_Manager->Upgrade();
        um.SetBuff(choice);
        ++buffsTaken;
    }
}

void Autoplayer::RemapReferences(const CloneMap& map) {
    map.Remap(player);
    map.Remap(menus);
}

} // namespace app
