// The desktop platform with a real window and GL context: draw calls do not grow with the
// number of objects, events pushed through SDL reach the widgets, and sources sound through
// SDL2_mixer (on SDL's silent dummy device) with a channel each that goes back when they go,
// paused while the app is in the background.
#include "app/art/SoundBank.h"
#include "app/scenarios/Showcase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/ScratchDirectory.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace engine;

namespace {

// Each test gets its own window and context, because googletest builds a new fixture object per
// test. The preferences, input state, scene manager and application platform are global, so they
// are reset on both sides of a test to keep one from leaking into the next.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0); // ctest sets it too; this covers a bare run
        store_ = MakeMemoryStore();
        // PlayerPrefs is handed a bare pointer while the fixture keeps ownership, so TearDown has
        // to detach it before store_ is destroyed.
        PlayerPrefs::Use(store_.get());
        Input::State() = InputState{};
        SceneManager::Reset();
        // Options is virtual and is called from SetUp rather than from a constructor, so a derived
        // fixture's override takes effect.
        SdlPlatformOptions options = Options();
        std::string error;
        // A fatal failure here skips the test body but still runs TearDown, which therefore has to
        // cope with a platform that never opened.
        ASSERT_TRUE(platform_.Open(options, error)) << error;
        Application::SetPlatform(&platform_);
    }
    void TearDown() override {
        // The scene goes first, while the platform is still registered and its window and sound
        // device are open, since objects such as audio sources give back what they hold when they
        // are destroyed.
        SceneManager::Reset();
        Application::SetPlatform(nullptr);
        PlayerPrefs::Use(nullptr);
        Input::State() = InputState{};
    }
    virtual SdlPlatformOptions Options() const {
        SdlPlatformOptions options;
        // Without vsync the frames do not wait for a display, and the fixed step of 1/60 second
        // matches the one Frames passes to the runner.
        options.vsync = false;
        options.fixedFrameSeconds = 1.f / 60.f;
        options.allowOffscreen = true;
        return options;
    }
    // The builder is registered under one fixed name, so a test may call this again with another
    // builder, as the draw call test does.
    Scene& Load(std::function<void(Scene&)> build) {
        SceneManager::Register("windowed-test", std::move(build));
        return SceneManager::LoadNow("windowed-test", 1);
    }
    // Runs n frames with a fresh Runner, while the platform, the input state and the scene carry
    // on from the previous call. The assertion is fatal only to this function: it leaves the loop,
    // and the calling test goes on.
    void Frames(int n) {
        Runner runner(platform_);
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(runner.Frame(1.f / 60.f));
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. SDL copies the event, so the caller may change and reuse its own; the
    // widgets see it once a later frame handles the queue.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    std::unique_ptr<KeyValueStore> store_;
    SdlPlatform platform_;
};

/// A camera over a field of `perKind` cubes, spheres and pyramids (shadowed), a few
/// see-through bubbles and a burst of sparks.
void Field(Scene& scene, int perKind) {
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().fieldOfView = 60.f;
    // The camera hangs 60 units up, looking down. With a 60 degree field of view it sees about 60
    // * tan(30°) = 34.6 units to either side along the axis of that angle, enough for a grid that
    // starts at -30 and ends before 30.
    cam.transform().SetPosition({0.f, 60.f, 0.f});
    cam.transform().SetRotation(Quat::Euler(90.f, 0.f, 0.f));
    const MeshKind kinds[] = {MeshKind::Cube, MeshKind::Sphere, MeshKind::Pyramid};
    // The grid is square and the added 1 makes room for everything: 20 of each kind gives 60
    // objects and 1 + 7 = 8 cells a side, so 64 cells; 2000 of each gives 6000 objects and 78 a
    // side, so 6084 cells.
    const int side = 1 + static_cast<int>(std::sqrt(static_cast<float>(perKind * 3)));
    int i = 0;
    // i keeps counting across the kinds, so no two objects share a cell. With a side of 8, object
    // 9 falls in column 1, row 1, at x = z = -30 + 60 / 8 = -22.5.
    for (MeshKind kind : kinds)
        for (int k = 0; k < perKind; ++k, ++i) {
            GameObject& o = scene.CreateGameObject("Thing");
            o.transform().SetPosition(
                {-30.f + 60.f * static_cast<float>(i % side) / static_cast<float>(side), 0.5f,
                 -30.f + 60.f * static_cast<float>(i / side) / static_cast<float>(side)});
            o.transform().SetLocalScale(Vector3(0.4f));
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = kind;
            r.castShadow = true;
        }
    // The number of bubbles and the one particle system do not depend on perKind, so two fields of
    // different size differ only in their opaque objects.
    for (int k = 0; k < 3; ++k) {
        GameObject& bubble = scene.CreateGameObject("Bubble");
        bubble.transform().SetPosition({static_cast<float>(k) * 4.f, 1.f, 0.f});
        auto& r = bubble.AddComponent<MeshRenderer>();
        r.mesh = MeshKind::Sphere;
        r.material.color = {0.6f, 0.8f, 1.f, 0.3f};
    }
    GameObject& sparks = scene.CreateGameObject("Sparks");
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = true;
    ps.main.loop = true;
}

