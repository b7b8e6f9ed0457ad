#pragma once
// The class tree and the buff catalogue as authored data (assets/classes.json,
// assets/buffs.json), read and validated at start-up. Every error names the file and the field,
// for example `assets/classes.json: classes[7].parent: "Twinn" names no class`.

#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"

#include "engine/math/Math.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace polytank {

/// How a cannon is drawn: a round barrel, a flat one, a drone launcher, a ramming spike or a
/// mine layer (a squat barrel for slow, lasting rounds).
enum class CannonShape { Round, Flat, Launcher, Spike, Mine };

/// Longest `role` line a class may have, in characters: two short lines on a phone's card.
inline constexpr std::size_t kMaxRoleLength = 40;

/// One cannon of a class's cannon set, in the turret's local space (tank of scale 1: body
/// radius 0.5, +z forward).
struct CannonSpec {
    float x = 0;         // sideways offset of the barrel's base
    float z = 0;         // forward offset of the barrel's base
    float angle = 0;     // yaw in degrees, clockwise seen from above
    float length = 1.1f; // from its base to its tip
    float width = 0.4f;  // also the size of its bullets
    CannonShape shape = CannonShape::Round;
    engine::Vector3 recoilScale{1.f, 1.f, 0.75f}; // local scale factor at the bottom of a recoil
    float recoilDuration = 0.12f;                 // seconds, down and back
};

/// What the class and buff files may hold, beyond the limits of every data file: each tank
/// carries every class's cannons and fires a bullet from each, so their number bounds the
/// bullets in flight and the work of a match's first frame.
inline constexpr std::size_t kMaxClasses = 256;
inline constexpr std::size_t kMaxCannonsPerClass = 32;
inline constexpr std::size_t kMaxCannons = 1024; // of all classes together
inline constexpr std::size_t kMaxBuffs = 64;

/// The classes (catalogue order), each class's cannon set (same index) and the buffs.
struct ClassCatalogue {
    std::vector<BaseUpgrade> classes;
    std::vector<std::vector<CannonSpec>> cannons;
    std::vector<BuffInfo> buffs;

    /// Index of the named class, or -1.
    int IndexOf(std::string_view name) const;
    /// Stage of a class in the tree: 0 for a root, 1 for its children, ...
    int StageOf(int index) const;
};

/// Parses and validates the class tree. `fileName` is used in messages only. On failure
/// returns false and sets `error`; `out` is then left unchanged.
bool ParseClasses(std::string_view fileName, std::string_view text, ClassCatalogue& out, std::string& error);
/// Parses and validates the buff catalogue into `out.buffs`.
bool ParseBuffs(std::string_view fileName, std::string_view text, ClassCatalogue& out, std::string& error);
/// Reads "classes.json" and "buffs.json" from the assets folder and validates both.
bool LoadClassCatalogue(ClassCatalogue& out, std::string& error);

/// Names as written in data files.
std::string_view CannonTypeName(CannonType t);
std::string_view MobTypeName(MobType t);
std::string_view BuffTypeName(BuffType t);

} // namespace polytank
