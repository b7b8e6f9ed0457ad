#pragma once
// The match's quick feedback, over the HUD and in the world: experience and kill pop-ups that
// rise from where they were earned, a kill notice at the top of the screen, a red frame that
// pulses while the player's health is low, the HUD's gem counter, and a short glow on shapes
// that are hit. Everything is made before play and reused: pop-up labels stay registered and
// show nothing while idle, so feedback never allocates during a match.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class CanvasGroup;
class MeshRenderer;
class Text;
class TextMesh;
} // namespace engine

namespace polytank {

class GameController;
class GameUi_Manager;

class MatchNotices : public engine::Component {
    POLY_COMPONENT(MatchNotices)
public:
    GameController* gameController = nullptr;       // reaches the player's tank
    GameUi_Manager* gameUi_Manager = nullptr;       // holds the match's gem count
    std::vector<engine::TextMesh*> popUps;          // pooled world labels, empty while idle
    engine::Text* killNotice = nullptr;             // "You destroyed ..." at the top of the screen
    engine::CanvasGroup* killNoticeGroup = nullptr; // fades the notice in and out
    engine::Text* gemsText = nullptr;               // the HUD's gem counter
    engine::CanvasGroup* lowHealthGroup = nullptr;  // the red frame of the low-health warning
    engine::Color expColor{1.f, 0.86f, 0.35f, 1.f};
    engine::Color killColor{1.f, 0.42f, 0.36f, 1.f};
    float lowHealthFraction = 0.3f; // health share under which the warning pulses
    float popUpSeconds = 0.9f;      // life of a pop-up
    float popUpRise = 2.4f;         // world units a pop-up climbs over its life
    float noticeSeconds = 2.6f;     // time a kill notice stays up, fades included
    float flashSeconds = 0.14f;     // glow of a hit shape

    /// "+<exp>" rising from `at` in the experience colour.
    void PopUpExp(const engine::Vector3& at, float exp);
    /// "+<exp>" rising from `at`, larger and in the kill colour.
    void PopUpKill(const engine::Vector3& at, float exp);
    /// Shows "You destroyed <name>" for `noticeSeconds`.
    void KillNotice(std::string_view victimName);
    /// Makes `renderer` glow for `flashSeconds` and then gives back its own glow.
    void Flash(engine::MeshRenderer& renderer);

    /// Pop-ups showing now.
    int ActivePopUps() const;
    /// Whether the low-health frame is up this frame.
    bool LowHealthShown() const { return lowHealthShown_; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct PopUp {
        engine::Vector3 from{0.f};
        float age = 0.f, life = 0.f, size = 0.f;
        engine::Color color;
    };
    struct Glow {
        engine::MeshRenderer* renderer = nullptr;
        float ownEmission = 0.f, left = 0.f;
    };
    /// Sizes the pop-up records to the labels and gives each label room for its longest text.
    void Prepare();
    void Show(const engine::Vector3& at, float exp, const engine::Color& color, float size);
    void UpdateGems();
    void UpdateLowHealth(float dt);

    std::vector<PopUp> live_; // one per pooled label
    std::size_t next_ = 0;    // the label the next pop-up takes when all are busy
    std::array<Glow, 32> glows_{};
    std::string scratch_;
    float noticeAge_ = 1e9f;
    float pulse_ = 0.f;
    int shownGems_ = -1;
    bool lowHealthShown_ = false;
};

} // namespace polytank
