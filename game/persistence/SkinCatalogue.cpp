/*
 * Turns the JSON text of the skin catalogue into a checked SkinCatalogue. LoadSkinCatalogue reads
 * the file and hands its text to ParseSkinCatalogue, which goes down through ReadSection, ReadRow,
 * ReadLook and ReadPart, extending the path used in messages on the way. The first failure is
 * recorded in the shared Reader and ends the parse through a chain of false results. The result is
 * built in a local catalogue and handed over only when the checks have passed. FillPrefsPlayers
 * copies the shop rows, without the bodies, into the scene's component.
 */
#include "game/persistence/SkinCatalogue.h"

#include "game/core/DataFileReader.h"
#include "game/core/GameTypes.h"
#include "game/persistence/Prefs_Players.h"

#include "engine/assets/Assets.h"

#include <array>
#include <cmath>
#include <optional>
#include <set>

namespace polytank {

namespace {

using namespace datafile;

// A missing key counts as success and leaves out at the default its owner gave it. Components are
// gathered in a local vector, so [1, 2, 11] with a limit of 10 fails without changing out.
bool ReadVector(Reader& r, const json& obj, const std::string& path, const char* key, float lo, float hi,
                engine::Vector3& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string at = path + "." + key;
    if (!it->is_array() || it->size() != 3) return r.Fail(at, "expected [x, y, z], found " + Shown(*it));
    engine::Vector3 v;
    for (int i = 0; i < 3; ++i) {
        const json& c = (*it)[static_cast<std::size_t>(i)];
        // Anything but a number becomes NAN, so the finite test below refuses it too. The range is
        // compared in double, before the value is narrowed to float.
        double d = c.is_number() ? c.get<double>() : NAN;
        if (!std::isfinite(d) || d < lo || d > hi)
            return r.Fail(at, Shown(*it) + " has a component out of range (each must be a number from " +
                                  json(lo).dump() + " to " + json(hi).dump() + ")");
        v[i] = static_cast<float>(d);
    }
    out = v;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor32(std::string_view s, engine::Color32& out) {
    // Only these lengths leave whole pairs after the '#', which keeps the read of s[i + 1] below
    // inside the text.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 255, so a six-digit colour is opaque: "#1E90FF" gives 30, 144, 255, 255.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, ch = 0; i < s.size(); i += 2, ++ch) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[ch] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ReadColor(Reader& r, const json& value, const std::string& at, engine::Color32& out) {
    // The type is tested first because asking a JSON value of another type for a string throws.
    if (!value.is_string() || !ParseColor32(value.get<std::string>(), out))
        return r.Fail(at, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Shown(value));
    return true;
}

// Mesh and colour must be present; position, scale and rotation may be left out and then keep the
// defaults of SkinPart. A new field has to be added to the key list as well.
bool ReadPart(Reader& r, const json& obj, const std::string& path, SkinPart& part) {
    if (!CheckKeys(r, obj, path, {"mesh", "color", "position", "scale", "rotation", "emission", "shininess"}))
        return false;
    std::string mesh;
    if (!ReadString(r, obj, path, "mesh", mesh, true)) return false;
    // Count is refused even if a name parses to it, so no part can carry it to the renderer.
    if (!engine::ParseMeshKind(mesh, part.mesh) || part.mesh == engine::MeshKind::Count)
        return r.Fail(path + ".mesh", Quoted(mesh) + " is not a mesh the renderer knows");
    auto color = obj.find("color");
    if (color == obj.end()) return r.Fail(path + ".color", "missing");
    engine::Color32 c;
    if (!ReadColor(r, *color, path + ".color", c)) return false;
    part.color = c.ToColor();
    if (!ReadVector(r, obj, path, "position", -10.f, 10.f, part.position)) return false;
    // The lower limit above zero rules out flattened and mirrored pieces.
    if (!ReadVector(r, obj, path, "scale", 0.01f, 10.f, part.scale)) return false;
    if (!ReadVector(r, obj, path, "rotation", -360.f, 360.f, part.rotation)) return false;
    if (!ReadNumber(r, obj, path, "emission", {0.f, 1.f}, part.emission)) return false;
    return ReadNumber(r, obj, path, "shininess", {0.f, 1.f}, part.shininess);
}

// Refuses an empty list because the first part is the body itself, and checks the count before
// reading any part. A path grows here to, for example, classic[2].body[0], to which ReadPart adds
// .mesh.
bool ReadLook(Reader& r, const json& obj, const std::string& path, const char* key, SkinLook& look) {
    auto it = obj.find(key);
    const std::string at = path + "." + key;
    if (it == obj.end()) return r.Fail(at, "missing");
    if (!it->is_array() || it->empty()) return r.Fail(at, "expected a non-empty list of parts");
    if (!CheckCount(r, *it, at, kMaxSkinParts, "parts")) return false;
    look.parts.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        SkinPart part;
        if (!ReadPart(r, (*it)[i], at + "[" + std::to_string(i) + "]", part)) return false;
        look.parts.push_back(part);
    }
    return true;
}

// Names as the file spells them, matched exactly. The message in ReadRow lists them by hand and
// must follow a change here.
constexpr std::array<std::pair<const char*, RotateType>, 3> kRotateTypes{{
    {"MESH", RotateType::MESH},
    {"CANNON", RotateType::CANNON},
    {"ROLLING", RotateType::ROLLING},
}};

// Skin names share the store's key space with progress and options, and name body objects
// found by child path; none of these may be taken by a skin.
constexpr std::array<const char*, 27> kReservedNames{"SelectedPlayer_Name",
                                                     "Default",
                                                     "Consumables",
                                                     "PlayerName",
                                                     "Difficutly",
                                                     "ServerRegion",
                                                     "BestScore",
                                                     "BestScoreBEGINNER",
                                                     "BestScoreINTERMEDIATE",
                                                     "BestScoreRANKED",
                                                     "BestScoreMP",
                                                     "TermsAccepted",
                                                     "RunOnlyOnce",
                                                     "HealthLvL",
                                                     "HealLvL",
                                                     "SpeedLvL",
                                                     "BodyDamageLvL",
                                                     "DamageLvL",
                                                     "AttackSpeedLvL",
                                                     "BulletSpeedLvL",
                                                     "BulletPenetrationLvL",
                                                     "SoundSetUp",
                                                     "MusicSetUp",
                                                     "StartTutorial",
                                                     "TutorialStartMenu",
                                                     "CanShowAIPopUp",
                                                     "CanShowRatePopUp"};

// The caller passes the same names set for all three sections, so a hat cannot reuse the name of a
// classic skin. Names are added as rows are read, so the later of two equal ones is reported.
bool ReadRow(Reader& r, const json& obj, const std::string& path, std::set<std::string>& names,
             SkinDefinition& skin) {
    if (!CheckKeys(r, obj, path, {"columnName", "status", "price", "rotateType", "body"})) return false;
    PlayersSetUp& row = skin.row;
    if (!ReadString(r, obj, path, "columnName", row.columnName, true)) return false;
    for (const char* reserved : kReservedNames)
        if (row.columnName == reserved)
            return r.Fail(path + ".columnName",
                          Quoted(row.columnName) + " is a name the game keeps for itself");
    // Bodies are found by child path, where a '/' would separate two names.
    if (row.columnName.find('/') != std::string::npos)
        return r.Fail(path + ".columnName", Quoted(row.columnName) + " must not contain '/'");
    if (!names.insert(row.columnName).second)
        return r.Fail(path + ".columnName", Quoted(row.columnName) + " is used by another skin");
    if (!ReadString(r, obj, path, "status", row.status, true)) return false;
    if (row.status != "unlocked" && row.status != "locked")
        return r.Fail(path + ".status", Quoted(row.status) + " is not one of unlocked, locked");
    auto price = obj.find("price");
    if (price == obj.end()) return r.Fail(path + ".price", "missing");
    // The integer test comes first, so 10.5 and "10" are refused before any conversion. The upper
    // limit also makes the cast to int below lossless.
    if (!price->is_number_integer() || price->get<long long>() < 0 || price->get<long long>() > 1000000)
        return r.Fail(path + ".price",
                      "expected a whole number of gems from 0 to 1000000, found " + Shown(*price));
    row.price = static_cast<int>(price->get<long long>());
    std::string rotate;
    if (!ReadString(r, obj, path, "rotateType", rotate, true)) return false;
    bool known = false;
    for (const auto& [name, value] : kRotateTypes)
        if (rotate == name) {
            row.rotateType = static_cast<int>(value);
            known = true;
        }
    if (!known) return r.Fail(path + ".rotateType", Quoted(rotate) + " is not one of MESH, CANNON, ROLLING");
    return ReadLook(r, obj, path, "body", skin.look);
}

// An empty list is accepted here; ParseSkinCatalogue asks only that the three sections hold at
// least one skin between them.
bool ReadSection(Reader& r, const json& root, const char* key, std::set<std::string>& names,
                 std::vector<SkinDefinition>& out) {
    auto it = root.find(key);
    if (it == root.end()) return r.Fail(key, "missing");
    if (!it->is_array()) return r.Fail(key, "expected a list of skins, found " + Shown(*it));
    out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        SkinDefinition skin;
        if (!ReadRow(r, (*it)[i], std::string(key) + "[" + std::to_string(i) + "]", names, skin))
            return false;
        out.push_back(std::move(skin));
    }
    return true;
}

} // namespace

