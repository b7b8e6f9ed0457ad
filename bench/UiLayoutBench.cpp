// Cost of the UI layout pass over a menu-sized tree: ten screens of 200 rectangles each, most
// of them hidden, while a few rectangles move every frame (a HUD's bars and pop-ups).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// The argument is how many rectangles get a new size per frame. The tree is built and laid out
// once before timing, so an iteration covers only those resizes and one Layout call.
void BM_UiLayout(benchmark::State& state) {
    const auto moving = static_cast<std::size_t>(state.range(0));
    Scene scene("bench", 1);
    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    canvasObject.AddComponent<Canvas>().referenceResolution = {1280.f, 720.f};
    std::vector<RectTransform*> rects;
    for (int screen = 0; screen < 10; ++screen) {
        GameObject& panel =
            scene.CreateUIObject("Screen" + std::to_string(screen), &canvasObject.transform());
        AsRect(&panel.transform())->Stretch(20.f, 20.f, 20.f, 20.f);
        // Only Screen0 stays active; the other nine panels are switched off before their rows and
        // cells are created under them.
        panel.SetActive(screen == 0);
        for (int row = 0; row < 40; ++row) {
            GameObject& r = scene.CreateUIObject("Row", &panel.transform());
            auto* rt = AsRect(&r.transform());
            rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
            rt->SetSizeDelta({-10.f, 30.f});
            rt->SetAnchoredPosition({0.f, -40.f * static_cast<float>(row)});
            // A row is stored just before its four cells, so each screen fills 200 slots and
            // Screen0 holds indices 0 to 199. The panels themselves are not in the list.
            rects.push_back(rt);
            for (int cell = 0; cell < 4; ++cell) {
                GameObject& c = scene.CreateUIObject("Cell", &r.transform());
                AsRect(&c.transform())
                    ->Place({0.25f * static_cast<float>(cell), 0.5f}, {0.f, 0.5f}, {60.f, 24.f}, {4.f, 0.f});
                rects.push_back(AsRect(&c.transform()));
            }
        }
    }
    UiWorld& ui = scene.ui();
    // The first pass over the new tree is kept out of both the timing and the allocation count
    // read below.
    ui.Layout(1280, 720);
    float t = 0.f;
    const std::uint64_t before = AllocationCounter::count();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        t += 1.f;
        // 7 shares no factor with 2000, so different values of i pick different rectangles. With 8
        // moving they are 0, 7, 14 up to 49, all on the visible screen. The height steps through
        // 31, 32, 33, 34, 30.
        for (std::size_t i = 0; i < moving && i < rects.size(); ++i)
            rects[i * 7 % rects.size()]->SetSizeDelta(
                {-10.f, 30.f + static_cast<float>(static_cast<int>(t) % 5)});
        ui.Layout(1280, 720);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(frames);
    state.counters["rectangles"] = static_cast<double>(rects.size());
}
// With 0 nothing is resized, which gives the cost of a pass without changes; 2000 resizes every
// rectangle, hidden ones included.
BENCHMARK(BM_UiLayout)->Arg(0)->Arg(8)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
