/*
 * Keeps a fixed set of spawn positions split between a free and a taken list, and shape and
 * diamond records that each hold a copy of one taken position. Create fills the pool first, then
 * lets records draw from it; later, damage and pickups go through Exchange, which trades a
 * record's position for a free one. Position IDs tie the lists and records together. Layout and
 * later moves draw from the same generator, so adding, removing or reordering draws changes the
 * world a seed produces.
 */
#include "game/multiplayer/ServerWorld.h"

#include "game/devtools/DebugCanvas.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace polytank {

namespace {
// Draws tried for one pool position before the square counts as full. The default pool fills
// in a few dozen draws; a thousand only runs out when the settings ask for the impossible.
constexpr int kDrawsPerPosition = 1000;
} // namespace

float ServerShapeHealth(Shapes type) {
    switch (type) {
    case Shapes::Cube:
        return 10.f;
    case Shapes::Pyramid:
        return 20.f;
    case Shapes::IcoSphere:
        return 100.f;
    }
    return 10.f;
}

// Constructor and destructor are defined here because rng_ points to a type the header only
// declares, and unique_ptr needs the full type to delete it.
ServerWorld::ServerWorld() = default;
ServerWorld::~ServerWorld() = default;

// Can be called again: lists and counters are emptied first. Problems are collected in error while
// building continues, so false does not mean an empty world.
bool ServerWorld::Create(std::uint64_t seed, std::string& error) {
    rng_ = std::make_unique<engine::RandomGenerator>(seed);
    AvailablePositions.clear();
    NotAvailablePositions.clear();
    ServerShapes.clear();
    ServerDiamonds.clear();
    shapesDestroyed = diamondsMoved = moves = 0;
    bool ok = true;
    error.clear();
    if (!InitPositions()) {
        error = "positionsNumber: only " + std::to_string(AvailablePositions.size()) + " of " +
                std::to_string(positionsNumber) + " positions " + std::to_string(distance) +
                " apart fit within floorBoundary " + std::to_string(floorBoundary);
        ok = false;
    }
    // Every exchange needs a free position, so the records leave at least one.
    const int room = std::max(0, static_cast<int>(AvailablePositions.size()) - 1);
    // Diamonds are served before shapes. With 12 positions, room is 11: 3 diamonds fit, and 10
    // requested shapes are cut to 8. Negative counts become 0 without an error.
    const int diamonds = std::clamp(diamondsNumber, 0, room);
    const int shapes = std::clamp(shapesNumber, 0, room - diamonds);
    if (diamonds < diamondsNumber || shapes < shapesNumber) {
        if (!error.empty()) error += "; ";
        error += "positionsNumber: " + std::to_string(AvailablePositions.size()) +
                 " positions hold at most " + std::to_string(room) + " records with one free, not " +
                 std::to_string(std::max(0, diamondsNumber) + std::max(0, shapesNumber));
        ok = false;
    }
    ServerDiamonds.reserve(static_cast<std::size_t>(diamonds));
    for (int i = 0; i < diamonds; ++i)
        ServerDiamonds.push_back(ServerDiamond{i, TakePosition()});
    ServerShapes.reserve(static_cast<std::size_t>(shapes));
    for (int i = 0; i < shapes; ++i) {
        // The type is drawn before the position, and that order is part of what a seed determines.
        const float v = rng_->value();
        ServerShape s;
        s.ID = i;
        s.positionValues = TakePosition();
        s.shapeType = TypeOf(v);
        s.maxHealth = s.currentHealth = ServerShapeHealth(s.shapeType);
        ServerShapes.push_back(s);
    }
    return ok;
}

// Appends to AvailablePositions and numbers from 0, so the list must be empty on entry; Create
// sees to that. Each candidate is a random point, kept if it is far enough from all those already
// placed.
bool ServerWorld::InitPositions() {
    // Lets the pool be filled without Create, from a fixed seed.
    if (!rng_) rng_ = std::make_unique<engine::RandomGenerator>(1);
    // Squared distances are compared, which spares a square root per pair: 3 apart means at least
    // 9.
    const float min2 = distance * distance;
    for (int id = 0; id < positionsNumber; ++id) {
        bool placed = false;
        for (int draw = 0; draw < kDrawsPerPosition && !placed; ++draw) {
            const float x = rng_->Range(-floorBoundary, floorBoundary);
            const float z = rng_->Range(-floorBoundary, floorBoundary);
            // all_of is true for an empty list, so the first position is accepted on its first
            // draw.
            placed =
                std::all_of(AvailablePositions.begin(), AvailablePositions.end(), [&](const Positions& p) {
                    const float dx = x - p.xPos, dz = z - p.zPos;
                    return dx * dx + dz * dz >= min2;
                });
            if (placed) AvailablePositions.push_back(Positions{id, x, z});
        }
        // Giving up keeps the positions placed so far, with IDs running from 0 without gaps.
        if (!placed) return false;
    }
    return true;
}

Shapes ServerWorld::TypeOf(float v) const {
    if (v < possibilityCube) return Shapes::Cube;
    if (v < possibilityCube + possibilityPyramid) return Shapes::Pyramid;
    if (v < possibilityCube + possibilityPyramid + possibilityIcoSphere) return Shapes::IcoSphere;
    return Shapes::Cube;
}

// Needs at least one free position; the limits Create puts on the record counts guarantee it.
Positions ServerWorld::TakePosition() {
    const int index = rng_->Range(0, static_cast<int>(AvailablePositions.size()));
    const Positions p = AvailablePositions[static_cast<std::size_t>(index)];
    AvailablePositions.erase(AvailablePositions.begin() + index);
    NotAvailablePositions.push_back(p);
    return p;
}

