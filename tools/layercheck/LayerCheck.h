#pragma once
// Checks every source file of the repository against the layer table and reports each include
// that goes the wrong way, with its file and line.

#include "tools/layercheck/LayerRules.h"

#include <filesystem>
#include <string>
#include <vector>

namespace layercheck {

struct Violation {
    std::string file; // relative to the repository root
    int line = 0;
    std::string message;
};

struct CheckResult {
    std::vector<Violation> violations;
    int filesChecked = 0;
    int includesChecked = 0;
};

/// Scans the C and C++ sources under every layer folder of root. A layer folder missing from
/// the tree is reported too, so the table cannot drift from the code unnoticed.
CheckResult CheckTree(const std::filesystem::path& root, const LayerRules& rules);

/// "file:line: error: message", the form compilers and editors understand.
std::string Describe(const std::filesystem::path& root, const Violation& v);

} // namespace layercheck
