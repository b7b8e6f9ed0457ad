#include "app/autoplay/Autoplayer.h"

#include "app/scenes/MatchBuilders.h"

#include "game/arena/ShapeTakeDamage.h"
#include "game/arena/Shapes_Manager.h"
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
#include "game/weapons/BulletLogic.h"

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
#include "engine/ui/Selectable.h"

#include <cmath>
#include <span>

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
/// A rammer has no guns to grow: its hull, its speed and its healing come first.
constexpr StatWeight kRammerPlan[] = {
    {UpgradeType::BODY_DAMAGE, 1.0f},    {UpgradeType::MAX_HEALTH, 0.9f},
    {UpgradeType::MOVEMENT_SPEED, 0.8f}, {UpgradeType::HEALTH_REGEN, 0.7f},
    {UpgradeType::RELOAD, 0.05f},        {UpgradeType::BULLET_DAMAGE, 0.05f},
    {UpgradeType::PENETRATION, 0.05f},   {UpgradeType::BULLET_SPEED, 0.05f},
};

constexpr float kTankBodySize = 2.f; // the tank's body diameter at scale 1, world units
constexpr float kDroneReach = 15.f;  // how far ahead of the aim drones gather, in the tank's scale
constexpr float kWallFight = 10.f;   // a bot this near a wall is not chased
constexpr float kThreatMemory = 3.f; // seconds a bot backed away from is still kept away from
constexpr float kThreatClear = 26.f; // distance at which that bot is left behind

int KeyIndexFor(UpgradeType type) {
    return polytank::Stat(type).panelRow;
}

KeyCode StatKey(int index) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + index);
}

Vector2 Ground(const Vector3& v) {
    return {v.x, v.z};
}

/// The tank a collider belongs to: a bot's body collider is a child of the tank's root.
const polytank::AllReferencesManager* HubOf(Transform& t) {
    if (const auto* hub = t.gameObject().GetComponent<polytank::AllReferencesManager>()) return hub;
    Transform* parent = t.parent();
    return parent ? parent->gameObject().GetComponent<polytank::AllReferencesManager>() : nullptr;
}

/// An index in [0, count), from the run's random stream.
int PickBelow(int count) {
    return Random::Range(0, count);
}

} // namespace

Autoplayer::Autoplayer(const Autoplayer& other)
    : Component(other), player(other.player), menus(other.menus), menuSeconds(other.menuSeconds),
      reviveChance(other.reviveChance), freeGemsChance(other.freeGemsChance),
      toMenuChance(other.toMenuChance), acceptOfferChance(other.acceptOfferChance),
      sightRange(other.sightRange), shapeDistance(other.shapeDistance), tankDistance(other.tankDistance),
      retreatHealth(other.retreatHealth), orbitSeconds(other.orbitSeconds), wallMargin(other.wallMargin),
      rammerLevelMargin(other.rammerLevelMargin), goal(other.goal), skill(other.skill),
      maxAimErrorDegrees(other.maxAimErrorDegrees), cautionSeconds(other.cautionSeconds),
      crowdSize(other.crowdSize), crowdRadius(other.crowdRadius), threatRadius(other.threatRadius),
      sparseShapes(other.sparseShapes) {}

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
    if (!player->gameObject().activeInHierarchy()) { // dead: the game-over screen comes
        wasAlive_ = false;
        return;
    }
    in.gamepadConnected = true;
    const float now = Time::time();
    if (!wasAlive_) lifeStarted_ = now;
    wasAlive_ = true;

    const Vector3 at = player->thisTr->position();
    const polytank::StatsManager& stats = *player->statsManager;
    const float maxHealth = stats.maxHealth();
    // A rammer pays for every ram it lands, so it presses on longer before it backs away.
    const float retreatAt = Rams() ? retreatHealth * 0.6f : retreatHealth;
    const bool hurt = maxHealth > 0.f && stats.health / maxHealth < retreatAt;
    // A new life starts small: a careful player farms shapes and stays out of fights for a while.
    const bool careful = now - lifeStarted_ < cautionSeconds * skill;

    Target threat;
    Target target = FindTarget(at, !hurt && !careful, careful, &threat);
    // A bot it is backing away from stays on its mind a moment, so it does not turn back the
    // instant the bot is a little farther off and drive straight at it again.
    if (threat.found) {
        lastThreat_ = threat.position;
        lastThreatAt_ = now;
    } else if (nearestDanger_.found && now - lastThreatAt_ < kThreatMemory &&
               nearestDanger_.distance < kThreatClear) {
        threat = nearestDanger_;
    }
    if (!threat.found && crowd_ >= crowdSize && skill > 0.f) {
        // Several bots at once: back away from the middle of them, whatever their levels.
        threat = {crowdCentre_, Vector3(0.f), Vec::Distance(crowdCentre_, at), true, true};
    }
    // A strong bot closing in is shot at while backing off: bullets cancel its bullets.
    const Target& aimed = threat.found && (threat.distance < 14.f || !target.found) ? threat : target;
    if (aimed.found) {
        // Lead the target by its drift over the bullet's time of flight.
        const float bulletSpeed = std::max(stats.bulletSpeed() + 5.f, 1.f);
        const Vector3 aimAt = aimed.position + aimed.velocity * (aimed.distance / bulletSpeed);
        const Vector2 aim = Ground(aimAt - at);
        if (glm::dot(aim, aim) > 1e-4f) in.gamepadRightStick = Miss(Vec::Normalized(aim));
    }
    in.gamepadLeftStick = Steer(at, target, threat, hurt);
    if (glm::dot(shapeAvoid_, shapeAvoid_) > 0.f)
        in.gamepadLeftStick = Vec::Normalized(in.gamepadLeftStick + shapeAvoid_ * 1.5f);
    const Vector2 dodge = Dodge(at);
    if (glm::dot(dodge, dodge) > 0.f)
        in.gamepadLeftStick = Vec::Normalized(dodge * 2.f + in.gamepadLeftStick * 0.5f);

    SpendPoints(in);
    TakeOffers();
}

