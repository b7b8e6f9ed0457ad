/*
 * Shows log messages on a shared text widget and forwards them to the engine log. The first canvas
 * to wake becomes the live one and lends its widget to the static logger; another waking while it
 * lives destroys its own object. A message equal to the previous one only raises a counter at the
 * end of the text, while a new one starts a line and trims the oldest.
 */
#include "game/devtools/DebugCanvas.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <charconv>

namespace polytank {

namespace {
// Appends "(n)" to `out` without building temporary strings.
void AppendCounter(std::string& out, int n) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    out.push_back('(');
    out.append(digits, end);
    out.push_back(')');
}

// Drops the oldest lines so the log shows at most `maxLines` of them.
void KeepLastLines(std::string& text, int maxLines) {
    int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (lines <= maxLines) return;
    std::size_t cut = 0;
    // Entries open with a line break, so the search runs one break further than the surplus: with
    // 41 lines it stops at the second, where the second line begins.
    for (int i = 0; i <= lines - maxLines; ++i)
        cut = text.find('\n', cut) + 1;
    // The cut keeps the line break that starts the first kept line, as every entry starts
    // with one.
    text.erase(0, cut - 1);
}

std::string findScratch, replaceScratch;
} // namespace

DebugCanvas::~DebugCanvas() {
    // A duplicate canvas being destroyed must not clear the pointers of the live one.
    if (INSTANCE == this) {
        INSTANCE = nullptr;
        m_text = nullptr;
    }
}

void DebugCanvas::Awake() {
    if (INSTANCE && INSTANCE != this) {
        scene().Destroy(gameObject());
        return;
    }
    INSTANCE = this;
    scene().DontDestroyOnLoad(gameObject());
    m_text = text;
}

void DebugCanvas::Log(std::string_view msg) {
    if (!debug) return;
    if (m_text) {
        std::string& shown = m_text->text;
        if (msg == old_msg) {
            ++counter;
            // The first repeat has no counter to replace, so one is appended; on the next, (2)
            // becomes (3), and so on. Searching from the end leaves an equal counter in an older
            // line alone.
            if (counter == 2) {
                shown += " (2)";
            } else {
                findScratch.clear();
                AppendCounter(findScratch, counter - 1);
                replaceScratch.clear();
                AppendCounter(replaceScratch, counter);
                shown = ReplaceLastOccurrence(shown, findScratch, replaceScratch);
            }
        } else {
            counter = 1;
            shown += "\n-> ";
            shown += msg;
            old_msg = msg;
            KeepLastLines(shown, kMaxLines);
        }
    }
    // Reached with or without a widget, repeats included.
    engine::Log::Info("DebugCanvas", msg);
}

void DebugCanvas::ClearText() {
    if (m_text) m_text->text.clear();
}

std::string DebugCanvas::ReplaceLastOccurrence(std::string_view Source, std::string_view Find,
                                               std::string_view Replace) {
    std::string result(Source);
    std::size_t at = Source.rfind(Find);
    if (at == std::string_view::npos) return result;
    result.replace(at, Find.size(), Replace);
    return result;
}

} // namespace polytank
