/*
 * Turns the text of the class and buff files into a checked ClassCatalogue and answers name, stage
 * and enum-name lookups. LoadClassCatalogue reads both files and hands each to its parser, which
 * fills one record at a time through small readers. Within a parse the readers share one Reader:
 * it keeps the first failure in `error`, and a false return or a non-empty `error` stops the work.
 * Results are built in locals and moved to the caller's catalogue only once all checks have
 * passed, so a failed load leaves it as it was.
 */
#include "game/core/ClassCatalogue.h"

#include "game/core/DataFileReader.h"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace polytank {

namespace {

using namespace datafile;

// These tables serve both directions: ReadEnum takes a spelling from them, and the name functions
// at the end of the file search three of them by value.
constexpr std::array<std::pair<const char*, CannonType>, 3> kCannonTypes{{
    {"NORMAL_CANNONS", CannonType::NORMAL_CANNONS},
    {"NO_CANNONS", CannonType::NO_CANNONS},
    {"MOB_GENERATING_CANNONS", CannonType::MOB_GENERATING_CANNONS},
}};
constexpr std::array<std::pair<const char*, MobType>, 2> kMobTypes{{
    {"TRIANGLE", MobType::TRIANGLE},
    {"SQUARE", MobType::SQUARE},
}};
constexpr std::array<std::pair<const char*, BuffType>, 5> kBuffTypes{{
    {"NOTHING", BuffType::NOTHING},
    {"DAMAGE", BuffType::DAMAGE},
    {"HEALTH", BuffType::HEALTH},
    {"SPEED", BuffType::SPEED},
    {"HEAL", BuffType::HEAL},
}};
constexpr std::array<std::pair<const char*, CannonShape>, 5> kCannonShapes{{
    {"round", CannonShape::Round},
    {"flat", CannonShape::Flat},
    {"launcher", CannonShape::Launcher},
    {"spike", CannonShape::Spike},
    {"mine", CannonShape::Mine},
}};

/// The eight stats as data files name them, with pointers into a BaseUpgrade.
struct StatField {
    const char* key;
    // Pointers to members, so one loop in ReadStats can fill the base value or the per-point
    // increment of whichever stat the row names.
    float BaseUpgrade::*base;
    float BaseUpgrade::*upgrade;
    Range range;
};
// The order of the rows matters: ParseBuffs pairs row k with the k-th entry of its own field list.
// A `true` in a range leaves the minimum itself out, so a maxHealth of 0 is refused while a
// healthRegen of 0 passes.
const std::array<StatField, 8> kStats{{
    {"maxHealth", &BaseUpgrade::maxHealth, &BaseUpgrade::upgradeMaxHealth, {0, 10000, true}},
    {"healthRegen", &BaseUpgrade::healthRegen, &BaseUpgrade::upgradeHealthRegen, {0, 100}},
    {"bodyDamange", &BaseUpgrade::bodyDamange, &BaseUpgrade::upgradeBodyDamange, {0, 1000}},
    {"bulletSpeed", &BaseUpgrade::bulletSpeed, &BaseUpgrade::upgradeBulletSpeed, {0, 200, true}},
    {"bulletDamage", &BaseUpgrade::bulletDamage, &BaseUpgrade::upgradeBulletDamage, {0, 1000}},
    {"reload", &BaseUpgrade::reload, &BaseUpgrade::upgradeReload, {0, 50, true}},
    {"movementSpeed", &BaseUpgrade::movementSpeed, &BaseUpgrade::upgradeMovementSpeed, {0, 1000, true}},
    {"penetration", &BaseUpgrade::penetration, &BaseUpgrade::upgradePenetration, {0, 100, true}},
}};

// Fills base values from "stats" and increments from "upgrades". Both groups and each key in them
// are optional; whatever is absent keeps the default that BaseUpgrade gives it.
bool ReadStats(Reader& r, const json& cls, const std::string& path, BaseUpgrade& bu) {
    for (const char* group : {"stats", "upgrades"}) {
        auto it = cls.find(group);
        if (it == cls.end()) continue;
        const std::string at = path + "." + group;
        if (!it->is_object()) return r.Fail(at, "expected an object");
        if (!CheckKeys(r, *it, at,
                       {"maxHealth", "healthRegen", "bodyDamange", "bulletSpeed", "bulletDamage", "reload",
                        "movementSpeed", "penetration"}))
            return false;
        // Compared as text through string_view, since == on two `const char*` would compare
        // addresses.
        const bool increments = std::string_view(group) == "upgrades";
        for (const StatField& f : kStats) {
            // Increments may be 0 (a stat the class does not grow) but never negative.
            Range range = increments ? Range{0, f.range.max} : f.range;
            // For reload, "stats" must lie above 0 up to 50, while "upgrades" accepts 0 to 50 with
            // 0 included.
            if (!ReadNumber(r, *it, at, f.key, range, bu.*(increments ? f.upgrade : f.base))) return false;
        }
    }
    return true;
}

// Overwrites only the parts of the recoil that are present. ReadClass calls it for the class-wide
// defaults and ReadCannon again on a copy of them, so a cannon giving only "duration" keeps the
// class's scale.
bool ReadRecoil(Reader& r, const json& obj, const std::string& path, CannonSpec& cannon) {
    auto rec = obj.find("recoil");
    if (rec == obj.end()) return true;
    const std::string at = path + ".recoil";
    if (!rec->is_object()) return r.Fail(at, "expected an object");
    if (!CheckKeys(r, *rec, at, {"scale", "duration"})) return false;
    if (!ReadNumber(r, *rec, at, "duration", {0, 2}, cannon.recoilDuration)) return false;
    auto sc = rec->find("scale");
    if (sc == rec->end()) return true;
    if (!sc->is_array() || sc->size() != 3) return r.Fail(at + ".scale", "expected three numbers");
    for (int i = 0; i < 3; ++i) {
        const json& v = (*sc)[static_cast<std::size_t>(i)];
        const std::string vi = at + ".scale[" + std::to_string(i) + "]";
        if (!v.is_number()) return r.Fail(vi, "expected a number, found " + Shown(v));
        // A value such as 1e-60 is above 0 as a double but becomes 0 as a float; testing the float
        // refuses it, so no scale of 0 is stored.
        const float d = static_cast<float>(v.get<double>()); // checked as kept, in single precision
        if (!(d > 0 && d <= 2)) return r.Fail(vi, Shown(v) + " is out of range (must be above 0 up to 2)");
        cannon.recoilScale[i] = d;
    }
    return true;
}

/// The role is shown as it stands on a card, so it must stay one short line of plain text.
bool ReadRole(Reader& r, const json& cls, const std::string& path, std::string& role) {
    if (!ReadString(r, cls, path, "role", role, false)) return false;
    // The bytes are read as unsigned: where plain char is signed, the bytes of an accented letter
    // would be negative, fall below 0x20 and be refused as control characters.
    for (unsigned char ch : role)
        if (ch < 0x20 || ch == 0x7f)
            return r.Fail(path + ".role", "must be one line of text, without control characters");
    // Counted in characters, not bytes, so an accented letter costs one.
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. For "é", bytes C3 A9,
    // C3 masks to C0 and counts, A9 masks to 80 and does not, which makes one character.
    for (unsigned char ch : role)
        characters += (ch & 0xC0) != 0x80;
    if (characters > kMaxRoleLength)
        return r.Fail(path + ".role", Quoted(role) + " is " + std::to_string(characters) +
                                          " characters long (at most " + std::to_string(kMaxRoleLength) +
                                          ")");
    return true;
}

// Expects `cannon` to hold the class's defaults already, as fields missing from the JSON are left
// alone. The && chain stops at the first bad field, whose message is the one reported.
bool ReadCannon(Reader& r, const json& c, const std::string& path, CannonSpec& cannon) {
    if (!c.is_object()) return r.Fail(path, "expected an object");
    if (!CheckKeys(r, c, path, {"x", "z", "angle", "length", "width", "shape", "recoil"})) return false;
    return ReadNumber(r, c, path, "x", {-5, 5}, cannon.x) && ReadNumber(r, c, path, "z", {-5, 5}, cannon.z) &&
           ReadNumber(r, c, path, "angle", {-360, 360}, cannon.angle) &&
           ReadNumber(r, c, path, "length", {0, 5, true}, cannon.length) &&
           ReadNumber(r, c, path, "width", {0, 3, true}, cannon.width) &&
           ReadEnum(r, c, path, "shape", kCannonShapes, cannon.shape) && ReadRecoil(r, c, path, cannon);
}

bool ReadClass(Reader& r, const json& cls, const std::string& path, BaseUpgrade& bu,
               std::vector<CannonSpec>& cannons) {
    if (!cls.is_object()) return r.Fail(path, "expected an object");
    if (!CheckKeys(r, cls, path,
                   {"name", "parent", "title", "role", "icon", "fov", "cannonType", "mobType", "shootForce",
                    "recoil", "stats", "upgrades", "cannons"}))
        return false;
    // The name is read first because the default title and icon are made from it. A missing parent
    // and an empty one mean the same: the class is a root.
    if (!ReadString(r, cls, path, "name", bu.name, true) ||
        !ReadString(r, cls, path, "parent", bu.parent, false))
        return false;
    // Set before the optional reads, which leave them alone when the key is absent: a class "Twin"
    // without an icon gets "class/Twin". An empty title in the file does replace the default.
    bu.title = bu.name;
    bu.icon = "class/" + bu.name;
    // A class-wide recoil is the default of each of its cannons.
    CannonSpec defaults;
    if (!ReadString(r, cls, path, "title", bu.title, false) || !ReadRole(r, cls, path, bu.role) ||
        !ReadString(r, cls, path, "icon", bu.icon, false) || !ReadRecoil(r, cls, path, defaults) ||
        !ReadNumber(r, cls, path, "fov", {20, 120}, bu.FOV) ||
        !ReadEnum(r, cls, path, "cannonType", kCannonTypes, bu.cannonType) ||
        !ReadEnum(r, cls, path, "mobType", kMobTypes, bu.mobType) ||
        !ReadNumber(r, cls, path, "shootForce", {0, 50}, bu.shootForce) || !ReadStats(r, cls, path, bu))
        return false;
    auto it = cls.find("cannons");
    if (it != cls.end()) {
        if (!it->is_array()) return r.Fail(path + ".cannons", "expected an array");
        if (!CheckCount(r, *it, path + ".cannons", kMaxCannonsPerClass, "cannons")) return false;
        for (std::size_t i = 0; i < it->size(); ++i) {
            // A fresh copy for each cannon, so that what one cannon overrides does not carry over
            // to the next.
            CannonSpec cannon = defaults;
            if (!ReadCannon(r, (*it)[i], path + ".cannons[" + std::to_string(i) + "]", cannon)) return false;
            cannons.push_back(cannon);
        }
    }
    // Comes last because it needs both the cannon type and the complete list. Classes of the other
    // types may have an empty cannon set.
    if (bu.cannonType == CannonType::NORMAL_CANNONS && cannons.empty())
        return r.Fail(path + ".cannons", "a NORMAL_CANNONS class needs at least one cannon");
    return true;
}

} // namespace

