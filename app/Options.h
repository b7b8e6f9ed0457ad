#pragma once
// What the command line asked for.

#include <cstdint>
#include <iostream>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    float seconds = 0.f; // 0: run until the window closes (windowed)
    std::uint64_t seed = 1;
    bool autoplay = false;
    float autoplaySkill = 0.8f; // 0 a beginner (misses, never dodges) .. 1 sharp aim and quick dodges
    std::string autoplayClass;  // a class the autoplayer heads for ("" picks freely); implies autoplay
    std::string report;         // "" none, "-" standard output, else a file
    std::string screenshot;     // PNG path
    std::string scenario;       // "" the game
    std::string dataDir;        // "" the XDG data directory
    bool listScenarios = false;
    bool developer = false;                     // developer keys and overlays
    float pauseAt = -1.f;                       // seconds into the run to pause for one second, -1 never
    int windowWidth = 1280, windowHeight = 720; // windowed runs; a phone's shape for a look at it
    int shapes = 0; // stress/shapes: how many shapes (0: the scenario's own number)
};

/// The options of the run in progress, for scene builders that depend on them (the
/// autoplayer, the developer keys). Set by RunHeadless and RunWindowed before the scene loads.
const Options& CurrentOptions();
void SetCurrentOptions(const Options& options);

/// Parses argv. Returns 0 to go on, 1 after printing help to `out` (exit 0), 2 after printing
/// the error and usage to `err` for a malformed command line (exit 2). Numbers are read
/// strictly: a seed or a window size that does not fit is refused, never wrapped or clamped.
int ParseCommandLine(int argc, char** argv, Options& out, std::ostream& help = std::cout,
                     std::ostream& err = std::cerr);
/// Text from the command line as a message quotes it, cut so that a huge argument cannot
/// flood the terminal.
std::string Echo(const std::string& text);

} // namespace app
