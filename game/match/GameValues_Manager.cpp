/*
 * Sizes the arena, finds places to spawn in it and hands out bot names. Awake refills the name
 * pool and calls SetLevelBounds, whose `SpawnBounds` limit the random points that SetPlayer and
 * FindFreeSpot try, so the bounds must be set before anything spawns. Both searches settle for the
 * least crowded spot after a fixed number of draws, but SetPlayer spreads its draws over several
 * calls while FindFreeSpot makes them in one. Names leave the static pool when drawn and return
 * when their holder swaps.
 */
#include "game/match/GameValues_Manager.h"

#include "game/core/ServiceLookup.h"
#include "game/match/GameController.h"
#include "game/tank/PlayerMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

#include <limits>

namespace polytank {

// Built once, on the first call, so it is ready when the static `Names` below is initialised from
// it. Callers get a const reference and copy it, which keeps the full list intact while the pool
// shrinks. "Boom Boom" is listed twice, so two bots can hold it at once.
const std::vector<std::string>& GameValues_Manager::DefaultNames() {
    static const std::vector<std::string> names{
        "Johny Hou",
        "Fonat",
        "Hi",
        "Come And Get Me",
        "Ha Ha Ha",
        "Jeny 2000",
        "Power Gun",
        "Soldier Pro",
        "Pro Guns",
        "Andy",
        "Tony Ty",
        "NoN33d",
        "Diamond Power",
        "How Oh",
        "Boom Boom",
        "Ja Ja Ja",
        "Hello!!!",
        "What",
        "Lucky Boy",
        "Bolt",
        "Counter",
        "Apiko",
        "Herta",
        "Lambodi",
        "MbaM",
        "Ch1cken",
        "Smart",
        "Sm4arto",
        "You Lose I Win",
        "Booom",
        "James",
        "Hooba",
        "PRO",
        "Team = Spin",
        "Dark Power",
        "asd",
        "Dafuq",
        "GOD",
        "team bro",
        "lalalal",
        "Little Bee",
        "Tank",
        "qwesdfui",
        "no ks!",
        "brisko",
        "wendle",
        "sarvo",
        "USA",
        "Jack",
        "Luci",
        "Go Go",
        "Montana2000",
        "Bemba",
        "Liong5k",
        "Jou",
        "Jo Jo",
        "Mouaaa",
        "123456",
        "Fish",
        "Blue",
        "chios",
        "go or dont go",
        "Boom Boom",
        "I am super",
        "Bat",
        "Greek Power",
        "Snow",
        "Black",
        "Sun",
        "Solar Sytem ",
        "2017",
        "Loading",
        "Fast Guns",
        "IP",
        "Geni 1986",
        "Java",
        "home alone",
        "Gr8",
        "Sniperrrr",
        "Super girl",
        "Im the top",
        "Dark power",
        "Extreme",
        "Biker",
        "gamer",
        "newbie",
        "dont kill me please",
        "overloard!!",
        "YOLO",
        "zero time",
        "plzzzzz",
        "BRAZIL",
        "br",
        "afk",
        "dont know",
    };
    return names;
}

std::vector<std::string> GameValues_Manager::Names = GameValues_Manager::DefaultNames();

void GameValues_Manager::Awake() {
    // A new arena starts with the whole pool: the bots of an unloaded scene never give their
    // names back.
    Names = DefaultNames();
    // SwapName puts back whatever name it is given, generated ones included, so the pool can
    // outgrow the default list; this leaves room for 32 more without a reallocation.
    Names.reserve(Names.size() + 32);
    overlapBuffer_.assign(64, nullptr);
    if (!gameController) gameController = FindService<GameController>(scene(), "GameController");
    SetLevelBounds();
}

// The floor is scaled first because its renderer's bounds are then read as the arena's half size.
// Without a renderer the half size is computed: a `floorSize` of 100 gives `Bounds` of 50, and an
// `offset` of 5 narrows the spawn area to 45 each way. Each call also creates four walls.
void GameValues_Manager::SetLevelBounds() {
    if (!floor) {
        engine::Log::Error("GameValues_Manager", "no floor: the arena has no bounds");
        return;
    }
    floor->SetLocalScale({floorSize, floorSize, 1.f});
    if (auto* r = floor->GetComponent<engine::MeshRenderer>()) {
        engine::Vector3 center, extents;
        r->WorldBounds(center, extents);
        Bounds = extents;
    } else {
        Bounds = {floorSize * 0.5f, 0.f, floorSize * 0.5f};
    }
    LevelSize = {floorSize, 0.f, floorSize};
    SpawnBounds = {Bounds.x - offset, Bounds.y, Bounds.z - offset};

    // The bounds are complete by now, so an arena without a wall template can still spawn tanks.
    if (!wall) return;
    struct WallSpec {
        const char* name;
        const char* face;
    };
    const WallSpec walls[4] = {{"Left Wall", "Quad_Left"},
                               {"Right Wall", "Quad_Right"},
                               {"Top Wall", "Quad_Top"},
                               {"Bottom Wall", "Quad_Bottom"}};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& w = scene().Instantiate(*wall, floor->parent());
        w.SetName(walls[i].name);
        engine::Transform& t = w.transform();
        // Side walls are 4 longer than the arena, 2 at each end, which fills the corners beside
        // the 2 thick top and bottom walls.
        engine::Vector3 scale =
            i < 2 ? engine::Vector3(2.f, 1.f, LevelSize.z + 4.f) : engine::Vector3(LevelSize.x, 1.f, 2.f);
        t.SetLocalScale(scale);
        // Each centre lies half a thickness outside the bounds, so a wall one unit wide before
        // scaling has its inner side on the arena's edge: with bounds of 50 the left wall sits at
        // -51 and spans -52 to -50.
        switch (i) {
        case 0:
            t.SetPosition({-0.5f * scale.x - Bounds.x, 0.f, 0.f});
            break;
        case 1:
            t.SetPosition({Bounds.x + 0.5f * scale.x, 0.f, 0.f});
            break;
        case 2:
            t.SetPosition({0.f, 0.f, Bounds.z + 0.5f * scale.z});
            break;
        default:
            t.SetPosition({0.f, 0.f, -0.5f * scale.z - Bounds.z});
            break;
        }
        if (engine::Transform* face = t.Find(walls[i].face)) face->gameObject().SetActive(true);
    }
}

