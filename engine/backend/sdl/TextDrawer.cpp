/*
 * Turns a string into positioned ImGui text in three stages that share the object's buffers.
 * BuildSpans fills the shown text and its colour spans, BreakLines cuts that text into measured
 * lines, and DrawLines emits the overlap of each line with each span. Spans and lines are byte
 * ranges into the same string, so they hold only until the next Draw rebuilds them. Draw runs the
 * stages in that order and may repeat the last one for an outline.
 */
#include "engine/backend/sdl/TextDrawer.h"

#include "engine/backend/sdl/FontSet.h"

#include <cfloat>
#include <cmath>

namespace engine {

namespace {

ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

/// Bytes of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes).
std::uint32_t Utf8Length(unsigned char lead) {
    // Covers ASCII as well as continuation bytes. By the lead byte, 0x41 gives 1, 0xC3 gives 2,
    // 0xE2 gives 3 and 0xF0 gives 4.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

float Width(const ImFont& font, float size, const char* b, const char* e) {
    return font.CalcTextSizeA(size, FLT_MAX, 0.f, b, e).x;
}

} // namespace

// Leaves spans that are in order, without gaps, and together cover plain_. A white "Hi " followed
// by a red "Bob" gives "Hi Bob" with spans [0,3) and [3,6).
void TextDrawer::BuildSpans(std::string_view text, const Style& style) {
    spans_.clear();
    if (!style.rich) {
        plain_.assign(text.data(), text.size());
        spans_.push_back({0, static_cast<std::uint32_t>(plain_.size()), ToU32(style.color)});
        return;
    }
    // Tags leave the text; each run keeps its colour over its stretch of what is shown.
    runCount_ = ParseRichText(text, style.color, std::span<RichTextRun>(runs_));
    plain_.clear();
    for (std::size_t i = 0; i < runCount_; ++i) {
        const RichTextRun& run = runs_[i];
        if (run.text.empty()) continue;
        const auto begin = static_cast<std::uint32_t>(plain_.size());
        plain_.append(run.text.data(), run.text.size());
        const ImU32 color = ToU32(run.color);
        // Neighbouring runs of one colour become one span, which saves a measurement and an
        // AddText call for each run merged.
        if (!spans_.empty() && spans_.back().color == color && spans_.back().end == begin)
            spans_.back().end = static_cast<std::uint32_t>(plain_.size());
        else
            spans_.push_back({begin, static_cast<std::uint32_t>(plain_.size()), color});
    }
}

// A wrapWidth of 0 turns wrapping off, leaving only the breaks at newlines.
void TextDrawer::BreakLines(const ImFont& font, float size, float wrapWidth) {
    lines_.clear();
    const char* base = plain_.data();
    const auto n = static_cast<std::uint32_t>(plain_.size());
    const float scale = size / font.FontSize;
    std::uint32_t start = 0;
    // The test is <= so that a trailing newline counts: "a\n" gives the lines [0,1) and [2,2).
    while (start <= n) {
        std::uint32_t end = start;
        while (end < n && plain_[end] != '\n')
            ++end;
        // One paragraph [start, end): wrap it into lines.
        std::uint32_t s = start;
        // The body runs at least once, so a blank paragraph still yields an empty line and keeps
        // its height.
        do {
            std::uint32_t e = end;
            if (wrapWidth > 0.f && s < end) {
                const char* p = font.CalcWordWrapPositionA(scale, base + s, base + end, wrapWidth);
                e = static_cast<std::uint32_t>(p - base);
                // Forces progress when not even one character fits, by a whole UTF-8 sequence so
                // that no character is split.
                if (e <= s) e = std::min(end, s + Utf8Length(static_cast<unsigned char>(plain_[s])));
            }
            // Trailing spaces and carriage returns are left out of the width, or they would push
            // centred and right-aligned lines to the left.
            std::uint32_t trimmed = e;
            while (trimmed > s && (plain_[trimmed - 1] == ' ' || plain_[trimmed - 1] == '\r'))
                --trimmed;
            lines_.push_back({s, trimmed, Width(font, size, base + s, base + trimmed)});
            s = e;
            while (s < end && plain_[s] == ' ')
                ++s; // a wrapped line does not start with a space
        } while (s < end);
        start = end + 1;
    }
}

// Emits the laid-out lines once, moved by `offset`. An override colour replaces the span colours
// but not the splitting, so outline copies line up with the text.
void TextDrawer::DrawLines(ImDrawList& list, const ImFont* font, float size, ImVec2 origin, float boxWidth,
                           TextAnchor a, ImVec2 offset, const ImU32* overrideColor) {
    const char* base = plain_.data();
    float y = origin.y;
    for (const Line& line : lines_) {
        float x = origin.x;
        if (a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter || a == TextAnchor::LowerCenter)
            x += (boxWidth - line.width) * 0.5f;
        else if (a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight)
            x += boxWidth - line.width;
        // Whole pixels keep glyph edges sharp.
        ImVec2 pos(std::round(x) + offset.x, std::round(y) + offset.y);
        for (const Span& s : spans_) {
            // The part of the span on this line: span [0,5) on line [3,9) draws bytes 3 and 4.
            std::uint32_t b = std::max(s.begin, line.begin), e = std::min(s.end, line.end);
            if (b >= e) continue;
            list.AddText(font, size, pos, overrideColor ? *overrideColor : s.color, base + b, base + e);
            pos.x += Width(*font, size, base + b, base + e);
        }
        y += size;
    }
}

// Text larger than the rectangle is not clipped here; it spills over according to the alignment.
void TextDrawer::Draw(ImDrawList& list, const FontSet& fonts, std::string_view text, const Style& style,
                      ImVec2 min, ImVec2 max) {
    if (text.empty() || style.size <= 0.5f || style.color.a <= 0.f) return;
    const ImFont* font = fonts.Pick(style.size, style.bold);
    BuildSpans(text, style);
    const float boxWidth = max.x - min.x;
    // At least 1, because a rectangle without width would otherwise pass 0 and switch wrapping
    // off.
    BreakLines(*font, style.size, style.wrap ? std::max(1.f, boxWidth) : 0.f);

    const float total = style.size * static_cast<float>(lines_.size());
    float top = min.y;
    switch (style.alignment) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        // Three lines of size 20 in a box from 0 to 100 are 60 high and start at 20; aligned low
        // they start at 40, aligned high at 0.
        top = (min.y + max.y - total) * 0.5f;
        break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        top = max.y - total;
        break;
    default:
        break;
    }
    const ImVec2 origin(min.x, top);
    if (style.outline) {
        const ImU32 dark = ToU32({0.05f, 0.06f, 0.09f, 0.78f * style.color.a});
        // Size 24 gives a radius of 2 and diagonals of 1; size 48 gives 3 and 2. Whole numbers
        // keep the copies on the pixel grid.
        const float r = std::max(1.f, std::round(style.size / 16.f));
        const float d = std::round(r * 0.71f);
        const ImVec2 offsets[] = {{-r, 0}, {r, 0}, {0, -r}, {0, r}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
        // Eight dark copies go in first so the real text lands on top, making nine passes over one
        // layout.
        for (const ImVec2& o : offsets)
            DrawLines(list, font, style.size, origin, boxWidth, style.alignment, o, &dark);
    }
    DrawLines(list, font, style.size, origin, boxWidth, style.alignment, ImVec2(0, 0), nullptr);
}

} // namespace engine