TEST_F(Window, DrawCallsStayTheSameFromTensToThousandsOfObjects) {
    Load([](Scene& s) { Field(s, 20); });
    Frames(3);
    const int few = platform_.lastDrawCalls();
    // The small field is cleared away before the large one loads, so the second count covers the
    // large field alone.
    SceneManager::Reset();
    Load([](Scene& s) { Field(s, 2000); });
    Frames(3);
    const int many = platform_.lastDrawCalls();
    // Three opaque kinds, shadows, one run of bubbles, particles.
    EXPECT_EQ(few, 6);
    // The first count is 3 opaque kinds + 1 for shadows + 1 for bubbles + 1 for particles = 6.
    // Going from 60 to 6000 opaque objects must not add to it, which holds only if objects of a
    // kind are drawn together.
    EXPECT_EQ(many, few);
}

TEST_F(Window, ClicksAndTypingThroughSdlReachTheNameFieldWhileItIsFocused) {
    Scene& scene = Load(app::BuildShowcase);
    Frames(2);
    GameObject* field = scene.Find("Name Field");
    ASSERT_NE(field, nullptr);
    auto* input = field->GetComponent<InputField>();
    ASSERT_NE(input, nullptr);
    // The field may already hold text, so the typed characters are later checked as an addition to
    // this value.
    const std::string before = input->text();
    EXPECT_FALSE(SDL_IsTextInputActive()); // no keyboard until a field wants one

    // The drawable is the window here (no high-DPI scale under Xvfb); SDL's y runs down.
    const UiRect r = static_cast<RectTransform&>(field->transform()).ScreenRect();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(r.x + r.width * 0.5f);
    // The rectangle's y runs up from the bottom, so it is flipped: with a screen height of 720, a
    // field at y 100 and 40 high has its centre at 120 and is clicked at 720 - 120 = 600.
    e.button.y = Input::State().screenHeight - static_cast<int>(r.y + r.height * 0.5f);
    Push(e);
    Frames(1);
    // The release reuses the press event, so it keeps the same position and button. It is sent
    // after a frame of its own, so that the press and the release are seen as two separate states.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    Push(e);
    Frames(1);
    ASSERT_TRUE(input->isFocused());

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The first character takes two bytes in UTF-8, so this also shows that text beyond ASCII
    // arrives whole.
    SDL_strlcpy(text.text.text, "\xC3\xAB!", sizeof(text.text.text)); // "ë!"
    Push(text);
    Frames(1);
    EXPECT_EQ(input->text(), before + "\xC3\xAB!");
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.scancode = SDL_SCANCODE_RETURN;
    Push(enter);
    Frames(2);
    EXPECT_FALSE(input->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(Window, AResizedWindowIsFilledByTheSceneAndTheUi) {
    Load(app::BuildShowcase);
    Frames(1);
    // The platform's context is current on this thread, so SDL can name the window behind it.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 800, 600);
    // A window system may apply a new size some time after the request, so frames run until the
    // width arrives, 30 at most; the assertions below then fail if it never did.
    for (int i = 0; i < 30 && Input::State().screenWidth != 800; ++i)
        Frames(1);
    ASSERT_EQ(Input::State().screenWidth, 800);
    ASSERT_EQ(Input::State().screenHeight, 600);

    testsupport::ScratchDirectory dir;
    // This only places the request: the picture is taken during the next frame, so a frame has to
    // run before screenshotDone is asked.
    platform_.RequestScreenshot(dir / "small.png");
    Frames(1);
    std::string error;
    ASSERT_TRUE(platform_.screenshotDone(&error)) << error;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb(
        stbi_load((dir / "small.png").c_str(), &w, &h, &channels, 3), stbi_image_free);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // The panel keeps to the top-right corner at the canvas's new scale; the floor fills the rest.
    auto at = [&](int x, int y) { return rgb.get() + (static_cast<std::size_t>(y) * 800 + x) * 3; };
    auto isPanel = [](const unsigned char* p) {
        const auto& c = app::ShowcasePalette::kPanel;
        return std::abs(p[0] - c[0]) <= 4 && std::abs(p[1] - c[1]) <= 4 && std::abs(p[2] - c[2]) <= 4;
    };
    int corner = 0, middle = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (!isPanel(at(x, y))) continue;
            // The corner box is 270 by 430 pixels and needs more than 20000 of panel colour. The
            // middle box is 380 by 400 and may hold fewer than 100, which leaves room for a few
            // stray matches.
            if (x >= 530 && y < 430) ++corner;
            if (x >= 150 && x < 530 && y >= 100 && y < 500) ++middle; // the arena floor
        }
    EXPECT_GT(corner, 20000);
    EXPECT_LT(middle, 100);
}

TEST_F(Window, EscapeIsTheBackKeyForOneFrame) {
    Load([](Scene& s) { Field(s, 1); });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Push(e);
    Frames(1);
    EXPECT_TRUE(Input::backPressed());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::backPressed());
    // No key-up event was pushed, so the key still counts as held, while the flags for a fresh
    // press have lasted a single frame.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(Window, EverySourceSoundsOnAChannelOfItsOwnUntilItGoes) {
    // The cast gives null both when there is no device and when it is of another type; the channel
    // count checked below needs the SDL one.
    auto* device = dynamic_cast<SdlAudioDevice*>(GetAudioDevice());
    ASSERT_NE(device, nullptr) << "the dummy sound device did not open";
    // The bank has to be loaded before the clips are looked up by name below.
    app::SoundBank::Load();
    Scene& scene = Load([](Scene& s) {
        for (const char* name : {"Shot Source", "Music Source"}) {
            GameObject& o = s.CreateGameObject(name);
            o.AddComponent<AudioSource>();
        }
    });
    auto* shot = scene.Find("Shot Source")->GetComponent<AudioSource>();
    auto* music = scene.Find("Music Source")->GetComponent<AudioSource>();
    shot->clip = AudioClipLibrary::Find(app::SoundBank::kShot);
    music->clip = AudioClipLibrary::Find(app::SoundBank::kMusic);
    music->loop = true;
    music->ignoreListenerVolume = true;
    ASSERT_NE(shot->clip, nullptr);
    ASSERT_NE(music->clip, nullptr);

    music->Play();
    shot->Play();
    shot->Play(); // a restart keeps its channel
    Frames(1);
    // Three calls to Play on two sources must occupy two channels.
    EXPECT_EQ(device->channelsInUse(), 2);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->clip->samples.empty()); // the deferred music was rendered for the device

    // Going to the background pauses what sounds; coming back resumes it.
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    Push(away);
    Frames(1);
    // With -1, Mix_Paused counts the paused channels. One is enough here because the looping music
    // cannot end by itself, whereas the shot may already be over.
    EXPECT_GE(Mix_Paused(-1), 1);
    SDL_Event back{};
    back.type = SDL_APP_DIDENTERFOREGROUND;
    Push(back);
    Frames(1);
    EXPECT_EQ(Mix_Paused(-1), 0);

    // Destroying the scene must return both channels, including that of the looping music, which
    // would otherwise hold its channel for good.
    SceneManager::Reset();
    EXPECT_EQ(device->channelsInUse(), 0);
}

