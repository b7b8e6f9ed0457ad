// The showcase as `polytank --screenshot` saves it: the picture holds the colours of its
// floor, panel, widgets, shapes and bars, each where it belongs, not merely "not black".
#include "app/scenarios/Showcase.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

// The pixels are tightly packed RGB bytes, top row first, as stb_image delivers them. When loading
// fails rgb stays null, so a test must check it before it calls At or Count.
struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};

    // The coordinates are not range-checked. In a picture 1280 wide, At(10, 2) points to byte (2 *
    // 1280 + 10) * 3 = 7710, the red value, with green and blue right after it.
    const unsigned char* At(int x, int y) const {
        return rgb.get() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
    /// Pixels inside [x0, x1) x [y0, y1) (rows from the top) that `match` accepts.
    int Count(const std::function<bool(const unsigned char*)>& match, int x0 = 0, int y0 = 0, int x1 = -1,
              int y1 = -1) const {
        // A negative end means the picture's own edge, so the default arguments cover the whole
        // picture. Ends past the edge are not clamped, so a region has to fit inside the picture.
        if (x1 < 0) x1 = width;
        if (y1 < 0) y1 = height;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += match(At(x, y)) ? 1 : 0;
        return n;
    }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    // The last argument makes stb_image convert to three channels whatever the PNG holds, which
    // the fixed step of 3 in At relies on; channels receives the file's own count and is not used.
    p.rgb.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 3));
    return p;
}

std::function<bool(const unsigned char*)> Near(const unsigned char (&c)[3], int tolerance);
// Each channel is compared on its own, so white with tolerance 8 accepts 247 to 255 in red, green
// and blue alike. The colour is captured by value, so the matcher stays valid after the argument
// is gone.
std::function<bool(const unsigned char*)> Near(std::array<int, 3> c, int tolerance) {
    return [c, tolerance](const unsigned char* p) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(static_cast<int>(p[i]) - c[static_cast<std::size_t>(i)]) > tolerance) return false;
        return true;
    };
}

std::function<bool(const unsigned char*)> Near(const unsigned char (&c)[3], int tolerance) {
    return Near(std::array<int, 3>{c[0], c[1], c[2]}, tolerance);
}

// Runs the program to its end and returns its exit code, or -1 when the shell did not exit
// normally. args reaches the shell unquoted, so it must already be valid shell text.
int RunPolytank(const std::string& args, std::string* output = nullptr) {
    testsupport::ScratchDirectory log;
    // The order of the redirections matters: stdout goes to the file first, then stderr joins it,
    // so both end up in the one log.
    std::string cmd = std::string(POLYTANK_BINARY) + " " + args + " >" + (log / "out.txt") + " 2>&1";
    int status = std::system(cmd.c_str());
    if (output) *output = testsupport::ReadFile(log / "out.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program runs once for the whole suite and the tests only read the shared results, so they
// can run in any order.
class ShowcaseScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testsupport::ScratchDirectory;
        std::string output;
        status_ = RunPolytank("--scenario showcase --seconds 1.5 --screenshot " + (*dir_ / "showcase.png"),
                              &output);
        output_ = new std::string(output);
        // Loading is tried whatever the exit code was. After a failed run the picture is simply
        // empty, and the tests report that through their own assertions.
        picture_ = new Picture(Load(*dir_ / "showcase.png"));
    }
    static void TearDownTestSuite() {
        delete picture_;
        delete output_;
        delete dir_;
    }
    static testsupport::ScratchDirectory* dir_;
    static std::string* output_;
    static Picture* picture_;
    static int status_;
};
testsupport::ScratchDirectory* ShowcaseScreenshot::dir_ = nullptr;
std::string* ShowcaseScreenshot::output_ = nullptr;
Picture* ShowcaseScreenshot::picture_ = nullptr;
// Starts as a failure value, so a suite whose run never took place cannot look like a success.
int ShowcaseScreenshot::status_ = -1;

