#pragma once
// Finds the #include directives of one C or C++ source text, the way the preprocessor would see
// them: directives inside comments or string literals are not includes.

#include <string>
#include <string_view>
#include <vector>

namespace layercheck {

struct Include {
    int line = 0;          // 1-based line of the directive
    std::string spelling;  // what stands between the quotes or angle brackets
    bool angled = false;   // <...> rather than "..."
    bool computed = false; // the header is named by a macro, so it cannot be checked
};

/// Every #include in the text, in order. Conditional blocks are all taken as live, so an
/// include inside #if 0 is still reported.
std::vector<Include> ScanIncludes(std::string_view text);

} // namespace layercheck