void Autoplayer::Click(Selectable* control) {
    clicking_ = control;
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
    if (name == "match") {
        tour_.End();
        return false;
    }
    // The first Play comes quickly: a run measures the match, not the menu.
    const float dwell = name == "main_menu" && !playedOnce_ ? 0.25f : menuSeconds;
    if (now - screenSince_ < dwell) return true;
    auto usable = [](Button* b) { return b && b->isActiveAndEnabled() && b->IsInteractable(); };
    if (name == "main_menu") {
        if (Selectable* next = tour_.NextOnMainMenu(menus->main_Gui)) {
            Click(next);
        } else if (usable(menus->main_Gui.play_Btn)) {
            Click(menus->main_Gui.play_Btn);
            playedOnce_ = true;
        }
    } else if (name == "game_over") {
        polytank::GameOver_Gui& gui = menus->gameOver_Gui;
        // The first game over of a run leads straight back to the main menu, where it looks round
        // the other screens before the next match, so every run sees them; later ones go there
        // now and then. Each reward at most once a visit; then the way on.
        if (!tour_.begun()) {
            tour_.Begin();
            Click(gui.menu_Btn);
        } else if (pressesOnScreen_ == 0 && menus->ReviveAvailable() && Random::value() < reviveChance) {
            Click(gui.revive_Btn);
        } else if (pressesOnScreen_ <= 1 && menus->GemsAvailable() && Random::value() < freeGemsChance) {
            Click(gui.consumables_Btn);
        } else if (Random::value() < toMenuChance) {
            tour_.Begin();
            Click(gui.menu_Btn);
        } else {
            Click(gui.restart_Btn);
        }
    } else if (name == "reward_popup") {
        polytank::PopUpVideo_Gui& gui = menus->popUpVideo_Gui;
        // Before its first tour it declines, on its way to the main menu.
        const bool accept = tour_.begun() && Random::value() < acceptOfferChance;
        Click(accept ? gui.yes_Button : gui.no_Button);
    } else if (Selectable* control = tour_.OnScreen(scene(), name, pressesOnScreen_, PickBelow)) {
        Click(control);
    } else if (name != "transition") {
        // Any other screen, or one the tour is done with: leave it as the back key does.
        in.backPressed = true;
        screenSince_ = now;
    }
    return true;
}

Vector2 Autoplayer::Miss(const Vector2& aim) {
    const float now = Time::time();
    if (now >= aimErrorUntil_) {
        aimErrorUntil_ = now + Random::Range(0.3f, 0.7f);
        aimError_ = Random::Range(-1.f, 1.f) * maxAimErrorDegrees * (1.f - std::clamp(skill, 0.f, 1.f));
    }
    if (aimError_ == 0.f) return aim;
    const float a = aimError_ * Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {aim.x * c - aim.y * s, aim.x * s + aim.y * c};
}

