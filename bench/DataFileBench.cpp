// Start-up cost of the largest data the file limits allow: reading each data file at its limits
// (every count at its maximum, every field written out, the file padded to its largest size),
// refusing the most expensive hostile file within the size limit, and building the match scene
// from the largest data together and with the most bots. Counters: bytes of each file read,
// bots of each match built.
#include "app/scenes/MatchScene.h"

#include "game/core/ClassCatalogue.h"
#include "game/core/DataFileReader.h"
#include "game/core/MatchTuning.h"
#include "game/persistence/SkinCatalogue.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace polytank;

/// Spaces up to the size limit, which the reader must scan like any other byte.
std::string PaddedToTheLimit(std::string text) {
    if (text.size() < datafile::kMaxFileBytes) text.append(datafile::kMaxFileBytes - text.size(), ' ');
    return text;
}

/// The class tree at its limits: the most classes, the most cannons in all, every field set;
/// each class has four children, so the tree is as wide as it is deep.
std::string LargestClassFile() {
    const std::size_t cannonsEach = kMaxCannons / kMaxClasses;
    std::string text = "{\"classes\": [\n";
    for (std::size_t i = 0; i < kMaxClasses; ++i) {
        text += i ? ",\n" : "";
        text += R"({"name": "Class)" + std::to_string(i) + R"(", "title": "Class number )" +
                std::to_string(i) + R"(", "icon": "class/Class)" + std::to_string(i) + "\"";
        if (i) text += R"(, "parent": "Class)" + std::to_string((i - 1) / 4) + "\"";
        text += R"(, "fov": 60, "cannonType": "NORMAL_CANNONS", "mobType": "SQUARE", "shootForce": 2,
            "recoil": {"scale": [1, 1, 0.8], "duration": 0.1},
            "stats": {"maxHealth": 60, "healthRegen": 1, "bodyDamange": 5, "bulletSpeed": 20,
                      "bulletDamage": 8, "reload": 1, "movementSpeed": 10, "penetration": 2},
            "upgrades": {"maxHealth": 10, "healthRegen": 0.5, "bodyDamange": 1, "bulletSpeed": 1,
                         "bulletDamage": 1, "reload": 0.1, "movementSpeed": 1, "penetration": 0.5},
            "cannons": [)";
        for (std::size_t k = 0; k < cannonsEach; ++k)
            text += std::string(k ? ", " : "") + R"({"x": 0.1, "z": 0.2, "angle": )" +
                    std::to_string(k * 90) +
                    R"(, "length": 1.1, "width": 0.4, "shape": "round",
                "recoil": {"scale": [1, 1, 0.75], "duration": 0.12}})";
        text += "]}";
    }
    return PaddedToTheLimit(text + "\n]}");
}

std::string LargestBuffFile() {
    std::string text = "{\"buffs\": [\n";
    for (std::size_t i = 0; i < kMaxBuffs; ++i)
        text += std::string(i ? ",\n" : "") + R"({"ID": )" + std::to_string(i) + R"(, "title": "Buff )" +
                std::to_string(i) + R"(", "icon": "buff/)" + std::to_string(i) + R"(", "type": "DAMAGE",
            "bonuses": {"maxHealth": 0.1, "healthRegen": 0.1, "bodyDamange": 0.1, "bulletSpeed": 0.1,
                        "bulletDamage": 0.1, "reload": 0.1, "movementSpeed": 0.1, "penetration": 0.1}})";
    return PaddedToTheLimit(text + "\n]}");
}

/// The skin catalogue at its limits: the most skins, each body of the most parts.
std::string LargestSkinFile() {
    std::string body = "[";
    const char* meshes[] = {"Sphere", "Cube", "Cylinder", "Ring"};
    for (std::size_t p = 0; p < kMaxSkinParts; ++p)
        body += std::string(p ? ", " : "") + R"({"mesh": ")" + meshes[p % 4] +
                R"(", "color": "#3C8CE0", "position": [0, 0.1, 0], "scale": [0.9, 0.9, 0.9],
                "rotation": [0, 45, 0], "emission": 0.1, "shininess": 0.5})";
    body += "]";
    auto section = [&](std::size_t from, std::size_t to) {
        std::string rows;
        for (std::size_t i = from; i < to; ++i)
            rows += std::string(i > from ? ",\n" : "") + R"({"columnName": "Skin)" + std::to_string(i) +
                    R"(", "status": "unlocked", "price": 100, "rotateType": "CANNON", "body": )" + body + "}";
        return rows;
    };
    const std::size_t third = kMaxSkins / 3;
    std::string palette = "[";
    for (std::size_t i = 0; i < kMaxPaletteColours; ++i)
        palette += std::string(i ? ", " : "") + "\"#E0463C\"";
    palette += "]";
    return PaddedToTheLimit(R"({"DefaultColumn": "Skin0", "classic": [)" + section(0, third) +
                            R"(], "legendary": [)" + section(third, 2 * third) + R"(], "hats": [)" +
                            section(2 * third, kMaxSkins) + R"(],
        "botDefault": {"body": )" +
                            body + R"(, "palette": )" + palette + "}}");
}

