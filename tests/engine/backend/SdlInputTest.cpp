// SDL events as the engine sees them, without a window: finger ids and short taps, keys and
// the back key, focus loss, positions in drawable pixels from the bottom-left, stick dead
// zones, and which links may be handed to the system.
#ifdef POLYTANK_HAS_WINDOW

#include "engine/backend/sdl/SdlInput.h"
#include "engine/assets/Assets.h"
#include "engine/backend/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace engine;

namespace {

// One SdlInput lives through the whole test, because finger ids and unfinished taps carry over
// from frame to frame. What it reports lands in the input state and the app events.
struct SdlEvents : ::testing::Test {
    SdlInput sdl;
    InputState in;
    AppEvents app;

    void SetUp() override { sdl.SetSizes(640, 360, 1280, 720); } // a 2x high-DPI screen
    // Starts a frame as the tests need it: one-frame presses are cleared, input held over from the
    // last frame is delivered, and the app events start empty. The tap test gets its Ended phase
    // from this call alone, with no new SDL event.
    void NextFrame() {
        in.BeginFrame();
        sdl.BeginFrame(in);
        app = AppEvents{};
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, so these
    // need only the drawable size and not the 2x scale.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        sdl.Handle(e, in, app);
    }
    void Key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        sdl.Handle(e, in, app);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        sdl.Handle(e, in, app);
    }
};

TEST_F(SdlEvents, FingersGetTheLowestFreeIdAndKeepIt) {
    Finger(SDL_FINGERDOWN, 901, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 902, 0.75f, 0.5f);
    ASSERT_EQ(in.touches.size(), 2u);
    EXPECT_EQ(in.touches[0].fingerId, 0);
    EXPECT_EQ(in.touches[1].fingerId, 1);
    EXPECT_EQ(in.touches[0].position, Vector2(320.f, 360.f)); // drawable pixels, y up
    NextFrame();
    Finger(SDL_FINGERUP, 901, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 902, 0.8f, 0.25f);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches[1].phase, TouchPhase::Moved);
    // 0.8 * 1280 = 1024 across, and (1 - 0.25) * 720 = 540 up from the bottom.
    EXPECT_EQ(in.touches[1].position, Vector2(1024.f, 540.f));
    NextFrame();
    // The ended touch has left the list by now, so finger 902 has moved to index 0 while keeping
    // id 1. The new finger sits at index 1 with id 0: a touch's index is not its id.
    Finger(SDL_FINGERDOWN, 903, 0.1f, 0.1f); // takes the freed id 0, not 2
    ASSERT_EQ(in.touches.size(), 2u);
    EXPECT_EQ(in.touches[1].fingerId, 0);
}

// If the release overwrote the press within the frame, game code that looks once a frame would
// never see the touch begin. The end is held back one frame, and the touch is gone the frame
// after.
TEST_F(SdlEvents, ATapInsideOneFrameBeginsThenEndsNextFrame) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    NextFrame();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    NextFrame();
    EXPECT_TRUE(in.touches.empty());
}

TEST_F(SdlEvents, KeysBackAndTypedText) {
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_TRUE(in.held[static_cast<int>(KeyCode::W)]);
    EXPECT_TRUE(in.down[static_cast<int>(KeyCode::W)]);
    EXPECT_TRUE(in.backPressed);
    NextFrame();
    Key(SDL_SCANCODE_W, true, /*repeat=*/true); // held keys repeat without a new press
    EXPECT_FALSE(in.down[static_cast<int>(KeyCode::W)]);
    EXPECT_FALSE(in.backPressed);
    Key(SDL_SCANCODE_AC_BACK, true); // Android's back key
    EXPECT_TRUE(in.backPressed);

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The two bytes after the Z are one UTF-8 letter. Sending the event twice in a frame shows
    // that text is appended, not replaced.
    SDL_strlcpy(t.text.text, "Z\xC3\xB6", sizeof(t.text.text));
    sdl.Handle(t, in, app);
    sdl.Handle(t, in, app);
    EXPECT_EQ(in.textInput, "Z\xC3\xB6Z\xC3\xB6");
}

