#pragma once
// Writing a run's JSON report where the command line asked, and knowing that it got there.

#include <nlohmann/json.hpp>

#include <string>

namespace app {

/// Writes `report` to standard output for "-", else to the file `target` (replaced). False,
/// with `error` saying why, when any part of it did not reach its destination (a full or
/// read-only device, a missing folder). Text that is not valid UTF-8 is written replaced, never
/// thrown over.
bool WriteReport(const nlohmann::json& report, const std::string& target, std::string& error);

} // namespace app
