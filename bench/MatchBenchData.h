#pragma once
// What every match benchmark sets up before it builds a scene, and puts back after: quiet logs,
// a store in memory, the run's options and the game's data loaded. Held for the benchmark's
// whole body, so an early return leaves nothing pointing at a store that is gone.

#include "app/Options.h"
#include "app/scenes/MatchScene.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace bench {

class MatchBenchData {
public:
    /// Skips `state` with the loader's message when the data do not load (see `loaded`).
    MatchBenchData(benchmark::State& state, bool autoplay) {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        engine::PlayerPrefs::Use(store_.get());
        app::Options options;
        options.autoplay = autoplay;
        app::SetCurrentOptions(options);
        std::string error;
        loaded_ = app::LoadMatchData(error);
        if (!loaded_) state.SkipWithError(error.c_str());
    }
    ~MatchBenchData() {
        engine::PlayerPrefs::Use(nullptr);
        engine::Input::State() = engine::InputState{};
        app::SetCurrentOptions(app::Options{});
    }
    MatchBenchData(const MatchBenchData&) = delete;
    MatchBenchData& operator=(const MatchBenchData&) = delete;

    bool loaded() const { return loaded_; }

private:
    std::unique_ptr<engine::KeyValueStore> store_ = engine::MakeMemoryStore();
    bool loaded_ = false;
};

} // namespace bench
