/*
 * Turns the tuning JSON into a MatchTuning, all or nothing. Loading reads the file's text, parses
 * it into a fresh struct of defaults, checks each section against its known keys and ranges, then
 * holds the tank count to the parts limit. The field readers share one Reader that keeps the first
 * problem, so their results are ignored along the way and its error string is tested once at the
 * end. The caller's struct is written only after every check has passed.
 */
#include "game/core/MatchTuning.h"

#include "game/core/DataFileReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace polytank {

namespace {

using namespace datafile;

// `obj[key]` as a whole number from `min` to `max`; a missing field keeps `out`.
bool ReadWhole(Reader& r, const json& obj, const std::string& path, const char* key, int min, int max,
               int& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string at = path + "." + key;
    // A number written with a fraction or exponent, such as 14.0, is held as floating point and
    // refused here, even when its value is whole.
    if (!it->is_number_integer()) return r.Fail(at, "expected a whole number, found " + Shown(*it));
    // A value above the signed 64-bit range is held unsigned and would wrap if read as signed.
    const bool inRange = it->is_number_unsigned()
                             ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::max(max, 0)) &&
                                   static_cast<std::int64_t>(it->get<std::uint64_t>()) >= min
                             : it->get<std::int64_t>() >= min && it->get<std::int64_t>() <= max;
    if (!inRange)
        return r.Fail(at, Shown(*it) + " is out of range (must be from " + std::to_string(min) + " to " +
                              std::to_string(max) + ")");
    // The range check has already confined the value to int limits, so neither conversion can lose
    // anything.
    out = static_cast<int>(it->get<std::int64_t>());
    return true;
}

bool ReadFlag(Reader& r, const json& obj, const std::string& path, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return r.Fail(path + "." + key, "expected true or false, found " + Shown(*it));
    out = it->get<bool>();
    return true;
}

// The section `key` of the file, or null when it is left out (its defaults stand).
const json* Section(Reader& r, const json& root, const char* key, std::initializer_list<const char*> known) {
    // Null also comes back when the keys are wrong; the problem is then in the Reader, so callers
    // can skip the section in both cases.
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    return CheckKeys(r, *it, key, known) ? &*it : nullptr;
}

// The shortest text that reads back as `v` in single precision ("0.9", not 0.8999999761...).
std::string Shortest(float v) {
    char text[32];
    // Passing a float picks the single-precision overload; going through double would print the
    // extra digits.
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : json(v).dump();
}