// Linear search by exact name; the first match wins, and -1 tells callers such as StageOf that a
// parent is not in the catalogue.
int ClassCatalogue::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Counts the steps up through the parents. For a grandchild of a root, the first two rounds move
// to the child and the root, and the third meets an empty parent and stops at 2. A negative index
// gives 0; any other must be below classes.size().
int ClassCatalogue::StageOf(int index) const {
    int stage = 0;
    // The guard ends the loop after at most size + 1 rounds, even if a catalogue not built by
    // ParseClasses has a cycle. A parent that names no class makes the index -1 and adds no stage.
    for (int guard = 0; index >= 0 && guard <= static_cast<int>(classes.size()); ++guard) {
        const std::string& parent = classes[static_cast<std::size_t>(index)].parent;
        if (parent.empty()) break;
        index = IndexOf(parent);
        if (index >= 0) ++stage;
    }
    return stage;
}

bool ParseClasses(std::string_view fileName, std::string_view text, ClassCatalogue& out, std::string& error) {
    Reader r{std::string(fileName), {}};
    std::optional<json> doc = ParseJson(r, text);
    if (!doc) {
        error = r.error;
        return false;
    }
    ClassCatalogue result;
    // The final move replaces the whole of `out`, so its buffs are carried over here; without
    // this, parsing classes would empty the buff list.
    result.buffs = out.buffs;
    if (!doc->is_object() || !doc->contains("classes")) {
        error = r.file + ": classes: missing";
        return false;
    }
    const json& list = (*doc)["classes"];
    if (!list.is_array() || list.empty()) {
        error = r.file + ": classes: expected a non-empty array";
        return false;
    }
    if (!CheckCount(r, list, "classes", kMaxClasses, "classes")) {
        error = r.error;
        return false;
    }
    // Maps each name to its position in the file, first to catch duplicates while reading and
    // later to turn parent names into indices.
    std::unordered_map<std::string, std::size_t> indexOf;
    std::size_t cannonsInAll = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = "classes[" + std::to_string(i) + "]";
        BaseUpgrade bu;
        std::vector<CannonSpec> cannons;
        // Failures in this loop break rather than return: the reason is in r.error, which skips
        // the tree checks and is handed over at the single exit below them.
        if (!ReadClass(r, list[i], path, bu, cannons)) break;
        cannonsInAll += cannons.size();
        if (cannonsInAll > kMaxCannons) {
            r.Fail(path + ".cannons", "brings the cannons of all classes to " + std::to_string(cannonsInAll) +
                                          ", more than the " + std::to_string(kMaxCannons) + " allowed");
            break;
        }
        // emplace leaves an existing entry in place, so for a duplicate `earlier` points to the
        // first class of that name, which the message cites. It must run before bu is moved from.
        auto [earlier, fresh] = indexOf.emplace(bu.name, i);
        if (!fresh) {
            r.Fail(path + ".name",
                   Quoted(bu.name) + " is already used by classes[" + std::to_string(earlier->second) + "]");
            break;
        }
        // Both vectors grow together, even for a class without cannons, so one index serves for a
        // class and its cannon set.
        result.classes.push_back(std::move(bu));
        result.cannons.push_back(std::move(cannons));
    }
    if (r.error.empty()) {
        // Each class's parent by index, then one walk up from each class that stops at a class
        // already known to reach a root: every class is visited a bounded number of times.
        const std::size_t n = result.classes.size();
        // Marks "no parent". It cannot clash with a real index, as CheckCount has limited the list
        // to kMaxClasses. Tests against it come before any use as an index.
        constexpr std::size_t kRoot = SIZE_MAX;
        std::vector<std::size_t> parentOf(n, kRoot);
        // Runs after all classes are read, so a class may name a parent that stands later in the
        // file.
        for (std::size_t i = 0; i < n && r.error.empty(); ++i) {
            const std::string& parent = result.classes[i].parent;
            if (parent.empty()) continue;
            auto it = indexOf.find(parent);
            if (it == indexOf.end())
                r.Fail("classes[" + std::to_string(i) + "].parent", Quoted(parent) + " names no class");
            else
                parentOf[i] = it->second;
        }
        enum class Mark : unsigned char { Unseen, OnWalk, ReachesRoot };
        std::vector<Mark> mark(n, Mark::Unseen);
        std::vector<std::size_t> walk;
        for (std::size_t i = 0; i < n && r.error.empty(); ++i) {
            walk.clear();
            std::size_t at = i;
            // Stops at a root, at a class cleared by an earlier walk, or at one met on this walk.
            // With 1 evolving from 0 and 2 from 1, the walk from 2 marks only 2, since 1 is
            // already cleared.
            while (at != kRoot && mark[at] == Mark::Unseen) {
                mark[at] = Mark::OnWalk;
                walk.push_back(at);
                at = parentOf[at];
            }
            // OnWalk can only come from the current walk, because earlier ones ended by turning
            // their marks to ReachesRoot. If 0 leads to 1 while 1 and 2 name each other, the walk
            // 0, 1, 2 returns to 1, so the message names 1 and not 0.
            if (at != kRoot && mark[at] == Mark::OnWalk) {
                // `at` is on the cycle just closed; name it as a walk up from it shows it.
                const BaseUpgrade& bu = result.classes[at];
                r.Fail("classes[" + std::to_string(at) + "].parent",
                       Quoted(bu.parent) + " leads back to " + Quoted(bu.name) + " (a cycle)");
            }
            for (std::size_t k : walk)
                mark[k] = Mark::ReachesRoot;
        }
    }
    if (!r.error.empty()) {
        error = r.error;
        return false;
    }
    out = std::move(result);
    return true;
}