Vector2 Autoplayer::Dodge(const Vector3& from) {
    const float now = Time::time();
    if (now < dodgeUntil_) return dodgeDir_;
    if (now < nextDodgeLook_ || skill <= 0.f) return Vector2(0.f);
    // It looks out for shots a few times a second, and a less skilled player misses some.
    nextDodgeLook_ = now + 0.2f;
    if (Random::value() > 0.2f + 0.8f * skill) return Vector2(0.f);
    constexpr float kLookAhead = 10.f; // world units of a shot's path it watches
    constexpr float kHitWidth = 1.8f;  // a shot passing closer than this is coming for it
    const int n = Physics::OverlapBoxNonAlloc(from, {kLookAhead, 1.f, kLookAhead}, found_.data(), kBuffer,
                                              LayerMask(1u << MatchLayers::Bullet));
    for (int i = 0; i < n; ++i) {
        Collider* c = found_[static_cast<std::size_t>(i)];
        if (!c || !c->isActiveAndEnabled()) continue;
        const auto* logic = c->gameObject().GetComponent<polytank::BulletLogic>();
        if (!logic || !logic->localReferencesManager || !logic->localReferencesManager->isAI) continue;
        const Vector3 forward = c->transform().forward();
        const Vector2 dir = Vec::Normalized(Vector2(forward.x, forward.z));
        const Vector2 rel = Ground(from - c->transform().position());
        const float along = glm::dot(rel, dir);
        const float side = dir.x * rel.y - dir.y * rel.x;
        if (along <= 0.f || along > kLookAhead || std::fabs(side) > kHitWidth) continue;
        // Step out of the shot's line on the side it is already on.
        const Vector2 perpendicular(-dir.y, dir.x);
        dodgeDir_ = perpendicular * (side >= 0.f ? 1.f : -1.f);
        dodgeUntil_ = now + 0.35f;
        ++dodges;
        return dodgeDir_;
    }
    return Vector2(0.f);
}

Autoplayer::Target Autoplayer::FindTarget(const Vector3& from, bool preferTanks, bool careful,
                                          Target* threat) {
    Target best;
    crowd_ = 0;
    shapesInSight_ = 0;
    shapeAvoid_ = Vector2(0.f);
    nearestDanger_ = Target{};
    const polytank::GameValues_Manager* arena = player->gameValues_Manager;
    const Vector3 bounds = arena ? arena->ReturnLevelBounds() : Vector3(0.f);
    // The tank's body radius grows with its scale; a shape's own radius and a margin on top.
    const float clearance = 0.5f * kTankBodySize * player->thisTr->localScale().x + 2.5f;
    Vector3 crowdSum(0.f);
    const int myLevel = player->upgradeManager->level;
    const bool rams = Rams();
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
            if (const auto* hub = HubOf(t)) level = hub->upgradeManager ? hub->upgradeManager->level : 0;
        if (isTank && d < crowdRadius) {
            ++crowd_;
            crowdSum += p;
        }
        // Shapes pay better than duels with bots, which outgrow the player: a gun or drone tank
        // keeps every bot close by at a distance, firing as it backs off. A rammer has to touch
        // what it fights, so it takes on bots up to a few levels above its own, except early in a
        // life, when every bot is kept away.
        const bool dangerous = isTank && (careful || !rams || level > myLevel + rammerLevelMargin);
        if (dangerous && (!nearestDanger_.found || d < nearestDanger_.distance))
            nearestDanger_ = {p, v, d, true, true};
        if (dangerous && threat && d < threatRadius && (!threat->found || d < threat->distance))
            *threat = {p, v, d, true, true};
        // A bot to keep away from is shot at, never driven at.
        if (dangerous) continue;
        // Bots worth fighting count for more than shapes while healthy; hurt, only what is
        // close matters. Among shapes the ones worth most per shot come first.
        float score = d;
        if (isTank) {
            // A bot by the wall is let go: the fight would pin the player where half the screen
            // shows the ground outside and nothing to farm.
            const bool byWall =
                arena && (std::fabs(p.x) > bounds.x - kWallFight || std::fabs(p.z) > bounds.z - kWallFight);
            score += preferTanks && !byWall ? -6.f : 4.f;
        } else {
            ++shapesInSight_;
            // Bumping a shape costs health: a gun tank steers round the ones in its way.
            if (!rams && d < clearance && d > 1e-3f)
                shapeAvoid_ += Ground(from - p) / d * (1.f - d / clearance);
            if (const auto* shape = c->gameObject().GetComponent<polytank::ShapeTakeDamage>())
                score -= static_cast<float>(std::min(shape->exp, 150)) / 25.f;
        }
        if (!best.found || score < bestScore) {
            best = {p, v, d, isTank, true};
            bestScore = score;
        }
    }
    if (crowd_ > 0) crowdCentre_ = crowdSum / static_cast<float>(crowd_);
    return best;
}

