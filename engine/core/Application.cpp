/*
 * Turns named recipes into the running scene and holds the process-wide state around it. A scene
 * is built either in one go by Build, or one unit per AfterFrame call through a BackgroundLoad;
 * both routes create it with NewScene, run its steps inside InScene and finish in Activate, which
 * swaps it in. The scene functions share one SceneState, while the application functions share a
 * few file-level variables and pass links and full-screen changes to the current platform when
 * there is one.
 */
#include "engine/core/Application.h"

#include "engine/assets/Assets.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace engine {

namespace {
bool quitFlag = false;
Platform* currentPlatform = nullptr;
std::string dataPath = ".";
std::string lastURL;

// A background load in progress: the scene under construction and the next thing to do.
struct BackgroundLoad {
    AsyncOperation* op = nullptr;
    // Points into SceneState::recipes; map nodes stay in place, so registering other names during
    // the load leaves it valid.
    const SceneRecipe* recipe = nullptr;
    std::string name;
    std::unique_ptr<Scene> scene;
    std::size_t next = 0; // index of the next step; steps.size() is the awakening
    bool built = false;
    float doneWeight = 0.f;
    std::vector<SceneLoadTiming> timings;
};

struct SceneState {
    std::map<std::string, SceneRecipe, std::less<>> recipes;
    std::unique_ptr<Scene> active;
    std::string pendingName;
    bool pending = false;
    std::vector<std::unique_ptr<AsyncOperation>> operations; // kept so callers' pointers stay valid
    std::unique_ptr<BackgroundLoad> load;
    std::vector<std::string> loadedNames;
    std::vector<SceneLoadTiming> lastTimings;
    std::uint64_t seed = 1;
    std::uint64_t loads = 0;
};
// Constructed on the first call, so registrations made during another file's static initialisation
// already find it ready.
SceneState& State() {
    static SceneState s;
    return s;
}

const SceneRecipe* FindRecipe(std::string_view name) {
    SceneState& st = State();
    auto it = st.recipes.find(name);
    if (it != st.recipes.end()) return &it->second;
    Log::Error("scenes", std::string("no scene named \"") + std::string(name) + "\"");
    return nullptr;
}

// Runs `work` with `scene` as the current scene, then gives the engine facades back to the
// active scene, which keeps running until the swap.
template <class F> void InScene(Scene& scene, F&& work) {
    // With no active scene to hand back to, the scene being built simply stays current.
    scene.MakeCurrent();
    work();
    if (Scene* active = State().active.get()) active->MakeCurrent();
}

std::unique_ptr<Scene> NewScene(std::string_view name) {
    SceneState& st = State();
    // Successive scenes get successive seeds: with seed 100 after a Reset, the first gets 100 and
    // the second 101. An abandoned background load uses up its number too.
    auto scene = std::make_unique<Scene>(std::string(name), st.seed + st.loads++);
    scene->BeginBuild();
    if (Scene* active = st.active.get()) active->MakeCurrent();
    return scene;
}

std::unique_ptr<Scene> Build(std::string_view name) {
    const SceneRecipe* recipe = FindRecipe(name);
    if (!recipe) return nullptr;
    std::unique_ptr<Scene> scene = NewScene(name);
    InScene(*scene, [&] {
        for (const SceneLoadStep& step : recipe->steps)
            if (step.run) step.run(*scene);
        scene->EndBuild();
    });
    return scene;
}

void Activate(std::unique_ptr<Scene> scene) {
    SceneState& st = State();
    // Must come before the assignment below, which destroys the old scene along with whatever was
    // not adopted.
    if (st.active) scene->AdoptPersistentObjects(*st.active);
    st.active = std::move(scene);
    st.active->MakeCurrent();
    st.loadedNames.push_back(st.active->name());
}

float TotalWeight(const SceneRecipe& recipe) {
    float total = recipe.awakeWeight;
    for (const SceneLoadStep& step : recipe.steps)
        total += step.weight;
    return total;
}

// One unit of a background load: a step, the awakening, or the swap.
void AdvanceBackgroundLoad() {
    SceneState& st = State();
    BackgroundLoad& load = *st.load;
    AsyncOperation& op = *load.op;
    const SceneRecipe& recipe = *load.recipe;
    // The awakening and the swap are separate units, so the swap comes at the earliest one call
    // later. While activation is held back the load stays here, fully built, and asks again on
    // each call.
    if (load.built) {
        if (!op.allowSceneActivation) return;
        st.lastTimings = std::move(load.timings);
        Activate(std::move(load.scene));
        op.progress = 1.f;
        op.isDone = true;
        // Destroys the object `load` refers to, so its timings and scene are moved out first. `op`
        // belongs to the operations list and outlives it.
        st.load.reset();
        return;
    }
    // The scene is created with the first unit, before the clock starts, so its creation is in no
    // step's timing.
    if (!load.scene) load.scene = NewScene(load.name);
    Scene& scene = *load.scene;
    const auto start = std::chrono::steady_clock::now();
    float weight = 0.f;
    std::string stepName;
    InScene(scene, [&] {
        if (load.next < recipe.steps.size()) {
            const SceneLoadStep& step = recipe.steps[load.next];
            if (step.run) step.run(scene);
            weight = step.weight;
            stepName = step.name;
        } else {
            scene.EndBuild();
            weight = recipe.awakeWeight;
            stepName = "awake";
            load.built = true;
        }
    });
    // Also advances after the awakening, but by then `built` keeps the step list from being read
    // again.
    ++load.next;
    load.timings.push_back({std::move(stepName),
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()});
    load.doneWeight += weight;
    // With steps weighing 2 and 1 and an awakening of 1, the total is 4, so the first step brings
    // progress to 0.9 * 2 / 4 = 0.45. A recipe without any weight goes straight to 0.9.
    const float total = TotalWeight(recipe);
    // Loading fills 90% of the figure; the last tenth is the swap, as callers of this kind of
    // operation expect.
    op.progress = total > 0.f ? std::min(0.9f, 0.9f * load.doneWeight / total) : 0.9f;
}
} // namespace

