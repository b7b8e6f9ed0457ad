#pragma once
// Appends numbered lines to the text of the object tagged "DebugLog".

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace polytank {

class CustomDebugLog : public engine::Component {
    POLY_COMPONENT(CustomDebugLog)
public:
    static inline engine::Text* debugTxt = nullptr;
    static inline std::string appentText;
    static inline int countMessages = 0;
    /// Lines kept in the buffer; older lines are dropped.
    static constexpr int kMaxLines = 40;

    /// Appends " N) Advertiser  value" as a new line.
    static void AppendBuilder(std::string_view Advertiser, std::string_view value);

    ~CustomDebugLog() override;

protected:
    void Awake() override;
};

} // namespace polytank