void ReadTuning(Reader& r, const json& root, MatchTuning& t) {
    if (!CheckKeys(r, root, "(top)", {"arena", "shapes", "diamonds", "bullets", "drones", "bots"})) return;
    const Range fraction{0.f, 1.f};
    if (const json* s = Section(r, root, "arena", {"floorSize", "heightSpawn"})) {
        ReadNumber(r, *s, "arena", "floorSize", {10.f, 1000.f}, t.arena.floorSize);
        ReadNumber(r, *s, "arena", "heightSpawn", {0.f, 10.f}, t.arena.heightSpawn);
    }
    if (const json* s =
            Section(r, root, "shapes",
                    {"startShapes", "possibilityCube", "possibilityPyramid", "possibilityIcoSphere"})) {
        ReadWhole(r, *s, "shapes", "startShapes", 0, 5000, t.shapes.startShapes);
        ReadNumber(r, *s, "shapes", "possibilityCube", fraction, t.shapes.possibilityCube);
        ReadNumber(r, *s, "shapes", "possibilityPyramid", fraction, t.shapes.possibilityPyramid);
        ReadNumber(r, *s, "shapes", "possibilityIcoSphere", fraction, t.shapes.possibilityIcoSphere);
        // The spawner sums them in this order in single precision; anything but exactly 1
        // leaves slots empty or a type never drawn.
        const float sum =
            t.shapes.possibilityCube + t.shapes.possibilityPyramid + t.shapes.possibilityIcoSphere;
        // A file that sets only possibilityCube to 0.5 keeps the defaults 0.25 and 0.15 and is
        // refused with a sum of 0.9. The sum is tested only while no error is kept, since a
        // rejected field would leave it meaningless.
        if (r.error.empty() && sum != 1.f)
            r.Fail("shapes", "possibilityCube + possibilityPyramid + possibilityIcoSphere is " +
                                 Shortest(sum) + " (must be exactly 1)");
    }
    if (const json* s = Section(r, root, "diamonds", {"startDiamond"}))
        ReadWhole(r, *s, "diamonds", "startDiamond", 0, 1000, t.diamonds.startDiamond);
    if (const json* s = Section(r, root, "bullets", {"startNumber", "shootY"})) {
        ReadWhole(r, *s, "bullets", "startNumber", 0, 10000, t.bullets.startNumber);
        ReadNumber(r, *s, "bullets", "shootY", {0.f, 10.f}, t.bullets.shootY);
    }
    if (const json* s = Section(r, root, "drones", {"triangles", "squares"})) {
        ReadWhole(r, *s, "drones", "triangles", 0, 64, t.drones.triangles);
        ReadWhole(r, *s, "drones", "squares", 0, 64, t.drones.squares);
    }
    if (const json* s = Section(r, root, "bots",
                                {"enemyNumber", "minSpawnEnemyDistance", "possibilityBodies", "huntDistance",
                                 "rotateSpeed", "botsHuntBots"})) {
        ReadWhole(r, *s, "bots", "enemyNumber", 0, 500, t.bots.enemyNumber);
        ReadNumber(r, *s, "bots", "minSpawnEnemyDistance", {0.f, 1000.f}, t.bots.minSpawnEnemyDistance);
        ReadNumber(r, *s, "bots", "possibilityBodies", fraction, t.bots.possibilityBodies);
        // The third value opens the range at its lower end, so 0 is refused here and for
        // rotateSpeed, while minSpawnEnemyDistance may be 0.
        ReadNumber(r, *s, "bots", "huntDistance", {0.f, 1000.f, true}, t.bots.huntDistance);
        ReadNumber(r, *s, "bots", "rotateSpeed", {0.f, 3600.f, true}, t.bots.rotateSpeed);
        ReadFlag(r, *s, "bots", "botsHuntBots", t.bots.botsHuntBots);
    }
}

} // namespace

bool ParseMatchTuning(std::string_view file, std::string_view text, MatchTuning& out, std::string& error) {
    Reader r{std::string(file), {}};
    std::optional<json> doc = ParseJson(r, text);
    // Starting from defaults rather than from `out` means a field left out returns to its default,
    // not to whatever the caller held before.
    MatchTuning t;
    if (doc) ReadTuning(r, *doc, t);
    if (!r.error.empty()) {
        error = r.error;
        return false;
    }
    out = t;
    return true;
}

bool LoadMatchTuning(MatchTuning& out, std::string& error, std::size_t partsPerTank) {
    std::string shown;
    std::optional<std::string> text = ReadDataFile("tuning.json", shown, error);
    MatchTuning t;
    // The order matters: each step needs the one before it, and the first to fail stops the chain
    // with its own message in `error`. With partsPerTank at its default of 0 the last check passes
    // for any bot count.
    if (!text || !ParseMatchTuning(shown, *text, t, error) || !CheckTankParts(shown, t, partsPerTank, error))
        return false;
    out = t;
    return true;
}

bool CheckTankParts(std::string_view file, const MatchTuning& t, std::size_t partsPerTank,
                    std::string& error) {
    // The 1 is the player. With the default 14 bots there are 15 tanks, so 8738 parts each
    // (131070) pass and 8739 (131085) do not. enemyNumber must not be negative, as the cast would
    // wrap; the range check in parsing ensures that.
    const std::size_t tanks = static_cast<std::size_t>(t.bots.enemyNumber) + 1;
    if (tanks * partsPerTank <= kMaxTankParts) return true;
    error = std::string(file) + ": bots.enemyNumber: " + std::to_string(t.bots.enemyNumber) +
            " bots and the player, each carrying the " + std::to_string(partsPerTank) +
            " cannons and skin parts of classes.json and skins.json, make " +
            std::to_string(tanks * partsPerTank) + " parts, more than the " + std::to_string(kMaxTankParts) +
            " a match may hold";
    return false;
}

} // namespace polytank
