// The class tree's reader on any bytes (see DataFileFuzzer.h); a tree it accepts keeps every
// count within its limit and reaches a root from every class.
#include "fuzz/DataFileFuzzer.h"

#include "game/core/ClassCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckDataFile("classes.json", data, size, [](std::string_view text, std::string& error) {
        polytank::ClassCatalogue c;
        if (!polytank::ParseClasses("classes.json", text, c, error)) return false;
        FUZZ_CHECK(!c.classes.empty() && c.classes.size() <= polytank::kMaxClasses, "class count");
        FUZZ_CHECK(c.cannons.size() == c.classes.size(), "one cannon set per class");
        std::size_t cannons = 0;
        for (std::size_t i = 0; i < c.classes.size(); ++i) {
            FUZZ_CHECK(c.cannons[i].size() <= polytank::kMaxCannonsPerClass, "cannons of a class");
            cannons += c.cannons[i].size();
            FUZZ_CHECK(c.StageOf(static_cast<int>(i)) < static_cast<int>(c.classes.size()),
                       "a stage within the tree");
        }
        FUZZ_CHECK(cannons <= polytank::kMaxCannons, "cannons in all");
        return true;
    });
}
