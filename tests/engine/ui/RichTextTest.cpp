// Colour markup: what is parsed, what is shown literally, and how a player's name stays as typed.
#include "engine/ui/RichText.h"

#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// A run as "text|RRGGBBAA" (colour in hex, from 8-bit channels) for readable comparisons.
std::string Describe(const RichTextRun& r) {
    // Runs carry float colours; rounding them to bytes lets a test compare exact hex text instead
    // of nearly equal floats. Opaque red comes out as FF0000FF.
    const Color32 c = Color32::From(r.color);
    // Eight hex digits and the terminating zero. Each channel is a byte, so "%02X" yields exactly
    // two digits and the text always fits.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return std::string(r.text) + "|" + hex;
}

// Copies every run into a string of its own through Describe, so the result depends on neither the
// local runs nor the text passed in. Text outside any tag is expected in `base`.
std::vector<std::string> Parse(std::string_view text, Color base = Color::white()) {
    RichTextRuns runs;
    ParseRichText(text, base, runs);
    std::vector<std::string> out;
    for (const RichTextRun& r : runs)
        out.push_back(Describe(r));
    return out;
}

// Mixes a tag the parser knows, one it does not and a bare ampersand, so unescaped use would lose
// characters and recolour "Bob".
const std::string kPlayerName = "<color=red>Bob</color> & <b>co</b>";

// One row of the table: `what` labels it, `text` is the markup, and `runs` lists the expected
// pieces in order, in Describe's format.
struct ParseCase {
    const char* what;
    std::string text;
    std::vector<std::string> runs;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ParseCase. It makes a failure show the label.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.what;
}

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoColouredRuns) {
    EXPECT_EQ(Parse(GetParam().text), GetParam().runs);
}

// A decoded escape forms a run of its own, even when its neighbours share its colour: "&lt;b"
// gives "<" and then "b". An unknown escape such as "&nbsp;" stays in the plain text. The last row
// also shows that EscapeRichText leaves ">" alone, since "color=red>Bob" arrives as one run. Tests
// are named by index because the labels contain spaces and commas, which GoogleTest does not
// accept in names.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "Level: 12", {"Level: 12|FFFFFFFF"}}, ParseCase{"empty", "", {}},
        ParseCase{"named colour",
                  "Speed 3.0  <color=red>Maxed</color>",
                  {"Speed 3.0  |FFFFFFFF", "Maxed|FF0000FF"}},
        ParseCase{"names ignore case, grey and gray",
                  "<color=GREY>a</color><color=gray>b</color>",
                  {"a|808080FF", "b|808080FF"}},
        ParseCase{"hex", "<color=#FF8800>x</color>y", {"x|FF8800FF", "y|FFFFFFFF"}},
        ParseCase{"hex with alpha", "<color=#00FF0080>x</color>", {"x|00FF0080"}},
        ParseCase{"quoted value", "<color=\"yellow\">x</color>", {"x|FFFF00FF"}},
        ParseCase{"nesting",
                  "a<color=blue>b<color=orange>c</color>d</color>e",
                  {"a|FFFFFFFF", "b|0000FFFF", "c|FFA500FF", "d|0000FFFF", "e|FFFFFFFF"}},
        ParseCase{"unknown colour is literal", "<color=plaid>x</color>", {"<color=plaid>x</color>|FFFFFFFF"}},
        ParseCase{"short hex is literal", "<color=#FFF>x</color>", {"<color=#FFF>x</color>|FFFFFFFF"}},
        ParseCase{
            "bad hex digit is literal", "<color=#GG0000>x</color>", {"<color=#GG0000>x</color>|FFFFFFFF"}},
        ParseCase{"unterminated tag is literal", "<color=red x", {"<color=red x|FFFFFFFF"}},
        ParseCase{"unclosed tag is literal", "<color=red>x", {"<color=red>x|FFFFFFFF"}},
        ParseCase{"stray close is literal", "x</color>y", {"x</color>y|FFFFFFFF"}},
        ParseCase{"other tags are literal", "<b>bold</b>", {"<b>bold</b>|FFFFFFFF"}},
        ParseCase{"a lone angle bracket", "1 < 2 > 0", {"1 < 2 > 0|FFFFFFFF"}},
        ParseCase{"escapes",
                  "&lt;b&gt; &amp; &nbsp;",
                  {"<|FFFFFFFF", "b|FFFFFFFF", ">|FFFFFFFF", " |FFFFFFFF", "&|FFFFFFFF", " &nbsp;|FFFFFFFF"}},
        ParseCase{"an escaped player name inside a highlight",
                  "<color=yellow>" + EscapeRichText(kPlayerName) + "</color> 1.2k",
                  {"<|FFFF00FF", "color=red>Bob|FFFF00FF", "<|FFFF00FF", "/color> |FFFF00FF", "&|FFFF00FF",
                   " |FFFF00FF", "<|FFFF00FF", "b>co|FFFF00FF", "<|FFFF00FF", "/b>|FFFF00FF",
                   " 1.2k|FFFFFFFF"}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "case" + std::to_string(info.index); });