// List sizes are the same afterwards: with 7 free and 13 taken, the free list goes to 6 and back
// to 7, the taken list to 12 and back to 13.
bool ServerWorld::Exchange(Positions& current) {
    if (AvailablePositions.empty() || !rng_) return false;
    // The new position is picked before the old one is freed, so a record never lands where
    // it just was.
    const int index = rng_->Range(0, static_cast<int>(AvailablePositions.size()));
    const Positions next = AvailablePositions[static_cast<std::size_t>(index)];
    AvailablePositions.erase(AvailablePositions.begin() + index);
    // The old entry is looked up by current.ID, so this must happen before current is overwritten.
    auto old = std::find_if(NotAvailablePositions.begin(), NotAvailablePositions.end(),
                            [&](const Positions& p) { return p.ID == current.ID; });
    if (old != NotAvailablePositions.end()) {
        AvailablePositions.push_back(*old);
        NotAvailablePositions.erase(old);
    }
    NotAvailablePositions.push_back(next);
    current = next;
    ++moves;
    if (DebugCanvas::debug) {
        DebugCanvas::Log("A " + std::to_string(AvailablePositions.size()));
        DebugCanvas::Log("NA " + std::to_string(NotAvailablePositions.size()));
    }
    return true;
}

float ServerWorld::ReturnPercent(int ID) const {
    const ServerShape* s = ReturnShapePosition(ID);
    // Also avoids dividing by zero when a record has no maximum health.
    if (!s || s->maxHealth <= 0.f) return 1.f;
    return s->currentHealth / s->maxHealth;
}

const ServerShape* ServerWorld::ReturnShapePosition(int ID) const {
    auto it = std::find_if(ServerShapes.begin(), ServerShapes.end(),
                           [&](const ServerShape& s) { return s.ID == ID; });
    return it == ServerShapes.end() ? nullptr : &*it;
}

const ServerDiamond* ServerWorld::ReturnDiamondPosition(int ID) const {
    auto it = std::find_if(ServerDiamonds.begin(), ServerDiamonds.end(),
                           [&](const ServerDiamond& d) { return d.ID == ID; });
    return it == ServerDiamonds.end() ? nullptr : &*it;
}

bool ServerWorld::TakeDamageShape(int ID, float damage) {
    // The cast reuses the const lookup; it is legal because the records themselves are not const
    // and this method may change them.
    auto* s = const_cast<ServerShape*>(ReturnShapePosition(ID));
    if (!s || std::isnan(damage)) return false; // an unknown shape, or damage that is no number
    // NaN had to be turned away first: it would fail the > 0 test below and count as a kill. A
    // cube at 10 hit for 4 stays at 6; a further 7 brings it to -1, so it returns at 10, and the
    // excess is not carried over.
    s->currentHealth -= damage;
    if (s->currentHealth > 0.f) return false;
    s->currentHealth = s->maxHealth;
    ++shapesDestroyed;
    // The result is ignored on purpose: with no free position the shape revives where it stands,
    // and the hit still counts as a destruction.
    Exchange(s->positionValues);
    return true;
}

bool ServerWorld::ExchangeShapePosition(int ID) {
    auto* s = const_cast<ServerShape*>(ReturnShapePosition(ID));
    return s && Exchange(s->positionValues);
}

bool ServerWorld::ExchangeDiamondPosition(int ID) {
    auto* d = const_cast<ServerDiamond*>(ReturnDiamondPosition(ID));
    // The diamond is counted only after a successful exchange, while moves is counted inside
    // Exchange.
    if (!d || !Exchange(d->positionValues)) return false;
    ++diamondsMoved;
    return true;
}

// Tallies how often each position ID occurs in the lists, then how many records hold it; no tally
// may exceed 1.
bool ServerWorld::IsConsistent() const {
    std::vector<int> seen(static_cast<std::size_t>(std::max(positionsNumber, 0)), 0);
    auto count = [&](const std::vector<Positions>& list) {
        for (const Positions& p : list) {
            // The range check comes before the ID is used as an index.
            if (p.ID < 0 || p.ID >= static_cast<int>(seen.size())) return false;
            ++seen[static_cast<std::size_t>(p.ID)];
        }
        return true;
    };
    if (!count(AvailablePositions) || !count(NotAvailablePositions)) return false;
    const std::size_t pool = AvailablePositions.size() + NotAvailablePositions.size();
    for (int n : seen)
        if (n > 1) return false;
    if (NotAvailablePositions.size() != ServerShapes.size() + ServerDiamonds.size()) return false;
    auto taken = [&](const Positions& p) {
        return std::count_if(NotAvailablePositions.begin(), NotAvailablePositions.end(),
                             [&](const Positions& q) { return q.ID == p.ID; }) == 1;
    };
    std::vector<int> holders(seen.size(), 0);
    for (const ServerShape& s : ServerShapes) {
        if (!taken(s.positionValues)) return false;
        // Indexing is in bounds because taken() matched the ID to a listed position, whose range
        // was checked above.
        ++holders[static_cast<std::size_t>(s.positionValues.ID)];
    }
    for (const ServerDiamond& d : ServerDiamonds) {
        if (!taken(d.positionValues)) return false;
        ++holders[static_cast<std::size_t>(d.positionValues.ID)];
    }
    for (int n : holders)
        if (n > 1) return false;
    // The pool may be smaller than positionsNumber, since InitPositions can stop early.
    return pool <= seen.size();
}

} // namespace polytank
