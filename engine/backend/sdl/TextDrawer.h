#pragma once
// Lays text out inside a rectangle and adds it to an ImGui draw list: line breaks, word wrap,
// the nine alignments, colour runs, and a dark outline for text over the arena. Its buffers
// are reused, so a steady frame allocates nothing. Internal to the SDL backend.

#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <imgui.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontSet;

class TextDrawer {
public:
    struct Style {
        float size = 24.f; // pixels
        Color color = Color::white();
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool bold = false;
        bool outline = false;
        bool wrap = false;
        bool rich = false; // colour tags
    };

    /// Adds `text` laid out in the rectangle `min`..`max` (ImGui pixels, y down).
    void Draw(ImDrawList& list, const FontSet& fonts, std::string_view text, const Style& style, ImVec2 min,
              ImVec2 max);

private:
    struct Span {
        std::uint32_t begin, end; // bytes of plain_
        ImU32 color;
    };
    struct Line {
        std::uint32_t begin, end;
        float width;
    };
    void BuildSpans(std::string_view text, const Style& style);
    void BreakLines(const ImFont& font, float size, float wrapWidth);
    void DrawLines(ImDrawList& list, const ImFont* font, float size, ImVec2 origin, float boxWidth,
                   TextAnchor alignment, ImVec2 offset, const ImU32* overrideColor);

    // Escaped characters make a run each, so a typed name full of "<" needs many.
    std::array<RichTextRun, 256> runs_{};
    std::size_t runCount_ = 0;
    std::string plain_; // the text as shown (tags removed)
    std::vector<Span> spans_;
    std::vector<Line> lines_;
};

} // namespace engine