// Replaces only `out.buffs`, and only on success; classes and cannons in `out` are not touched.
bool ParseBuffs(std::string_view fileName, std::string_view text, ClassCatalogue& out, std::string& error) {
    Reader r{std::string(fileName), {}};
    std::optional<json> doc = ParseJson(r, text);
    if (!doc) {
        error = r.error;
        return false;
    }
    if (!doc->is_object() || !doc->contains("buffs") || !(*doc)["buffs"].is_array()) {
        error = r.file + ": buffs: expected an array";
        return false;
    }
    // The buff offer past the last class would open with nothing to choose.
    if ((*doc)["buffs"].empty()) {
        error = r.file + ": buffs: expected at least one buff";
        return false;
    }
    std::vector<BuffInfo> buffs;
    const json& list = (*doc)["buffs"];
    // The result can be ignored: a failure is kept in r.error, which stops the loop before its
    // first round.
    CheckCount(r, list, "buffs", kMaxBuffs, "buffs");
    std::unordered_map<int, std::size_t> indexOfId;
    for (std::size_t i = 0; i < list.size() && r.error.empty(); ++i) {
        const std::string path = "buffs[" + std::to_string(i) + "]";
        const json& b = list[i];
        if (!b.is_object()) {
            r.Fail(path, "expected an object");
            break;
        }
        BuffInfo info;
        if (!CheckKeys(r, b, path, {"ID", "title", "icon", "type", "bonuses"})) break;
        auto id = b.find("ID");
        if (id == b.end()) {
            r.Fail(path + ".ID", "missing");
            break;
        }
        // True for signed and unsigned integers, but not for a number written with a fraction, so
        // 1.0 is refused as well.
        const bool whole = id->is_number_integer();
        // An unsigned value is compared as uint64_t, because one above the int64_t maximum would
        // not survive a signed read. 3000000000 is whole but above INT_MAX, so its message gives
        // the allowed limits, while 1.5 is told only that a whole number is expected.
        const bool fits = whole && (id->is_number_unsigned() ? id->get<std::uint64_t>() <= INT_MAX
                                                             : id->get<std::int64_t>() >= INT_MIN &&
                                                                   id->get<std::int64_t>() <= INT_MAX);
        if (!fits) {
            r.Fail(path + ".ID",
                   std::string(whole ? "expected a whole number from " + std::to_string(INT_MIN) + " to " +
                                           std::to_string(INT_MAX)
                                     : "expected a whole number") +
                       ", found " + Shown(*id));
            break;
        }
        info.ID = id->get<int>();
        if (auto [earlier, fresh] = indexOfId.emplace(info.ID, i); !fresh) {
            r.Fail(path + ".ID",
                   Shown(*id) + " is already used by buffs[" + std::to_string(earlier->second) + "]");
            break;
        }
        // Default for a missing "icon" key: ID 3 gives "buff/3".
        info.icon = "buff/" + std::to_string(info.ID);
        if (!ReadString(r, b, path, "title", info.title, true) ||
            !ReadString(r, b, path, "icon", info.icon, false) ||
            !ReadEnum(r, b, path, "type", kBuffTypes, info.type))
            break;
        auto bonuses = b.find("bonuses");
        if (bonuses != b.end()) {
            const std::string at = path + ".bonuses";
            if (!bonuses->is_object()) {
                r.Fail(at, "expected an object");
                break;
            }
            if (!CheckKeys(r, *bonuses, at,
                           {"maxHealth", "healthRegen", "bodyDamange", "bulletSpeed", "bulletDamage",
                            "reload", "movementSpeed", "penetration"}))
                break;
            // A fraction of -1 would zero a stat, which no buff is meant to do.
            const Range fraction{-0.9f, 5.f};
            // Must stay in the order of kStats, since the loop takes the key from row k there and
            // the target from entry k here. A swap would store one stat's bonus in another without
            // any error.
            float* fields[8] = {&info.maxHealth,     &info.healthRegen,  &info.bodyDamange,
                                &info.bulletSpeed,   &info.bulletDamage, &info.reload,
                                &info.movementSpeed, &info.penetration};
            for (std::size_t k = 0; k < 8 && r.error.empty(); ++k)
                ReadNumber(r, *bonuses, at, kStats[k].key, fraction, *fields[k]);
        }
        if (r.error.empty()) buffs.push_back(std::move(info));
    }
    if (!r.error.empty()) {
        error = r.error;
        return false;
    }
    out.buffs = std::move(buffs);
    return true;
}