bool Autoplayer::RichestGround(const Vector3& from, Vector3& out) {
    // Shapes off screen stand still with their colliders off, so the arena's own list is read.
    const polytank::Shapes_Manager* shapes = player->shapes_Manager;
    const polytank::GameValues_Manager* arena = player->gameValues_Manager;
    if (!shapes || !arena) return false;
    const Vector3 b = arena->ReturnLevelBounds();
    if (b.x <= 0.f || b.z <= 0.f) return false;
    const float cellX = 2.f * b.x / kCells, cellZ = 2.f * b.z / kCells;
    cellShapes_.fill(0);
    for (const auto& [name, values] : shapes->ShapesValues) {
        const polytank::ShapeTakeDamage* shape = values.shapeTakeDamage;
        if (!shape || !shape->gameObject().activeInHierarchy()) continue;
        const Vector3 p = shape->transform().position();
        const int cx = std::clamp(static_cast<int>((p.x + b.x) / cellX), 0, kCells - 1);
        const int cz = std::clamp(static_cast<int>((p.z + b.z) / cellZ), 0, kCells - 1);
        ++cellShapes_[static_cast<std::size_t>(cz * kCells + cx)];
    }
    // A patch of three by three cells, so a broad field wins over a lone cluster; farther patches
    // count for less, since driving there is time not spent shooting.
    float best = 0.f;
    for (int cz = 0; cz < kCells; ++cz) {
        for (int cx = 0; cx < kCells; ++cx) {
            int patch = 0;
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = cx + dx, z = cz + dz;
                    if (x >= 0 && x < kCells && z >= 0 && z < kCells)
                        patch += cellShapes_[static_cast<std::size_t>(z * kCells + x)];
                }
            const Vector3 centre(-b.x + (static_cast<float>(cx) + 0.5f) * cellX, 0.f,
                                 -b.z + (static_cast<float>(cz) + 0.5f) * cellZ);
            float score =
                static_cast<float>(patch) / (1.f + Vec::Distance(Ground(centre), Ground(from)) / 30.f);
            // Ground by a bot it just backed away from is not rich for it.
            if (Time::time() - lastThreatAt_ < kThreatMemory * 2.f &&
                Vec::Distance(Ground(centre), Ground(lastThreat_)) < kThreatClear)
                score *= 0.25f;
            if (score > best) {
                best = score;
                out = centre;
            }
        }
    }
    return best > 0.f;
}

