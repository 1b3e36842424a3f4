// The canvas's per-frame work for a busy panel of about 200 controls: layout, draw list, ray cast.
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/render/UiDrawList.hpp"

#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace atelier {
namespace {
// Gives the benchmarks below one large panel to measure: a background, 160 grid cells, 20 buttons
// and 10 filled images, 191 controls in all, plus a label in each button when withText is set.
// Busy() opens it once per variant and keeps it, so the loops time only draw list building, ray
// casts or layout, and a change one benchmark makes to a node is still there for the next. OnInit
// reads withText, so the flag must be set before it runs.
struct BusyPanel : Panel {
    bool withText = true;
    void OnInit() override {
        // Both sprites are cut from this one page, so the images share a texture whichever sprite
        // they use.
        auto page = std::make_shared<Texture>("atlas", 256, 256);
        Sprite cell{"cell", page, {0, 0, 32, 32}, Vec4(0), Vec2(0.5f)};
        Sprite sliced{"sliced", page, {32, 0, 32, 32}, Vec4(10), Vec2(0.5f)};
        Node& root = Root();
        root.AddComponent<FadeGroup>(1.0f);
        UiBuilder::AddImage(root, "Img_Bg", UiPlace::Fill(), sliced);
        // A grid of 160 cells (a store page), 20 buttons with labels, a few fills.
        for (int i = 0; i < 160; ++i)
            UiBuilder::AddImage(root, "cell", UiPlace::At({(i % 10) * 64.0f - 288, (i / 10) * 64.0f - 480}, {56, 56}), cell);
        // Integer division picks the row: i = 7 is column 3 of row 1, so x = 3 * 160 - 240 = 240
        // and y = 560 - 80 = 480.
        for (int i = 0; i < 20; ++i) {
            Button& b = UiBuilder::AddButton(root, "Btn", UiPlace::At({(i % 4) * 160.0f - 240, 560.0f - (i / 4) * 80}, {140, 64}), sliced);
            if (withText) UiBuilder::AddText(b.GetNode(), "label", UiPlace::Fill(), "Label " + std::to_string(i), 28);
        }
        for (int i = 0; i < 10; ++i) {
            auto& fill = UiBuilder::AddImage(root, "fill", UiPlace::At({i * 60.0f - 270, 0}, {50, 50}), cell);
            fill.SetType(ImageType::Filled);
            // Runs from 0 to 0.9, so the set covers an empty image and nine partly filled ones.
            fill.SetFillAmount(0.1f * i);
        }
    }
};

PanelManager& Busy(bool withText) {
    // Slot 0 holds the panel without labels, slot 1 the one with them. Each is built on first use
    // and lives until the program ends, however often the library calls a benchmark function
    // again.
    static std::unique_ptr<PanelManager> managers[2];
    auto& pm = managers[withText ? 1 : 0];
    if (!pm) {
        pm = std::make_unique<PanelManager>();
        pm->Register<BusyPanel>([withText] {
            auto p = std::make_unique<BusyPanel>();
            // Set before the panel leaves the factory, so OnInit already sees the right value.
            p->withText = withText;
            return p;
        });
        pm->Open<BusyPanel>(PanelLayer::Common);
    }
    return *pm;
}

void BM_UiDrawList200Images(benchmark::State& state) {
    PanelManager& pm = Busy(false);
    UiDrawList list;
    for (auto _ : state) {
        pm.BuildDrawList(list);
        benchmark::DoNotOptimize(list.Quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.Quads().size());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(BM_UiDrawList200Images);

void BM_UiDrawList200WithLabels(benchmark::State& state) {
    // Checked before Busy(true), so the labelled panel is not built without its font. After
    // SkipWithError the function has to return without entering the timed loop.
    if (!std::filesystem::exists(FontLibrary::DefaultRegular)) {
        state.SkipWithError("no font installed");
        return;
    }
    PanelManager& pm = Busy(true);
    UiDrawList list;
    pm.BuildDrawList(list); // first render of the labels is not the steady state
    for (auto _ : state) {
        pm.BuildDrawList(list);
        benchmark::DoNotOptimize(list.Quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.Quads().size());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(BM_UiDrawList200WithLabels);

void BM_UiRaycast200(benchmark::State& state) {
    PanelManager& pm = Busy(false);
    // Brings the rectangles up to date first, so the loop times ray casts alone.
    pm.GetCanvas().Layout();
    float x = 0;
    for (auto _ : state) {
        // Steps the point along one line: 7, 14, up to 707, then 0 again, so successive casts do
        // not repeat one position.
        x = x > 700 ? 0 : x + 7;
        benchmark::DoNotOptimize(pm.GetCanvas().Raycast({x, 640}));
    }
}
BENCHMARK(BM_UiRaycast200);

// The canvas's layout pass over the busy panel: with nothing changed (most frames), with one button
// resized every frame (a tween), and with every node marked (what each pass cost before it skipped
// unchanged subtrees). Per-pass median and p99 in microseconds.
void MarkAll(Node& n) {
    n.MarkLayoutDirty();
    for (auto& c : n.Children()) MarkAll(*c);
}

// Calls change(canvas, frame) before each pass, with frame counting from 1. The change runs
// outside the t0 to t1 window, so the two counters hold Layout() alone, while the library's own
// time per iteration includes the change too.
template <class Change> void LayoutFrames(benchmark::State& state, Change change) {
    PanelManager& pm = Busy(false);
    Canvas& canvas = pm.GetCanvas();
    // Settles whatever is still pending from opening the panel or from an earlier benchmark, so
    // the first sample does not pay for it.
    canvas.Layout();
    std::vector<double> us;
    us.reserve(1 << 16);
    int frame = 0;
    for (auto _ : state) {
        change(canvas, ++frame);
        const auto t0 = std::chrono::steady_clock::now();
        canvas.Layout();
        const auto t1 = std::chrono::steady_clock::now();
        // Stops recording when the reserved space is full, so the vector never reallocates during
        // the run; in a longer run the percentiles describe the first frames only.
        if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    // Needs the samples sorted. The index is rounded down: with 1000 samples, p99 is 0.99 * 999 =
    // 989.01, so element 989.
    const auto at = [&](double q) { return us.empty() ? 0.0 : us[static_cast<std::size_t>(q * static_cast<double>(us.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

void BM_UiLayout200Unchanged(benchmark::State& state) {
    LayoutFrames(state, [](Canvas&, int) {});
}
BENCHMARK(BM_UiLayout200Unchanged)->Unit(benchmark::kMicrosecond);

void BM_UiLayout200OneResized(benchmark::State& state) {
    LayoutFrames(state, [](Canvas& canvas, int frame) {
        Node& root = *canvas.GetNode().FindDeep("BusyPanel");
        // The width cycles through 140 to 146 (frame 6 gives 146, frame 7 gives 140), so two
        // successive frames never set the same size and every pass has a real change to handle.
        root.Find("Btn")->GetComponent<RectTransform>()->SetSizeDelta({140.0f + static_cast<float>(frame % 7), 64});
    });
}
BENCHMARK(BM_UiLayout200OneResized)->Unit(benchmark::kMicrosecond);

void BM_UiLayout200Everything(benchmark::State& state) {
    LayoutFrames(state, [](Canvas& canvas, int) { MarkAll(canvas.GetNode()); });
}
BENCHMARK(BM_UiLayout200Everything)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace atelier
