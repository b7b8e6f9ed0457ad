#pragma once
// Fills the arena with a fixed number of drifting shapes at start, with set type
// probabilities, and re-places destroyed shapes at once on a free spot.

#include "game/arena/ShapeValues.h"

#include "engine/core/Component.h"

#include <string>
#include <unordered_map>

namespace engine {
class GameObject;
}

namespace polytank {

class GameValues_Manager;
class MPShapeTakeDamage;
struct ServerShape;

class Shapes_Manager : public engine::Component {
    POLY_COMPONENT(Shapes_Manager)
public:
    std::unordered_map<std::string, ShapeValues> ShapesValues; // every shape by object name
    std::unordered_map<std::string, MPShapeTakeDamage*> MPShapesTakeDamage;
    bool isMulti = false;
    GameValues_Manager* gameValues_Manager = nullptr;
    // Shape templates.
    engine::GameObject* Cube = nullptr;
    engine::GameObject* Pyramid = nullptr;
    engine::GameObject* IcoSphere = nullptr;
    engine::GameObject* MPCube = nullptr;
    engine::GameObject* MPPyramid = nullptr;
    engine::GameObject* MPIcoSphere = nullptr;
    int startShapes = 0; // shapes in the arena
    // Type probabilities, each from 0 to 1. Summed in this order in single precision they must
    // make exactly 1: otherwise InitSpawnShapes logs an error and goes on, a sum short of 1
    // leaving that share of the slots empty and a sum above 1 starving the last types.
    float possibilityCube = 0.6f;
    float possibilityPyramid = 0.25f;
    float possibilityIcoSphere = 0.15f;
    engine::GameObject* CubesParent = nullptr;
    engine::GameObject* PyramidsParent = nullptr;
    engine::GameObject* IcoSpheresParent = nullptr;
    int destroyedByType[3] = {0, 0, 0}; // shapes destroyed since the scene began, by `Shapes`

    void InitSpawnShapes();
    /// Places `shape` on a free random spot and activates it.
    void SetShape(engine::GameObject& shape);
    /// Builds the multiplayer object mirroring one authority record: named by the record's ID,
    /// under its type's parent, at the record's position. A type with no template builds nothing.
    void MPInitSpawnShapes(const ServerShape& serverShape);

protected:
    void Awake() override;
};

} // namespace polytank
