/*
 * Keeps the scenarios in one list, created on first use, where registering keeps names unique and
 * lookup is a linear search.
 */
#include "app/Scenario.h"

#include <algorithm>

namespace app {

namespace {
std::vector<Scenario>& Registry() {
    static std::vector<Scenario> all;
    return all;
}
} // namespace

void RegisterScenario(Scenario s) {
    auto& all = Registry();
    auto it = std::find_if(all.begin(), all.end(), [&](const Scenario& x) { return x.name == s.name; });
    if (it != all.end())
        *it = std::move(s);
    else
        all.push_back(std::move(s));
}

// The pointer goes into the vector, so registering a new scenario later can invalidate it.
const Scenario* FindScenario(std::string_view name) {
    for (const Scenario& s : Registry())
        if (s.name == name) return &s;
    return nullptr;
}

const std::vector<Scenario>& AllScenarios() {
    return Registry();
}

} // namespace app