namespace Application {
void Quit() {
    quitFlag = true;
}
bool quitRequested() {
    return quitFlag;
}
void OpenURL(std::string_view url) {
    lastURL = std::string(url);
    if (currentPlatform)
        currentPlatform->OpenURL(url);
    else
        Log::Info("app", std::string("would open ") + lastURL);
}
void OpenDocument(std::string_view address) {
    const bool web = address.starts_with("https://") || address.starts_with("http://");
    if (web) {
        OpenURL(address);
        return;
    }
    if (std::optional<std::string> url = Assets::DocumentURL(address)) {
        OpenURL(*url);
        return;
    }
    Log::Warning("app", "no shipped document at that address; nothing opened");
}
const std::string& lastOpenedURL() {
    return lastURL;
}
void SetFullscreen(bool on) {
    if (currentPlatform) currentPlatform->SetFullscreen(on);
}

bool fullscreen() {
    return currentPlatform && currentPlatform->fullscreen();
}

void SetPlatform(Platform* p) {
    currentPlatform = p;
}
Platform* platform() {
    return currentPlatform;
}
const std::string& persistentDataPath() {
    return dataPath;
}
void SetPersistentDataPath(std::string path) {
    dataPath = std::move(path);
}
} // namespace Application

void SceneManager::Register(std::string name, Builder builder) {
    SceneRecipe recipe;
    // The single step holds all the weight, so progress already reaches 0.9 before the awakening
    // has run.
    recipe.steps.push_back({"build", 1.f, std::move(builder)});
    recipe.awakeWeight = 0.f;
    Register(std::move(name), std::move(recipe));
}

void SceneManager::Register(std::string name, SceneRecipe recipe) {
    SceneState& st = State();
    // A load in progress keeps the recipe it started with.
    POLY_ASSERT(!st.load || st.load->name != name, "scene re-registered while it loads");
    st.recipes[std::move(name)] = std::move(recipe);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return State().recipes.count(name) != 0;
}

void SceneManager::LoadScene(std::string_view name) {
    // Only the name is kept, so a second request in the same frame replaces the first. An unknown
    // name is logged when AfterFrame tries to build it, and the active scene stays.
    State().pendingName = std::string(name);
    State().pending = true;
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
    SceneState& st = State();
    AsyncOperation* op = st.operations.emplace_back(std::make_unique<AsyncOperation>()).get();
    // The earlier load is dropped even when the new name turns out to be unknown. Its operation
    // keeps the progress it had and never becomes done.
    st.load.reset();
    const SceneRecipe* recipe = FindRecipe(name);
    if (!recipe) {
        op->isDone = true;
        return op;
    }
    st.load = std::make_unique<BackgroundLoad>();
    st.load->op = op;
    st.load->recipe = recipe;
    st.load->name = std::string(name);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return State().active.get();
}

Scene& SceneManager::LoadNow(std::string_view name, std::uint64_t seed) {
    SceneState& st = State();
    st.seed = seed;
    std::unique_ptr<Scene> s = Build(name);
    if (!s) s = std::make_unique<Scene>(std::string(name), seed); // empty, but the caller can go on
    Activate(std::move(s));
    return *st.active;
}

void SceneManager::AfterFrame() {
    SceneState& st = State();
    // The background load goes first, so if both swap in the same call, the queued scene ends up
    // active.
    if (st.load) AdvanceBackgroundLoad();
    if (st.pending) {
        // Cleared before building, so a LoadScene call made by a build step stays queued for the
        // next frame.
        st.pending = false;
        if (std::unique_ptr<Scene> s = Build(st.pendingName)) Activate(std::move(s));
    }
}

void SceneManager::Reset() {
    SceneState& st = State();
    // Recipes and the seed survive; with `loads` back at 0, the same sequence of loads gets the
    // same seeds again.
    st.load.reset();
    st.operations.clear();
    st.active.reset();
    st.pending = false;
    st.loads = 0;
    st.loadedNames.clear();
    st.lastTimings.clear();
    quitFlag = false;
}

void SceneManager::SetSeed(std::uint64_t seed) {
    State().seed = seed;
}

const std::vector<std::string>& SceneManager::LoadedSceneNames() {
    return State().loadedNames;
}

const std::vector<SceneLoadTiming>& SceneManager::LastLoadTimings() {
    return State().lastTimings;
}

} // namespace engine