Vector2 Autoplayer::EscapeDirection(const Vector3& from, const Vector2& away) const {
    const polytank::GameValues_Manager* arena = player->gameValues_Manager;
    if (!arena) return away;
    const Vector3 b = arena->ReturnLevelBounds();
    if (b.x <= 0.f || b.z <= 0.f) return away;
    const float cellX = 2.f * b.x / kCells, cellZ = 2.f * b.z / kCells;
    int most = 1;
    for (int n : cellShapes_)
        most = std::max(most, n);
    auto shapesAt = [&](const Vector2& p) {
        const int cx = static_cast<int>((p.x + b.x) / cellX), cz = static_cast<int>((p.y + b.z) / cellZ);
        if (cx < 0 || cx >= kCells || cz < 0 || cz >= kCells) return 0.f;
        return static_cast<float>(cellShapes_[static_cast<std::size_t>(cz * kCells + cx)]) /
               static_cast<float>(most);
    };
    // Open floor counts as much as distance from the bot: a tank backed into a wall or a
    // corner is cornered and, with the camera looking ahead, sees mostly the ground outside.
    auto room = [&](const Vector2& p) {
        const float side = std::min(b.x - std::fabs(p.x), b.z - std::fabs(p.y));
        const float ahead = b.z - p.y; // the far wall fills the screen sooner
        return std::clamp(std::min(side, ahead - 8.f) / 12.f, -1.f, 1.f);
    };
    constexpr int kDirections = 16;
    Vector2 best = away;
    float bestScore = -1e9f;
    for (int i = 0; i < kDirections; ++i) {
        const float a = static_cast<float>(i) * (2.f * Mathf::PI / kDirections);
        const Vector2 dir(std::cos(a), std::sin(a));
        const float fromAway = glm::dot(dir, away);
        if (fromAway < -0.1f) continue; // never towards the bot
        const Vector2 near = Ground(from) + dir * 10.f, far = Ground(from) + dir * 22.f;
        const float score =
            1.2f * fromAway + 0.5f * (shapesAt(near) + shapesAt(far)) + 1.2f * room(near) + 0.6f * room(far);
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    return best;
}

Vector2 Autoplayer::WallPush(const Vector3& from) const {
    const polytank::GameValues_Manager* arena = player->gameValues_Manager;
    if (!arena) return Vector2(0.f);
    const Vector3 b = arena->ReturnLevelBounds();
    Vector2 push{0.f};
    auto axis = [](float p, float bound, float low, float high) {
        if (p > bound - high) return -(p - (bound - high)) / high;
        if (p < -bound + low) return (-bound + low - p) / low;
        return 0.f;
    };
    push.x = axis(from.x, b.x, wallMargin, wallMargin);
    // The camera looks ahead up the arena, so near the far wall most of the screen shows what
    // lies beyond it: that wall is kept twice as far off.
    push.y = axis(from.z, b.z, wallMargin, 2.f * wallMargin);
    return push * 2.f;
}

Vector2 Autoplayer::Steer(const Vector3& from, const Target& target, const Target& threat, bool hurt) {
    const float now = Time::time();
    // Where the shapes lie thickest changes slowly: judged again every second or so, and at once
    // when it gets there.
    if (now >= richGoalUntil_ || (hasRichGoal_ && Vec::Distance(Ground(richGoal_), Ground(from)) < 3.f)) {
        hasRichGoal_ = RichestGround(from, richGoal_);
        richGoalUntil_ = now + 1.5f;
    }
    if (now >= orbitUntil_) {
        orbitSign_ = Random::value() < 0.5f ? -1.f : 1.f;
        orbitUntil_ = now + orbitSeconds * Random::Range(0.7f, 1.3f);
    }
    Vector2 move{0.f};
    // Hurt, it backs away from the bot it fights; a shape does not shoot back, so it farms on.
    const Target& danger = threat.found ? threat : target;
    if ((threat.found || (hurt && target.isTank)) && danger.found) {
        // Back away, sliding sideways so it does not run in a straight line.
        const Vector2 away = Vec::Normalized(Ground(from - danger.position));
        if (now >= escapeUntil_ || glm::dot(escapeDir_, away) < 0.f) {
            escapeDir_ = EscapeDirection(from, away);
            escapeUntil_ = now + 0.5f;
        }
        move = escapeDir_ + Vector2(-escapeDir_.y, escapeDir_.x) * (0.25f * orbitSign_);
    } else if (target.found && !target.isTank && shapesInSight_ < sparseShapes && hasRichGoal_ &&
               Vec::Distance(Ground(richGoal_), Ground(from)) > 8.f) {
        // Thin pickings: shoot what is near while driving on to where the shapes lie thick, as a
        // player heads for the crowded edge of the screen.
        const Vector2 to = Vec::Normalized(Ground(target.position - from));
        move = Vec::Normalized(Ground(richGoal_ - from)) + Vector2(-to.y, to.x) * (0.3f * orbitSign_);
    } else if (target.found) {
        const Vector2 to = Vec::Normalized(Ground(target.position - from));
        const float keep = KeepDistance(target.isTank);
        const float radial = std::clamp((target.distance - keep) / 4.f, -1.f, 1.f);
        // Circle the target at the distance kept: moving keeps it hard to hit. A rammer mostly
        // goes straight in.
        const float circling = Rams() ? 0.25f : 0.75f;
        move = to * radial + Vector2(-to.y, to.x) * (circling * orbitSign_);
    } else {
        const polytank::GameValues_Manager* arena = player->gameValues_Manager;
        const Vector3 b = arena ? arena->ReturnLevelBounds() : Vector3(40.f, 0.f, 40.f);
        // Nothing in sight: on to where the shapes lie thick; an arena without any sends it anywhere.
        if (hasRichGoal_ && Vec::Distance(Ground(richGoal_), Ground(from)) >= 3.f) {
            wanderGoal_ = richGoal_;
        } else if (now >= wanderUntil_ || Vec::Distance(Ground(wanderGoal_), Ground(from)) < 3.f) {
            wanderGoal_ = {Random::Range(-b.x * 0.7f, b.x * 0.7f), 0.f,
                           Random::Range(-b.z * 0.7f, b.z * 0.7f)};
            wanderUntil_ = now + 6.f;
        }
        move = Vec::Normalized(Ground(wanderGoal_ - from));
    }
    // Closing on a shape at the wall, it lets the wall come near: a shape pushed there is still
    // worth its experience, and a rammer has to touch it.
    const bool targetAtWall = target.found && !target.isTank && !threat.found && target.distance < 12.f &&
                              glm::dot(WallPush(target.position), WallPush(target.position)) >
                                  glm::dot(WallPush(from), WallPush(from));
    move += WallPush(from) * (targetAtWall ? 0.2f : 1.f);
    const float length = glm::length(move);
    if (length < 1e-4f) return Vector2(0.f);
    return move / length;
}

void Autoplayer::SpendPoints(InputState& in) {
    polytank::UpgradeManager& um = *player->upgradeManager;
    if (um.upgradesLeft <= 0) return;
    const StatWeight* pick = nullptr;
    float pickScore = 0.f;
    const std::span<const StatWeight> plan =
        Rams() ? std::span<const StatWeight>(kRammerPlan) : std::span<const StatWeight>(kPlan);
    for (const StatWeight& s : plan) {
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
        // On the way to its goal it takes the next class of the goal's line; otherwise, and past
        // the goal, any offered class, since it plays every kind.
        polytank::BaseUpgrade* choice = TowardGoal(offered);
        if (!choice)
            choice = offered[static_cast<std::size_t>(Random::Range(0, static_cast<int>(offered.size())))];
        // As the class button does: the panel closes, the upgrade sound plays, the class is taken.
        if (hud) hud->CloseUpgradePanel();
        if (player->audio_Manager) player->audio_Manager->Upgrade();
        um.SetBaseUpgrade(choice);
        ++classesTaken;
        if (!goal.empty() && choice->name == goal) goalReached = true;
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

polytank::BaseUpgrade* Autoplayer::TowardGoal(const std::vector<polytank::BaseUpgrade*>& offered) const {
    polytank::GameController* rules = player->gameController;
    if (goal.empty() || !rules) return nullptr;
    polytank::BaseUpgrade* step = nullptr;
    for (polytank::BaseUpgrade& bu : rules->baseUpgrades)
        if (!step && bu.name == goal) step = &bu;
    // Up the goal's line to the first class on offer; the walk is bounded even if the tree is not.
    for (std::size_t guard = 0; step && guard <= rules->baseUpgrades.size(); ++guard) {
        for (polytank::BaseUpgrade* bu : offered)
            if (bu == step) return bu;
        step = rules->GetUpgradeParent(step);
    }
    return nullptr;
}

bool Autoplayer::Rams() const {
    const polytank::BaseUpgrade* cls = player->upgradeManager->currentBaseUpgrade;
    return cls && cls->cannonType == polytank::CannonType::NO_CANNONS;
}

float Autoplayer::KeepDistance(bool fromTank) const {
    if (Rams()) return 0.f;
    const polytank::BaseUpgrade* cls = player->upgradeManager->currentBaseUpgrade;
    if (cls && cls->cannonType == polytank::CannonType::MOB_GENERATING_CANNONS) {
        // Drones gather 15 tank-scaled units ahead of the aim; fighting from well inside that
        // reach keeps the target in their path and lands more hits than standing at its end.
        return kDroneReach * player->thisTr->localScale().x * 0.4f;
    }
    const float keep = fromTank ? tankDistance : shapeDistance;
    // A round flies about five seconds, faster at first: slow rounds reach little, so a mine
    // layer fights close enough for its mines to arrive.
    const float reach = player->statsManager->bulletSpeed() * 5.f + 4.f;
    return std::min(keep, reach * 0.45f);
}

void Autoplayer::RemapReferences(const CloneMap& map) {
    map.Remap(player);
    map.Remap(menus);
}

} // namespace app
