#pragma once
// Mirrors diagnostic messages onto an on-screen text, folding immediate repeats into a
// counter. Silent unless its switch is on.

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace polytank {

class DebugCanvas : public engine::Component {
    POLY_COMPONENT(DebugCanvas)
public:
    engine::Text* text = nullptr; // where messages appear

    static inline DebugCanvas* INSTANCE = nullptr; // the live canvas
    static inline engine::Text* m_text = nullptr;  // the widget in use
    static inline std::string old_msg;             // the last message shown
    static inline int counter = 1;                 // repeats of the last message in a row
    static inline bool debug = false;              // master switch
    /// Lines kept on screen; older lines are dropped so the text cannot grow without end.
    static constexpr int kMaxLines = 40;

    /// Logs one message (nothing at all while `debug` is off).
    static void Log(std::string_view msg);
    void ClearText();
    /// `Source` with its last occurrence of `Find` replaced by `Replace`.
    static std::string ReplaceLastOccurrence(std::string_view Source, std::string_view Find,
                                             std::string_view Replace);

    ~DebugCanvas() override;

protected:
    void Awake() override;
};

} // namespace polytank
