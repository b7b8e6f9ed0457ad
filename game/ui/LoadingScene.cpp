/*
 * Decides at start whether the player must accept the terms or the main scene can load right away.
 * Both the stored acceptance and the OK button end in Loading, which runs a routine that waits,
 * starts the background load and reports its progress every frame. The routine and operation_
 * together tell whether a load is already under way.
 */
#include "game/ui/LoadingScene.h"

#include "game/persistence/Prefs_Saves.h"
#include "game/persistence/Prefs_StartUp.h"

#include "engine/core/Application.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace polytank {

void LoadingScene::Awake() {
    Prefs_Saves::CreateTermsAccepted();
}

void LoadingScene::Start() {
    // Each address is read when its button is pressed, not when the handler is attached.
    if (terms_Btn)
        terms_Btn->onClick.AddListener(
            [] { engine::Application::OpenDocument(Prefs_StartUp::LoadTermsAddress()); });
    if (privacy_Btn)
        privacy_Btn->onClick.AddListener(
            [] { engine::Application::OpenDocument(Prefs_StartUp::LoadPrivacyAddress()); });
    if (ok_Btn) ok_Btn->onClick.AddListener([this] { AcceptTerms(); });
    // Runs last, so the buttons already respond when the panel appears.
    TermsLogic();
}

void LoadingScene::TermsLogic() {
    if (Prefs_Saves::LoadTermsAccepted())
        Loading();
    else
        SetTermsPanel(true);
}

void LoadingScene::AcceptTerms() {
    Prefs_Saves::SaveTermsAccepted(true);
    // Stored at once, so a crash while loading does not bring the panel back.
    engine::PlayerPrefs::Save();
    SetTermsPanel(false);
    Loading();
}

void LoadingScene::SetTermsPanel(bool state) {
    if (termsPanel) termsPanel->SetActive(state);
}

// During the delay operation_ is still null, so the routine's name is the guard; afterwards
// operation_ is, as it is not cleared when the load ends.
void LoadingScene::Loading() {
    // A second OK press (or a stray call) must not start a second load.
    if (RunningRoutinesNamed("Loading_CR") > 0 || operation_) return;
    StartRoutine("Loading_CR", Loading_CR());
}

bool LoadingScene::waitingForTerms() const {
    return termsPanel && termsPanel->activeSelf();
}

std::string LoadingScene::ProgressText(float progress) {
    // The cast drops the fraction before clamping: 0.456 gives 45, and 1.2 gives 120, cut to 100.
    const int percent = std::clamp(static_cast<int>(progress * 100.f), 0, 100);
    return std::to_string(percent) + "%";
}

void LoadingScene::ShowProgress(float progress) {
    if (loadingBar) loadingBar->SetValue(progress);
    const int percent = std::clamp(static_cast<int>(progress * 100.f), 0, 100);
    // Text is rebuilt only when the whole percent changes; shownPercent_ starts at -1, so even 0%
    // is written the first time.
    if (loading_Txt && percent != shownPercent_) loading_Txt->text = ProgressText(progress);
    shownPercent_ = percent;
}

engine::Routine LoadingScene::Loading_CR() {
    co_await engine::WaitSeconds{delayBeforeLoading};
    operation_ = engine::SceneManager::LoadSceneAsync(sceneToLoad);
    // The engine swaps the scenes itself when the load completes; this only shows the way there.
    while (operation_ && !operation_->isDone) {
        ShowProgress(operation_->progress);
        co_await engine::NextFrame{};
    }
}

void LoadingScene::RemapReferences(const engine::CloneMap& map) {
    // A new pointer to a scene object needs its own line here.
    map.Remap(termsPanel);
    map.Remap(terms_Btn);
    map.Remap(privacy_Btn);
    map.Remap(ok_Btn);
    map.Remap(loadingBar);
    map.Remap(loading_Txt);
}

} // namespace polytank