engine::Vector3 GameValues_Manager::RandomSpawnPoint() const {
    float x = engine::Random::Range(-SpawnBounds.x, SpawnBounds.x);
    float z = engine::Random::Range(-SpawnBounds.z, SpawnBounds.z);
    return {x, heightSpawn, z};
}

bool GameValues_Manager::IsFree(const engine::Vector3& center, float halfExtent, int* overlaps) const {
    // Lets a query made before Awake work too, since the buffer's size is passed as the limit on
    // results.
    if (overlapBuffer_.empty()) overlapBuffer_.assign(64, nullptr);
    int n = engine::Physics::OverlapBoxNonAlloc(center, engine::Vector3(halfExtent), overlapBuffer_.data(),
                                                static_cast<int>(overlapBuffer_.size()), spawnMask);
    if (overlaps) *overlaps = n;
    return n == 0;
}

// Makes one draw per call and moves the player there even when it returns false, so the caller
// must call again until it gets true. The failure count and the best spot carry over between
// calls.
bool GameValues_Manager::SetPlayer(engine::GameObject& player) {
    playerMovement = player.GetComponent<PlayerMovement>();
    engine::Vector3 spot = RandomSpawnPoint();
    player.transform().SetPosition(spot);
    int overlaps = 0;
    const bool free = IsFree(spot, 5.f, &overlaps);
    const int bots = safeSpawnDistance > 0.f ? BotsNear(spot, safeSpawnDistance) : 0;
    if (free && bots == 0) {
        playerSpawnFailures_ = 0;
        return true;
    }
    // Something in the way is worse than a bot in sight.
    overlaps = overlaps * 1000 + bots;
    // Callers retry until a spot is free; in a crowded arena that could never end, so after
    // enough draws the least crowded spot seen is taken as good enough.
    if (playerSpawnFailures_ == 0 || overlaps < bestPlayerOverlaps_) {
        // On the first failure of a series any older best is replaced. One overlap and no bots
        // scores 1000, three bots and no overlap scores 3, so the latter is kept.
        bestPlayerOverlaps_ = overlaps;
        bestPlayerSpot_ = spot;
    }
    if (++playerSpawnFailures_ < kMaxSpawnTries) return false;
    WarnCrowded();
    player.transform().SetPosition(bestPlayerSpot_);
    playerSpawnFailures_ = 0;
    return true;
}

// Measures in the ground plane only, with squared distances to spare the root; a bot exactly at
// `radius` is not counted. Null and inactive entries are skipped, and without a GameController the
// answer is 0.
int GameValues_Manager::BotsNear(const engine::Vector3& spot, float radius) const {
    const GameController* rules = gameController;
    if (!rules) return 0;
    int n = 0;
    const float r2 = radius * radius;
    for (const engine::Transform* bot : rules->Enemies) {
        if (!bot || !bot->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 d = bot->position() - spot;
        if (d.x * d.x + d.z * d.z < r2) ++n;
    }
    return n;
}

engine::Vector3 GameValues_Manager::FindFreeSpot(float halfExtent, const engine::Vector3* awayFrom,
                                                 float minDistance) {
    engine::Vector3 best{0.f, heightSpawn, 0.f};
    int bestScore = std::numeric_limits<int>::max();
    for (int i = 0; i < kMaxSpawnTries; ++i) {
        engine::Vector3 spot = RandomSpawnPoint();
        int overlaps = 0;
        bool free = IsFree(spot, halfExtent, &overlaps);
        bool farEnough = !awayFrom || engine::Vec::Distance(spot, *awayFrom) >= minDistance;
        if (free && farEnough) return spot;
        // Being too close to the player counts as worse than any crowding.
        int score = overlaps + (farEnough ? 0 : 1000);
        // A distant spot with five overlaps scores 5 and beats an empty one too close, at 1000. On
        // a tie the earlier draw stays.
        if (score < bestScore) {
            bestScore = score;
            best = spot;
        }
    }
    WarnCrowded();
    return best;
}

void GameValues_Manager::WarnCrowded() {
    // The flag is shared by both spawn searches, so this object logs the warning once.
    if (warnedCrowded_) return;
    warnedCrowded_ = true;
    engine::Log::Warning("GameValues_Manager", "no free spawn spot found; using the least crowded one");
}

std::string GameValues_Manager::GetName(std::string_view previousName) {
    std::string name(previousName);
    SwapName(name);
    return name;
}

// The old name goes back before the draw, so a tank may receive it again. It also means that the
// numbered fallback is reached only when `name` came in empty and the pool has run out.
void GameValues_Manager::SwapName(std::string& name) {
    if (!name.empty()) Names.push_back(std::move(name));
    if (Names.empty()) {
        // More bots than names: a numbered name keeps every bot labelled.
        static int generated = 0;
        // The counter is static and is not reset with the pool, so a new arena carries on from the
        // last number.
        name = "Tank " + std::to_string(++generated);
        return;
    }
    auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Names.size())));
    name = std::move(Names[index]);
    Names.erase(Names.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace polytank
