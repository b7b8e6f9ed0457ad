#pragma once
// Creates and places the arena's gems, and re-places a collected gem at once.

#include "engine/core/Component.h"

#include <string>
#include <unordered_map>

namespace engine {
class GameObject;
}

namespace polytank {

class GameValues_Manager;
class MPDiamondLogic;
struct ServerDiamond;

class Diamonds_Manager : public engine::Component {
    POLY_COMPONENT(Diamonds_Manager)
public:
    std::unordered_map<std::string, MPDiamondLogic*> MPDiamondsLogic;
    bool isMulti = false;
    GameValues_Manager* gameValues_Manager = nullptr;
    engine::GameObject* Diamond = nullptr;   // the diamond template
    engine::GameObject* MPDiamond = nullptr; // its multiplayer counterpart
    int startDiamond = 0;
    engine::GameObject* DiamondsParent = nullptr;

    void InitDiamonds();
    /// Moves `diamond` to a free random spot and activates it.
    void SetDiamond(engine::GameObject& diamond);
    /// Builds the multiplayer object mirroring one authority record: named by the record's ID,
    /// under the diamonds' parent, at the record's position.
    void MPInitDiamonds(const ServerDiamond& serverDiamond);

protected:
    void Awake() override;
};

} // namespace polytank
