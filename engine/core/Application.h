#pragma once
// Process-wide application services: quitting, links, the data directory and the loaded
// scenes. Scenes are registered by name with a builder that creates their objects.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Platform;
class Scene;

namespace Application {
/// Asks the frame loop to stop after the current frame.
void Quit();
bool quitRequested();
/// Opens a link through the platform's handler (logged and ignored headless).
void OpenURL(std::string_view url);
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
    float progress = 0.f; // 0 .. 0.9 while loading, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    /// Makes a scene loadable by name.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    /// Replaces the active scene at the end of the current frame.
    static void LoadScene(std::string_view name);
    /// Builds the scene over the next frames and replaces the active one when done (and
    /// allowed). The operation lives until the load completes.
    static AsyncOperation* LoadSceneAsync(std::string_view name);
    static Scene* GetActiveScene();

    /// Creates the scene now and makes it active (start-up and tests).
    static Scene& LoadNow(std::string_view name, std::uint64_t seed);
    /// Advances a background load and performs a queued replacement (the frame loop calls it
    /// after each frame).
    static void AfterFrame();
    /// Drops every scene (shutdown and tests).
    static void Reset();
    /// Seed given to every scene created from now on.
    static void SetSeed(std::uint64_t seed);
};

} // namespace engine
