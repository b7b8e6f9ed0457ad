/*
 * Fills the arena with a random mix of three kinds of shape and gives each a spot, at the start
 * and whenever one respawns. In the scene named MultiplayerScene nothing is spawned at the start;
 * MPInitSpawnShapes builds shapes one by one from server records instead. Each path registers its
 * shapes by name in a map of its own, and the trigger handlers of shapes and gems look up the
 * single-player one to push a shape they touch.
 */
#include "game/arena/Shapes_Manager.h"

#include "game/arena/ShapeLogic.h"
#include "game/arena/ShapeTakeDamage.h"
#include "game/core/ServiceLookup.h"
#include "game/devtools/DebugCanvas.h"
#include "game/match/GameValues_Manager.h"
#include "game/multiplayer/MPShapeTakeDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

#include <vector>

namespace polytank {

namespace {
constexpr float kShapeBoxHalfSize = 3.f; // free room a shape needs around its spot
} // namespace

void Shapes_Manager::Awake() {
    CubesParent = &scene().CreateGameObject("Cubes Parent");
    PyramidsParent = &scene().CreateGameObject("Pyramids Parent");
    IcoSpheresParent = &scene().CreateGameObject("IcoSpheres Parent");
    isMulti = scene().name() == "MultiplayerScene";
    gameValues_Manager = FindService<GameValues_Manager>(scene(), "GameValues_Manager");
    // Spawning uses the three parents and the game values, so it comes last.
    if (!isMulti) InitSpawnShapes();
}

void Shapes_Manager::InitSpawnShapes() {
    float sum = possibilityCube + possibilityPyramid + possibilityIcoSphere;
    // A wrong sum is only reported; spawning goes on with the values as they are.
    if (sum != 1.f) {
        engine::Log::Error("arena", "Possibilities sum is wrong! Set Possibitilies again!");
        DebugCanvas::Log("Possibilities sum is wrong! Set Possibitilies again!");
    }

    // These four arrays share one index: 0 for cubes, 1 for pyramids, 2 for icospheres.
    int counters[3] = {0, 0, 0};
    const char* prefixes[3] = {"Cube_", "Pyramid_", "IcoSphere_"};
    engine::GameObject* templates[3] = {Cube, Pyramid, IcoSphere};
    engine::GameObject* parents[3] = {CubesParent, PyramidsParent, IcoSpheresParent};

    std::vector<engine::GameObject*> created;
    // A negative count would turn into a huge size in the cast, so it reserves nothing.
    created.reserve(startShapes > 0 ? static_cast<std::size_t>(startShapes) : 0u);
    for (int slot = 0; slot < startShapes; ++slot) {
        float v = engine::Random::value();
        int type = -1;
        // With 0.5, 0.3 and 0.2, a draw of 0.6 is not below 0.5 but is below 0.8, so the slot
        // becomes a pyramid.
        if (v < possibilityCube)
            type = 0;
        else if (v < possibilityCube + possibilityPyramid)
            type = 1;
        else if (v < sum)
            type = 2;
        if (type < 0) continue; // probabilities short of 1 leave this slot empty
        // A slot whose kind has no template is dropped, not drawn again, so fewer than startShapes
        // may appear.
        if (!templates[type]) {
            engine::Log::Error("arena", std::string("no template for ") + prefixes[type] + " shapes");
            continue;
        }
        // Shapes wait at a height of 100, switched off just below, until the last loop places
        // them.
        engine::GameObject& shape =
            scene().Instantiate(*templates[type], engine::Vector3(0.f, 100.f, 0.f), engine::Quat::Identity(),
                                &parents[type]->transform());
        // Each kind counts for itself (Cube_0, Cube_1, Pyramid_0), which keeps the names distinct
        // as registry keys.
        shape.SetName(prefixes[type] + std::to_string(counters[type]++));
        shape.SetActive(false);
        ShapesValues[shape.name()] =
            ShapeValues{shape.GetComponent<ShapeLogic>(), shape.GetComponent<ShapeTakeDamage>()};
        created.push_back(&shape);
    }
    for (engine::GameObject* shape : created)
        SetShape(*shape);
}

void Shapes_Manager::SetShape(engine::GameObject& shape) {
    if (gameValues_Manager) {
        // A crowded arena may have no free spot at all; the search then settles for the least
        // crowded spot it saw rather than retrying forever.
        engine::Vector3 spot = gameValues_Manager->FindFreeSpot(kShapeBoxHalfSize);
        // Unlike a gem, which keeps its own height, a shape takes the common spawn height.
        spot.y = gameValues_Manager->heightSpawn;
        shape.transform().SetPosition(spot);
    }
    shape.SetActive(true);
}

void Shapes_Manager::MPInitSpawnShapes(const ServerShape& serverShape) {
    engine::GameObject* templates[3] = {MPCube, MPPyramid, MPIcoSphere};
    engine::GameObject* parents[3] = {CubesParent, PyramidsParent, IcoSpheresParent};
    const int type = static_cast<int>(serverShape.shapeType);
    // An unknown kind or a missing template drops the record before anything is created.
    if (type < 0 || type > 2 || !templates[type]) return;
    engine::GameObject& shape = scene().Instantiate(*templates[type], templates[type]->transform().position(),
                                                    templates[type]->transform().rotation());
    shape.SetName(std::to_string(serverShape.ID));
    shape.transform().SetParent(&parents[type]->transform(), true);
    auto* mirror = shape.GetComponent<MPShapeTakeDamage>();
    if (!mirror) return;
    MPShapesTakeDamage[shape.name()] = mirror;
    // The record must be in place before InitSetPosition, which is given no position of its own.
    mirror->serverShape = serverShape;
    mirror->InitSetPosition();
}

} // namespace polytank
