#pragma once
// Process-wide application services: quitting, links, the data directory and the loaded
// scenes. Scenes are registered by name with a builder that creates their objects.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Platform;
class Scene;

namespace Application {
/// Asks the frame loop to stop after the current frame.
void Quit();
bool quitRequested();
/// Opens a link through the platform's handler (logged and ignored headless).
void OpenURL(std::string_view url);
/// Opens a page the game ships or points to, from a setting: a web address as OpenURL does,
/// anything else as a document under the assets folder (see Assets::DocumentURL). An address
/// that is neither is logged and ignored.
void OpenDocument(std::string_view address);
/// The last link opened (diagnostics and tests).
const std::string& lastOpenedURL();
/// Full screen or windowed, through the platform (ignored headless).
void SetFullscreen(bool on);
bool fullscreen();
void SetPlatform(Platform* platform);
Platform* platform();
/// Where saves live.
const std::string& persistentDataPath();
void SetPersistentDataPath(std::string path);
} // namespace Application

/// Progress of a scene loaded in the background.
struct AsyncOperation {
    float progress = 0.f; // 0 .. 0.9 while loading (the share of the scene's work done), 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
};

/// One piece of a scene's construction. A background load runs one step per frame, so a
/// step should stay well inside a frame; its weight is its share of the scene's work (the
/// builders quote measured milliseconds), which is what the load's progress counts.
struct SceneLoadStep {
    std::string name;
    float weight = 1.f;
    std::function<void(Scene&)> run;
};

/// How a named scene is built: its steps in order, then the awakening of everything built
/// (Awake and OnEnable), which counts as one more step of `awakeWeight`.
struct SceneRecipe {
    std::vector<SceneLoadStep> steps;
    float awakeWeight = 1.f;
};

/// How long each step of the last completed background load took, for the start-up benchmark.
struct SceneLoadTiming {
    std::string step;
    double seconds = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    /// Makes a scene loadable by name, built in one step.
    static void Register(std::string name, Builder builder);
    /// Makes a scene loadable by name, built step by step.
    static void Register(std::string name, SceneRecipe recipe);
    static bool IsRegistered(std::string_view name);
    /// Replaces the active scene at the end of the current frame (every step at once).
    static void LoadScene(std::string_view name);
    /// Builds the scene one step per frame, after each frame, and replaces the active one once
    /// built (and allowed). The returned operation stays valid until Reset; a second load
    /// abandons the first. An unknown name logs an error and returns an operation that is
    /// done at once and replaces nothing.
    static AsyncOperation* LoadSceneAsync(std::string_view name);
    static Scene* GetActiveScene();

    /// Creates the scene now and makes it active (start-up and tests).
    static Scene& LoadNow(std::string_view name, std::uint64_t seed);
    /// Advances a background load and performs a queued replacement (the frame loop calls it
    /// after each frame).
    static void AfterFrame();
    /// Drops every scene, the history and any load in progress (shutdown and tests).
    static void Reset();
    /// Seed given to every scene created from now on.
    static void SetSeed(std::uint64_t seed);

    /// The names of the scenes made active since the last Reset, in order.
    static const std::vector<std::string>& LoadedSceneNames();
    /// The steps of the last background load that completed, with their wall time.
    static const std::vector<SceneLoadTiming>& LastLoadTimings();
};

} // namespace engine