TEST_F(SdlEvents, LosingFocusReleasesEverythingHeld) {
    Key(SDL_SCANCODE_A, true);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 10;
    m.button.y = 20;
    sdl.Handle(m, in, app);
    // Mouse positions come in window units, so they are doubled and then flipped: 10 * 2 = 20, and
    // 720 - 20 * 2 = 680.
    EXPECT_EQ(in.mousePosition, Vector2(20.f, 680.f));
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // Moves the presses into an earlier frame, so the releases checked below come from losing
    // focus and not from the frame of the press.
    NextFrame();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(app.focusChanged);
    EXPECT_FALSE(app.focused);
    EXPECT_FALSE(in.held[static_cast<int>(KeyCode::A)]);
    // The release is reported as well as the held state cleared, so code that waits for a key or
    // button to come up still sees it.
    EXPECT_TRUE(in.up[static_cast<int>(KeyCode::A)]);
    EXPECT_FALSE(in.mouseHeld[0]);
    EXPECT_TRUE(in.mouseUp[0]);
    ASSERT_EQ(in.touches.size(), 1u);
    // Canceled and not Ended, so an interrupted touch can be told from a finger that was lifted.
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Canceled);
    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(app.quit);
}

// No focus event is sent here: minimising has to release the key by itself.
TEST_F(SdlEvents, MinimisingIsReportedAndReleasesEverythingHeld) {
    Key(SDL_SCANCODE_A, true);
    NextFrame();
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(app.minimizedChanged);
    EXPECT_TRUE(app.minimized);
    EXPECT_FALSE(in.held[static_cast<int>(KeyCode::A)]);
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(app.minimized);
}

TEST(SdlSticks, DeadZoneRescalesToFullTravel) {
    struct Case {
        Vector2 raw;
        float magnitude;
    };
    // The first stick is about 0.14 from the centre and counts as still. The last fits a dead zone
    // near 0.18 with the rest stretched linearly to full travel: (0.59 - 0.18) / (1 - 0.18) = 0.5.
    const Case cases[] = {{{0.1f, 0.1f}, 0.f}, {{1.f, 0.f}, 1.f}, {{0.f, -1.f}, 1.f}, {{0.59f, 0.f}, 0.5f}};
    for (const Case& c : cases) {
        Vector2 out = SdlInput::ApplyDeadZone(c.raw);
        EXPECT_NEAR(std::sqrt(out.x * out.x + out.y * out.y), c.magnitude, 0.01f)
            << c.raw.x << "," << c.raw.y;
    }
}

// Both ends of the letters and digits are checked because SDL numbers its digit keys 1 to 9 and
// then 0, so one offset counted from 0 would not map them. A key the engine has no use for gives
// None.
TEST(SdlKeys, PhysicalKeysMapToEngineKeys) {
    EXPECT_EQ(SdlInput::KeyFor(SDL_SCANCODE_A), KeyCode::A);
    EXPECT_EQ(SdlInput::KeyFor(SDL_SCANCODE_Z), KeyCode::Z);
    EXPECT_EQ(SdlInput::KeyFor(SDL_SCANCODE_0), KeyCode::Alpha0);
    EXPECT_EQ(SdlInput::KeyFor(SDL_SCANCODE_9), KeyCode::Alpha9);
    EXPECT_EQ(SdlInput::KeyFor(SDL_SCANCODE_F11), KeyCode::F11);
    EXPECT_EQ(SdlInput::KeyFor(SDL_SCANCODE_KP_ENTER), KeyCode::Return);
    EXPECT_EQ(SdlInput::KeyFor(SDL_SCANCODE_CAPSLOCK), KeyCode::None);
}

TEST(OpenableUrl, OnlyWebAndStoreLinksAndTheShippedDocuments) {
    struct Case {
        const char* url;
        bool ok;
    };
    // Schemes match in either case, but a scheme alone is not a link, and a space or line break
    // anywhere refuses the whole string.
    const Case cases[] = {
        {"https://example.com/terms", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.example.polytank", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"amzn://apps/android?p=com.example", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"example.com", false},
        {"; rm -rf ~", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableURL(c.url), c.ok) << c.url;
    // The game's own documents, and nothing beside or above them.
    const std::optional<std::string> terms = Assets::DocumentURL("legal/terms-of-use.html");
    ASSERT_TRUE(terms.has_value());
    EXPECT_TRUE(IsOpenableURL(*terms)) << *terms;
    // The folder with its closing slash, so each name added below starts beside the real document:
    // a plain step up, the same step with its slashes written as %2F, and a file that does not
    // exist.
    const std::string legal = terms->substr(0, terms->rfind('/') + 1);
    for (const std::string& other : {legal + "../classes.json", legal + "..%2F..%2Fclasses.json",
                                     legal + "missing.html", std::string("file:///etc/hostname")})
        EXPECT_FALSE(IsOpenableURL(other)) << other;
}

} // namespace

#endif // POLYTANK_HAS_WINDOW