/// The same shaders in an OpenGL ES 3.0 context, as a phone would give.
class GlesWindow : public Window {
protected:
    SdlPlatformOptions Options() const override {
        // Starting from the base options leaves the kind of context as the one difference from the
        // desktop tests.
        SdlPlatformOptions options = Window::Options();
        options.gles = true;
        return options;
    }
};

TEST_F(GlesWindow, DrawsTheShowcaseWithTheSameShaders) {
    // An OpenGL ES context says so in its version string. Without this check the test could pass
    // on a desktop context and prove nothing about ES.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))).find("OpenGL ES"),
              std::string::npos);
    Load(app::BuildShowcase);
    Frames(2);
    EXPECT_GE(platform_.lastDrawCalls(), 10);
    testsupport::ScratchDirectory dir;
    platform_.RequestScreenshot(dir / "gles.png");
    Frames(1);
    std::string error;
    ASSERT_TRUE(platform_.screenshotDone(&error)) << error;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb(
        stbi_load((dir / "gles.png").c_str(), &w, &h, &channels, 3), stbi_image_free);
    ASSERT_TRUE(rgb);
    // The lit floor and the UI panel both show, as on desktop GL.
    int floor = 0, panel = 0;
    // Only totals matter here, so the pixels are walked as one flat run, using the size found in
    // the file.
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = rgb.get() + static_cast<std::size_t>(i) * 3;
        auto near = [p](const unsigned char(&c)[3], int tol) {
            return std::abs(p[0] - c[0]) <= tol && std::abs(p[1] - c[1]) <= tol &&
                   std::abs(p[2] - c[2]) <= tol;
        };
        floor += near(app::ShowcasePalette::kFloor, 6) ? 1 : 0;
        panel += near(app::ShowcasePalette::kPanel, 4) ? 1 : 0;
    }
    EXPECT_GT(floor, 60000);
    EXPECT_GT(panel, 40000);
}

} // namespace
