#pragma once
// Runs a scene without a window at a fixed 60 frames per second of simulated time and builds
// the JSON report.

#include "app/Options.h"

#include <nlohmann/json.hpp>

#include <string>

namespace app {

/// Runs the run described by `options` (its scenario, or the game). On a bad request returns
/// false with `error` set.
bool RunHeadless(const Options& options, nlohmann::json& report, std::string& error);

/// Removes the fields that measure the machine rather than the match (timings), so two runs
/// with the same seed compare equal.
nlohmann::json WithoutTimings(nlohmann::json report);

} // namespace app
