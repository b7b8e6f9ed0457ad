#pragma once
// Runs a scene in a window: until it is closed, or for --seconds of fixed 1/60 s frames; with
// --screenshot saves the last frame as a PNG and exits.

#include "app/Options.h"

#include <string>

namespace app {

/// Opens the window and runs what `options` asks for. Returns false with `error` set when the
/// request is bad or the window cannot be opened (no display, no OpenGL).
bool RunWindowed(const Options& options, std::string& error);

} // namespace app
