// Text as the SDL backend lays it into a draw list, without a GPU: colour tags colour their
// glyphs and vanish, text without rich text shows its tags, an escaped name shows exactly as
// typed, and an outline draws dark copies under the glyphs.
#ifdef POLYTANK_HAS_WINDOW

#include "engine/backend/sdl/TextDrawer.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

using namespace engine;

namespace {

// Draw counts vertices by exact colour, so these must equal what the drawer writes, alpha
// included.
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kRed = IM_COL32(255, 0, 0, 255);

struct TextLayout : ::testing::Test {
    ImGuiContext* context = nullptr;
    FontSet fonts;
    TextDrawer drawer;

    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither reads nor writes saved settings, so a run leaves
        // nothing behind.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.f / 60.f;
        fonts.LoadFiles();
        fonts.Prepare(*io.Fonts, 720);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which a renderer would normally do and
        // which must be ready before NewFrame. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    struct Counts {
        int glyphs = 0, white = 0, red = 0, dark = 0;
    };
    // Lays out one text in a frame of its own, so the background list holds nothing else and the
    // counts belong to this call.
    Counts Draw(const std::string& text, bool rich, bool outline = false) {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        TextDrawer::Style style;
        style.size = 24.f;
        style.rich = rich;
        style.outline = outline;
        drawer.Draw(list, fonts, text, style, ImVec2(100, 100), ImVec2(700, 140));
        Counts c;
        for (const ImDrawVert& v : list.VtxBuffer) {
            c.white += v.col == kWhite ? 1 : 0;
            c.red += v.col == kRed ? 1 : 0;
            // The mask drops alpha, so a half-transparent outline still counts as dark and faded
            // white does not.
            c.dark += (v.col & 0x00FFFFFFu) != 0x00FFFFFFu && v.col != kRed ? 1 : 0;
        }
        // Each visible glyph is a quad of four vertices; a space adds none.
        c.glyphs = list.VtxBuffer.Size / 4;
        ImGui::EndFrame();
        return c;
    }
};

TEST_F(TextLayout, ColourTagsColourTheirGlyphsAndDisappear) {
    Counts c = Draw("<color=#FF0000>ab</color>cd", true);
    EXPECT_EQ(c.glyphs, 4);
    // Two glyphs of four vertices each.
    EXPECT_EQ(c.red, 8);
    EXPECT_EQ(c.white, 8);
}

TEST_F(TextLayout, WithoutRichTextTagsAreShownAsText) {
    const std::string text = "<color=#FF0000>ab</color>cd";
    Counts c = Draw(text, false);
    EXPECT_EQ(c.red, 0);
    // The text is plain ASCII without spaces, so its 27 bytes are 27 glyphs.
    EXPECT_EQ(c.glyphs, static_cast<int>(text.size()));
}

TEST_F(TextLayout, AnEscapedNameShowsExactlyAsTyped) {
    const std::string name = "<color=red>Bob</color>&";
    Counts c = Draw(EscapeRichText(name) + " <color=#FF0000>12</color>", true);
    EXPECT_EQ(c.red, 8); // only the score is red
    // The 23 characters of the name and the two digits; the space between them draws nothing.
    EXPECT_EQ(c.glyphs, static_cast<int>(name.size()) + 2);
}

TEST_F(TextLayout, AnOutlineDrawsDarkCopiesUnderTheGlyphs) {
    Counts plain = Draw("Crimson", false);
    Counts outlined = Draw("Crimson", false, true);
    // Eight dark copies and the glyph itself make nine quads, so seven letters give 63 quads and 7
    // * 8 * 4 = 224 dark vertices.
    EXPECT_EQ(outlined.glyphs, plain.glyphs * 9);
    EXPECT_EQ(outlined.dark, plain.glyphs * 8 * 4);
}

} // namespace

#endif // POLYTANK_HAS_WINDOW