TEST_F(ShowcaseScreenshot, IsSavedAtTheWindowSize) {
    // The status comes first because its message prints the program's own output, which tells more
    // than a missing picture would.
    ASSERT_EQ(status_, 0) << *output_;
    ASSERT_TRUE(picture_->rgb) << "no readable PNG";
    EXPECT_EQ(picture_->width, 1280);
    EXPECT_EQ(picture_->height, 720);
}

TEST_F(ShowcaseScreenshot, ShowsEveryPartOfTheScene) {
    ASSERT_TRUE(picture_->rgb);
    using namespace app::ShowcasePalette;
    const Picture& p = *picture_;
    const int panelLeft = 930; // the widget panel fills the right-hand quarter
    // One row of the table: at least atLeast pixels inside the half-open region must match. The
    // minimums sit below the area searched: the gold text run needs 40 of the 50 * 28 = 1400
    // pixels in its box.
    struct Expect {
        const char* what;
        std::function<bool(const unsigned char*)> match;
        int x0, y0, x1, y1; // region, rows from the top
        int atLeast;        // pixels
    };
    const Expect expected[] = {
        {"arena floor", Near(kFloor, 6), 0, 0, panelLeft, 720, 60000},
        {"floor beyond the walls", Near(kOuterFloor, 6), 0, 0, panelLeft, 720, 10000},
        {"UI panel", Near(kPanel, 4), panelLeft, 0, 1280, 720, 40000},
        {"PLAY button", Near(kButton, 6), panelLeft, 100, 1280, 180, 8000},
        {"slider fill", Near(kSlider, 8), panelLeft, 220, 1280, 270, 2000},
        // "<color=#FFD24A>Gold</color>, ..." leads the second line: the tag colours its word.
        {"gold rich-text run", Near(kGold, 24), 950, 78, 1000, 106, 40},
        {"gold list row", Near(kGold, 24), panelLeft, 380, 1280, 420, 40},
        {"health bar", Near(kHealth, 10), 0, 0, panelLeft, 720, 150},
        // Lit shapes vary in shade; the cube reads yellow wherever the light falls.
        {"yellow cube",
         [](const unsigned char* c) { return c[0] > 140 && c[1] > 120 && c[2] < 120 && c[0] - c[2] > 90; },
         250, 200, 420, 320, 300},
        {"amber wall stripes",
         [](const unsigned char* c) { return c[0] > 200 && c[1] > 140 && c[1] < 210 && c[2] < 110; }, 0, 60,
         panelLeft, 720, 2000},
        {"white text", Near(std::array<int, 3>{255, 255, 255}, 8), 0, 0, 1280, 720, 1500},
        {"dark text outline", Near(std::array<int, 3>{20, 22, 28}, 20), 0, 600, 500, 720, 300},
    };
    for (const Expect& e : expected) {
        int n = p.Count(e.match, e.x0, e.y0, e.x1, e.y1);
        EXPECT_GE(n, e.atLeast) << e.what;
    }
    // The panel sits on the right: none of its colour shows over the middle of the arena.
    EXPECT_LT(p.Count(Near(kPanel, 4), 450, 150, panelLeft - 20, 600), 50);
}

TEST(ScreenshotCommandLine, AnUnwritablePathFailsWithAMessage) {
    std::string output;
    int status =
        RunPolytank("--scenario showcase --seconds 0.2 --screenshot /nonexistent-dir/x.png", &output);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("screenshot"), std::string::npos) << output;
}

TEST(ScreenshotCommandLine, NeedsSecondsAndAKnownScenario) {
    testsupport::ScratchDirectory dir;
    // Neither a scenario nor a duration is given here, and the run has to be refused with a
    // non-zero exit code.
    EXPECT_NE(RunPolytank("--screenshot " + (dir / "a.png")), 0);
    std::string output;
    EXPECT_NE(RunPolytank("--scenario no/such --seconds 0.2 --screenshot " + (dir / "b.png"), &output), 0);
    // The message must repeat the unknown name, so that a mistyped scenario can be spotted from
    // the output.
    EXPECT_NE(output.find("no/such"), std::string::npos) << output;
}

} // namespace
