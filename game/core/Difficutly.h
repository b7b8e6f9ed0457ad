#pragma once
// The three difficulty names. Difficulties are stored and compared as these exact strings.

#include <string_view>

namespace polytank {

struct Difficutly {
    static constexpr std::string_view BEGINNER = "BEGINNER";
    static constexpr std::string_view INTERMEDIATE = "INTERMEDIATE";
    static constexpr std::string_view RANKED = "RANKED";
};

} // namespace polytank
