#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"

#include <map>

namespace engine {

namespace {
bool quitFlag = false;
Platform* currentPlatform = nullptr;
std::string dataPath = ".";
std::string lastURL;

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::string pendingName;
    bool pending = false;
    std::unique_ptr<AsyncOperation> asyncOp;
    std::string asyncName;
    int asyncStep = 0;
    std::unique_ptr<Scene> asyncScene;
    std::uint64_t seed = 1;
    std::uint64_t loads = 0;
};
SceneState& State() {
    static SceneState s;
    return s;
}

std::unique_ptr<Scene> Build(std::string_view name) {
    SceneState& st = State();
    auto it = st.builders.find(name);
    if (it == st.builders.end()) {
        Log::Error("scenes", std::string("no scene named \"") + std::string(name) + "\"");
        return nullptr;
    }
    Scene* previous = st.active.get();
    auto scene = std::make_unique<Scene>(std::string(name), st.seed + st.loads++);
    scene->BeginBuild();
    it->second(*scene);
    scene->EndBuild();
    if (previous) previous->MakeCurrent(); // the old scene runs until the swap
    return scene;
}

void Activate(std::unique_ptr<Scene> scene) {
    SceneState& st = State();
    if (st.active) scene->AdoptPersistentObjects(*st.active);
    st.active = std::move(scene);
    st.active->MakeCurrent();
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
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return State().builders.count(name) != 0;
}

void SceneManager::LoadScene(std::string_view name) {
    State().pendingName = std::string(name);
    State().pending = true;
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
    SceneState& st = State();
    st.asyncOp = std::make_unique<AsyncOperation>();
    st.asyncName = std::string(name);
    st.asyncStep = 0;
    st.asyncScene.reset();
    return st.asyncOp.get();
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
    if (st.asyncOp && !st.asyncOp->isDone) {
        // Three frames of visible progress, the build, then the swap once allowed. The finished
        // operation stays readable until the next background load.
        AsyncOperation& op = *st.asyncOp;
        if (st.asyncStep < 3) {
            op.progress = 0.3f * static_cast<float>(++st.asyncStep);
            if (st.asyncStep == 3) st.asyncScene = Build(st.asyncName);
        } else if (op.allowSceneActivation) {
            if (st.asyncScene) Activate(std::move(st.asyncScene));
            op.progress = 1.f;
            op.isDone = true;
        }
    }
    if (st.pending) {
        st.pending = false;
        if (std::unique_ptr<Scene> s = Build(st.pendingName)) Activate(std::move(s));
    }
}

void SceneManager::Reset() {
    SceneState& st = State();
    st.asyncScene.reset();
    st.asyncOp.reset();
    st.active.reset();
    st.pending = false;
    st.loads = 0;
    quitFlag = false;
}

void SceneManager::SetSeed(std::uint64_t seed) {
    State().seed = seed;
}

} // namespace engine
