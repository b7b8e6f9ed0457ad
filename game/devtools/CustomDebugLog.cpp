/*
 * Keeps a numbered log in static state and copies the whole buffer into a text widget on each
 * append. Awake finds the widget and restarts the buffer and numbering; while no widget is set,
 * appends are dropped and not counted.
 */
#include "game/devtools/CustomDebugLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace polytank {

CustomDebugLog::~CustomDebugLog() {
    debugTxt = nullptr;
}

void CustomDebugLog::Awake() {
    scene().DontDestroyOnLoad(gameObject());
    engine::GameObject* tagged = scene().FindWithTag("DebugLog");
    debugTxt = tagged ? tagged->GetComponent<engine::Text>() : nullptr;
    appentText.clear();
    countMessages = 0;
}

void CustomDebugLog::AppendBuilder(std::string_view Advertiser, std::string_view value) {
    if (!debugTxt) return;
    ++countMessages;
    appentText += ' ';
    appentText += std::to_string(countMessages);
    appentText += ") ";
    appentText += Advertiser;
    appentText += "  ";
    appentText += value;
    appentText += '\n';
    // Keep the buffer to its last lines: an append-only log must not grow for ever.
    int lines = static_cast<int>(std::count(appentText.begin(), appentText.end(), '\n'));
    if (lines > kMaxLines) {
        // With 41 lines one pass finds the first line break and cuts just past it. The numbering
        // is left alone, so kept lines retain their numbers.
        std::size_t cut = 0;
        for (int i = 0; i < lines - kMaxLines; ++i)
            cut = appentText.find('\n', cut) + 1;
        appentText.erase(0, cut);
    }
    debugTxt->text = appentText;
}

} // namespace polytank