TEST(RichText, APlayersNameIsShownExactlyAsTyped) {
    // The scoreboard highlights the player's row; the name inside must not be parsed.
    const std::string row = "<color=yellow>" + EscapeRichText(kPlayerName) + "</color> 1.2k";
    RichTextRuns runs;
    ParseRichText(row, Color::white(), runs);
    // The escaped name arrives as ten runs, so they are joined by colour before comparing. If the
    // name's own "</color>" closed the highlight, its tail would land in `rest`.
    std::string yellow, rest;
    for (const RichTextRun& r : runs)
        (r.color == Color(1, 1, 0, 1) ? yellow : rest) += r.text;
    EXPECT_EQ(yellow, kPlayerName);
    EXPECT_EQ(rest, " 1.2k");
    // Stripping drops the real highlight tags but decodes the escapes, so the typed tags reappear
    // as text.
    EXPECT_EQ(StripRichText(row), kPlayerName + " 1.2k");
    EXPECT_EQ(StripRichText(EscapeRichText("&lt;")), "&lt;"); // an escape typed by the player stays too
}

TEST(RichText, TextWithoutRichTextIsNeverParsed) {
    uitest::UiTestScene ui;
    GameObject& label = ui.Object("name", {300, 40});
    auto& text = label.AddComponent<Text>();
    text.text = kPlayerName; // a typed name goes in as it stands, rich text off
    UiDrawList list;
    BuildUiDrawList(ui.scene, list);
    // Stops the test here if the count is wrong, because the next lines index the first command.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_FALSE(list.commands[0].richText);
    EXPECT_EQ(list.commands[0].text, kPlayerName);
}

TEST(RichText, TagColoursKeepTheBaseAlpha) {
    // The tag's alpha is multiplied by the base alpha: 0x80 is 128, and half of that is 64, or
    // 0x40. The untagged "y" has the base alone, 0.5 * 255 = 127.5, rounded up to 0x80.
    EXPECT_EQ(Parse("<color=#FF000080>x</color>y", {1, 1, 1, 0.5f}),
              (std::vector<std::string>{"x|FF000040", "y|FFFFFF80"}));
}

TEST(RichText, AFullBufferKeepsTheRestOfTheText) {
    RichTextRun buffer[3];
    // Needs five runs in full (a, b, c, d, e), two more than the buffer holds. The last slot
    // therefore takes the whole remainder, with its markup unparsed.
    const std::string text = "a<color=red>b</color>c<color=blue>d</color>e";
    const std::size_t n = ParseRichText(text, Color::white(), buffer);
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(buffer[0].text, "a");
    EXPECT_EQ(buffer[1].text, "b");
    EXPECT_EQ(buffer[2].text, "c<color=blue>d</color>e"); // nothing is lost
    EXPECT_EQ(ParseRichText(text, Color::white(), std::span<RichTextRun>()), 0u);
}

TEST(RichText, DeepNestingAndManyTagsStaySafe) {
    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += "<color=red>";
    deep += "x";
    for (int i = 0; i < 40; ++i)
        deep += "</color>";
    // Checks only that the letter survives, leaving open whether tags beyond some depth are
    // applied or shown as text.
    std::string visible = StripRichText(deep);
    EXPECT_NE(visible.find('x'), std::string::npos);
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "&lt;";
    EXPECT_EQ(StripRichText(many).substr(0, 3), "<<<");
    // A lower bound, since an escape left undecoded would add four characters instead of one.
    // Losing any of the 300 would be the failure.
    EXPECT_GE(StripRichText(many).size(), 300u);
}

} // namespace