// Both parsers work on `loaded`, and each keeps what the other has filled in. `out` changes only
// after the second succeeds, so it never holds new classes beside old buffs.
bool LoadClassCatalogue(ClassCatalogue& out, std::string& error) {
    ClassCatalogue loaded;
    for (const char* file : {"classes.json", "buffs.json"}) {
        std::string shown;
        std::optional<std::string> text = ReadDataFile(file, shown, error);
        // ReadDataFile has already put the reason in `error`.
        if (!text) return false;
        bool ok = std::string_view(file) == "classes.json" ? ParseClasses(shown, *text, loaded, error)
                                                           : ParseBuffs(shown, *text, loaded, error);
        if (!ok) return false;
    }
    out = std::move(loaded);
    return true;
}

// Searches the table the parser reads from, so a name given here is accepted in a data file. "?"
// stands for a value that is not in the table.
std::string_view CannonTypeName(CannonType t) {
    for (const auto& [name, value] : kCannonTypes)
        if (value == t) return name;
    return "?";
}

std::string_view MobTypeName(MobType t) {
    for (const auto& [name, value] : kMobTypes)
        if (value == t) return name;
    return "?";
}

std::string_view BuffTypeName(BuffType t) {
    for (const auto& [name, value] : kBuffTypes)
        if (value == t) return name;
    return "?";
}

} // namespace polytank
