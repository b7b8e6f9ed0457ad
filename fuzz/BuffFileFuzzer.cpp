// The buff catalogue's reader on any bytes (see DataFileFuzzer.h).
#include "fuzz/DataFileFuzzer.h"

#include "game/core/ClassCatalogue.h"

#include <set>

// Runs ParseBuffs on the input and, when it accepts, requires 1 to kMaxBuffs buffs with distinct
// IDs; a refusal returns false, which sends CheckDataFile to test the error message instead.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckDataFile("buffs.json", data, size, [](std::string_view text, std::string& error) {
        polytank::ClassCatalogue c;
        if (!polytank::ParseBuffs("buffs.json", text, c, error)) return false;
        FUZZ_CHECK(!c.buffs.empty() && c.buffs.size() <= polytank::kMaxBuffs, "buff count");
        std::set<int> ids;
        // With IDs 3, 5, 3 the third insert reports false and the run aborts.
        for (const polytank::BuffInfo& b : c.buffs)
            FUZZ_CHECK(ids.insert(b.ID).second, "buff IDs are distinct");
        return true;
    });
}