/// The match tuning at the top of every range but the bot count: the most shapes, gems,
/// bullets and drones, and `bots` bots.
std::string LargestTuningFile(int bots) {
    return R"({"arena": {"floorSize": 1000, "heightSpawn": 0.5},
        "shapes": {"startShapes": 5000, "possibilityCube": 0.5, "possibilityPyramid": 0.25,
                   "possibilityIcoSphere": 0.25},
        "diamonds": {"startDiamond": 1000},
        "bullets": {"startNumber": 10000, "shootY": 0.5},
        "drones": {"triangles": 64, "squares": 64},
        "bots": {"enemyNumber": )" +
           std::to_string(bots) + R"(, "minSpawnEnemyDistance": 30, "possibilityBodies": 1,
                 "huntDistance": 1000, "rotateSpeed": 3600, "botsHuntBots": true}})";
}

/// Reads `text` into a fresh `Catalogue` with `parse` on every iteration.
template <class Catalogue, class Parse>
void ReadLargest(benchmark::State& state, const std::string& text, Parse parse) {
    for (auto _ : state) {
        Catalogue c;
        std::string error;
        if (!parse(text, c, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(c);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ReadLargestClassFile(benchmark::State& state) {
    ReadLargest<ClassCatalogue>(state, LargestClassFile(), [](const std::string& t, auto& c, std::string& e) {
        return ParseClasses("classes.json", t, c, e);
    });
}
BENCHMARK(BM_ReadLargestClassFile)->Unit(benchmark::kMillisecond);

void BM_ReadLargestBuffFile(benchmark::State& state) {
    ReadLargest<ClassCatalogue>(state, LargestBuffFile(), [](const std::string& t, auto& c, std::string& e) {
        return ParseBuffs("buffs.json", t, c, e);
    });
}
BENCHMARK(BM_ReadLargestBuffFile)->Unit(benchmark::kMillisecond);

void BM_ReadLargestSkinFile(benchmark::State& state) {
    ReadLargest<SkinCatalogue>(state, LargestSkinFile(), [](const std::string& t, auto& c, std::string& e) {
        return ParseSkinCatalogue(t, "skins.json", c, e);
    });
}
BENCHMARK(BM_ReadLargestSkinFile)->Unit(benchmark::kMillisecond);

// The costliest refusal within the size limit: as many values as a megabyte holds, each an
// empty array, which the parser must build before the reader finds them wrong.
void BM_RefuseAMegabyteOfEmptyArrays(benchmark::State& state) {
    std::string text = "{\"classes\": [";
    while (text.size() + 8 < datafile::kMaxFileBytes)
        text += "[],";
    text += "[]]}";
    for (auto _ : state) {
        ClassCatalogue c;
        std::string error;
        if (ParseClasses("classes.json", text, c, error)) state.SkipWithError("accepted");
        benchmark::DoNotOptimize(error);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RefuseAMegabyteOfEmptyArrays)->Unit(benchmark::kMillisecond);

/// Reads the data files from a folder holding `files` (the shipped file for any left out) and
/// builds the match scene on them, as start-up does.
void MatchStartup(benchmark::State& state, const std::map<std::string, std::string>& files) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Error);
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("polytank-bench-data-" + std::to_string(::getpid()));
    const std::string previousRoot = engine::Assets::Root();
    fs::create_directories(dir);
    for (const char* name : {"classes.json", "buffs.json", "skins.json", "tuning.json"}) {
        auto it = files.find(name);
        if (it != files.end())
            std::ofstream(dir / name) << it->second;
        else
            fs::copy_file(fs::path(previousRoot) / name, dir / name, fs::copy_options::overwrite_existing);
    }
    engine::Assets::SetRoot(dir.string());
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    engine::PlayerPrefs::Use(store.get());
    for (auto _ : state) {
        std::string error;
        if (!app::LoadMatchData(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine::Scene scene("MainScene", 1);
        scene.BeginBuild();
        app::BuildMatchScene(scene);
        scene.EndBuild();
        scene.Tick(1.f / 60.f);
        scene.EndFrame();
    }
    engine::PlayerPrefs::Use(nullptr);
    engine::Assets::SetRoot(previousRoot);
    // The shipped data again for the benchmarks that follow.
    std::string error;
    app::LoadMatchData(error);
    fs::remove_all(dir);
}

// Every file at its limits together, with as many bots as tanks carrying every class's cannons
// and every skin's body may be.
void BM_MatchStartupOnTheLargestData(benchmark::State& state) {
    const std::size_t partsPerTank = kMaxCannons + kMaxSkins * kMaxSkinParts;
    const int bots = static_cast<int>(kMaxTankParts / partsPerTank) - 1;
    MatchStartup(state, {{"classes.json", LargestClassFile()},
                         {"buffs.json", LargestBuffFile()},
                         {"skins.json", LargestSkinFile()},
                         {"tuning.json", LargestTuningFile(bots)}});
    state.counters["bots"] = bots;
}
BENCHMARK(BM_MatchStartupOnTheLargestData)->Unit(benchmark::kMillisecond)->Iterations(3);

// The most bots the tuning allows, on the shipped class tree and skins.
void BM_MatchStartupWithTheMostBots(benchmark::State& state) {
    MatchStartup(state, {{"tuning.json", LargestTuningFile(500)}});
    state.counters["bots"] = 500;
}
BENCHMARK(BM_MatchStartupWithTheMostBots)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
