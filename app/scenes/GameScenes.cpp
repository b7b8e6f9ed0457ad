/*
 * Ties scene names to their builders, which must happen before a load by name.
 */
#include "app/scenes/GameScenes.h"

#include "app/scenes/LoadingSceneBuilder.h"
#include "app/scenes/MatchScene.h"
#include "app/scenes/MultiplayerScene.h"

#include "engine/core/Application.h"

namespace app {

void RegisterGameScenes() {
    using engine::SceneManager;
    SceneManager::Register(kLoadingSceneName, BuildLoadingScene);
    // The recipe is made here, but its steps read the tuning when they run.
    SceneManager::Register(kMatchSceneName, MatchSceneRecipe());
    SceneManager::Register(kMultiplayerSceneName, BuildMultiplayerScene);
}

} // namespace app
