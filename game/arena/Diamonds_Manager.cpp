/*
 * Fills a single-player arena with gems and gives each gem its spot, both at the start and after a
 * pickup. In the scene named MultiplayerScene no gems are made at the start; MPInitDiamonds adds
 * them one at a time from server records and registers them by name. Both paths hang their gems
 * under the parent made in Awake, so Awake has to run first.
 */
#include "game/arena/Diamonds_Manager.h"

#include "game/core/ServiceLookup.h"
#include "game/match/GameValues_Manager.h"
#include "game/multiplayer/MPDiamondLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace polytank {

namespace {
constexpr float kDiamondBoxHalfSize = 3.f; // free room a gem needs around its spot
} // namespace

void Diamonds_Manager::Awake() {
    DiamondsParent = &scene().CreateGameObject("Diamonds Parent");
    isMulti = scene().name() == "MultiplayerScene";
    gameValues_Manager = FindService<GameValues_Manager>(scene(), "GameValues_Manager");
    if (!isMulti) InitDiamonds();
}

void Diamonds_Manager::InitDiamonds() {
    if (!Diamond) {
        if (startDiamond > 0) engine::Log::Error("arena", "no diamond template: the arena gets no gems");
        return;
    }
    // Children already under the parent are left alone: with 2 there and 5 gems to make, only
    // indices 2 to 6 are placed.
    int first = DiamondsParent->transform().childCount();
    for (int i = 0; i < startDiamond; ++i) {
        engine::GameObject& diamond =
            scene().Instantiate(*Diamond, Diamond->transform().position(), Diamond->transform().rotation(),
                                &DiamondsParent->transform());
        diamond.SetName("Diamond_" + std::to_string(i));
        diamond.SetActive(false);
    }
    int last = DiamondsParent->transform().childCount();
    for (int i = first; i < last; ++i)
        SetDiamond(DiamondsParent->transform().GetChild(i)->gameObject());
}

void Diamonds_Manager::SetDiamond(engine::GameObject& diamond) {
    if (gameValues_Manager) {
        // As for shapes: when no spot is free the least crowded one is taken instead of
        // retrying forever.
        engine::Vector3 spot = gameValues_Manager->FindFreeSpot(kDiamondBoxHalfSize);
        // The gem keeps its own height; only x and z come from the search.
        spot.y = diamond.transform().position().y;
        diamond.transform().SetPosition(spot);
    }
    diamond.SetActive(true);
}

void Diamonds_Manager::MPInitDiamonds(const ServerDiamond& serverDiamond) {
    if (!MPDiamond) return;
    engine::GameObject& diamond =
        scene().Instantiate(*MPDiamond, MPDiamond->transform().position(), MPDiamond->transform().rotation());
    diamond.SetName(std::to_string(serverDiamond.ID));
    diamond.transform().SetParent(&DiamondsParent->transform(), true);
    auto* mirror = diamond.GetComponent<MPDiamondLogic>();
    if (!mirror) return;
    // The ID as text is the key, so a second record with the same ID takes over the entry.
    MPDiamondsLogic[diamond.name()] = mirror;
    // InitSetPosition takes no arguments, so the record has to be stored before the call.
    mirror->serverDiamond = serverDiamond;
    mirror->InitSetPosition();
}

} // namespace polytank