// The pointers refer to the catalogue's own vectors, so they last only until it is destroyed,
// reassigned or has skins added.
std::vector<const SkinDefinition*> SkinCatalogue::All() const {
    std::vector<const SkinDefinition*> all;
    all.reserve(rowCount());
    for (const auto* section : {&classic, &legendary, &hats})
        for (const SkinDefinition& s : *section)
            all.push_back(&s);
    return all;
}

bool ParseSkinCatalogue(std::string_view text, std::string_view fileName, SkinCatalogue& out,
                        std::string& error) {
    Reader r{std::string(fileName), {}};
    std::optional<json> doc = ParseJson(r, text);
    if (!doc) {
        error = r.error;
        return false;
    }
    const json& root = *doc;
    SkinCatalogue cat;
    std::set<std::string> names;
    bool ok = CheckKeys(r, root, "(top)", {"DefaultColumn", "classic", "legendary", "hats", "botDefault"}) &&
              ReadSection(r, root, "classic", names, cat.classic) &&
              ReadSection(r, root, "legendary", names, cat.legendary) &&
              ReadSection(r, root, "hats", names, cat.hats);
    // Both limits apply to the three sections together: no skins at all fails here, while 40, 20
    // and 5 make 65, one over the 64 allowed below.
    if (ok && cat.rowCount() == 0) ok = r.Fail("classic", "the catalogue needs at least one skin");
    // Every tank carries a body for every skin, so the count bounds a match's objects.
    if (ok && cat.rowCount() > kMaxSkins)
        ok = r.Fail("(top)", std::to_string(cat.rowCount()) + " skins in all is more than the " +
                                 std::to_string(kMaxSkins) + " allowed");
    // Read after the sections because the lookup below needs the names they collect; a skin of any
    // section can be the default.
    if (ok) ok = ReadString(r, root, "(top)", "DefaultColumn", cat.DefaultColumn, true);
    if (ok && !names.count(cat.DefaultColumn))
        ok = r.Fail("DefaultColumn", Quoted(cat.DefaultColumn) + " names no skin of the catalogue");
    if (ok) {
        auto bot = root.find("botDefault");
        if (bot == root.end()) {
            ok = r.Fail("botDefault", "missing");
        } else {
            // The bots' body goes through the same ReadLook as the skins, so the same part limits
            // hold for it.
            ok = CheckKeys(r, *bot, "botDefault", {"body", "palette"}) &&
                 ReadLook(r, *bot, "botDefault", "body", cat.botDefaultBody);
            if (ok) {
                auto palette = bot->find("palette");
                // The missing case must be tested first, since the end iterator cannot be
                // dereferenced.
                if (palette == bot->end() || !palette->is_array() || palette->empty()) {
                    ok = r.Fail("botDefault.palette", "expected a non-empty list of colours");
                } else {
                    ok = CheckCount(r, *palette, "botDefault.palette", kMaxPaletteColours, "colours");
                    // Testing ok in the condition skips the loop when the count was refused and
                    // ends it at the first bad colour.
                    for (std::size_t i = 0; ok && i < palette->size(); ++i) {
                        engine::Color32 c;
                        ok = ReadColor(r, (*palette)[i], "botDefault.palette[" + std::to_string(i) + "]", c);
                        if (ok) cat.botPalette.push_back(c);
                    }
                }
            }
        }
    }
    if (!ok) {
        error = r.error;
        return false;
    }
    // Replaces the whole previous catalogue, so pointers taken earlier from its All must be
    // fetched again.
    out = std::move(cat);
    return true;
}

// ReadDataFile sets shown, which then serves as the file name in parse messages; error comes from
// whichever of the two steps failed.
bool LoadSkinCatalogue(SkinCatalogue& out, std::string& error) {
    std::string shown;
    std::optional<std::string> text = datafile::ReadDataFile(kSkinCatalogueFile, shown, error);
    if (!text) return false;
    return ParseSkinCatalogue(*text, shown, out, error);
}

// Each section's list is cleared before copying, so a second call replaces the rows instead of
// doubling them. The rows are copies, so changing them in prefs does not reach the catalogue.
void FillPrefsPlayers(const SkinCatalogue& catalogue, Prefs_Players& prefs) {
    prefs.DefaultColumn = catalogue.DefaultColumn;
    auto copy = [](const std::vector<SkinDefinition>& from, std::vector<PlayersSetUp>& to) {
        to.clear();
        for (const SkinDefinition& s : from)
            to.push_back(s.row);
    };
    copy(catalogue.classic, prefs.Players_SetUp);
    copy(catalogue.legendary, prefs.PlayersLegendary_SetUp);
    copy(catalogue.hats, prefs.PlayersHats_SetUp);
    prefs.AllShopPlayers.clear();
}

} // namespace polytank
