/*
 * Reports a fixed screen size as input, draws nothing and logs links instead of opening them; the
 * hook runs last, so it can overwrite the size.
 */
#include "engine/backend/null/NullPlatform.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <string>

namespace engine {

void NullPlatform::PollEvents(InputState& input, AppEvents& /*events*/) {
    input.screenWidth = width_;
    input.screenHeight = height_;
    if (inputHook) inputHook(input);
}

void NullPlatform::Render(Scene& /*scene*/) {}

void NullPlatform::OpenURL(std::string_view url) {
    Log::Info("app", "link (headless, not opened): " + std::string(url));
}

} // namespace engine
