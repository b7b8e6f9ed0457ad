#pragma once
// The application's first scene: on a first launch the terms panel waits for the player to
// accept; once accepted (now or on an earlier launch) the main scene loads in the background
// and its progress fills the bar and the percentage.

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
struct AsyncOperation;
} // namespace engine

namespace polytank {

class LoadingScene : public engine::Component {
    POLY_COMPONENT(LoadingScene)
public:
    engine::GameObject* termsPanel = nullptr; // hidden unless the terms wait for acceptance
    engine::Button* terms_Btn = nullptr;      // opens the terms of use
    engine::Button* privacy_Btn = nullptr;    // opens the privacy policy
    engine::Button* ok_Btn = nullptr;         // accepts the terms
    engine::Slider* loadingBar = nullptr;     // range 0 .. 1
    engine::Text* loading_Txt = nullptr;      // the percentage
    std::string sceneToLoad = "MainScene";
    float delayBeforeLoading = 1.5f; // seconds between acceptance (or the first frame) and the load

    /// Shows the terms panel unless they were accepted, in which case the loading starts.
    void TermsLogic();
    /// Stores the acceptance, flushes the store, hides the panel and starts the loading.
    void AcceptTerms();
    void SetTermsPanel(bool state);
    /// Starts the loading routine.
    void Loading();
    /// The text shown for a progress of 0 .. 1: the whole percent, fraction dropped ("45%").
    static std::string ProgressText(float progress);

    /// Whether the terms panel is waiting for the player.
    bool waitingForTerms() const;
    /// The background load, once started (nullptr before).
    const engine::AsyncOperation* operation() const { return operation_; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Loading_CR();
    void ShowProgress(float progress);

    engine::AsyncOperation* operation_ = nullptr;
    int shownPercent_ = -1;
};

} // namespace polytank
