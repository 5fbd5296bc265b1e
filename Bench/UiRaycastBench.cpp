// A hand's ray cast against a world-space canvas, as the UI input module runs it every frame for
// every hand: a panel of count images in rows of 20, each with a label, seen by the event camera.
// A frame in which nothing under the canvas changed, and one in which a graphic was switched off and
// on again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/UiTextLabel.h"

using namespace Engine;

namespace {

constexpr int Columns = 20;

struct Panel {
    EventSystem* system = nullptr;
    std::vector<Image*> images;
    std::vector<Vector2> points;
};

// Keeps one panel at a time: a repeated call with the same count returns it untouched, while a new
// count resets the runtime, rebuilds the scene and overwrites the same static Panel. The pointers
// in it refer to objects of the current scene, so they must not be kept across a call with another
// count. The count must be above zero, because the points are picked modulo count.
const Panel& Build(int count) {
    static int built = -1;
    static Panel panel;
    if (built == count) return panel;
    Runtime::Reset();
    panel = {};
    built = count;
    Screen::SetSize(1280, 720);
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    panel.system = &SceneObject::Create("EventSystem").AddComponent<EventSystem>();

    // Rounds up so that a partly filled last row still gets its height: 200 gives 10 rows, 201
    // gives 11.
    const int rows = (count + Columns - 1) / Columns;
    SceneObject& object = SceneObject::Create("Canvas");
    auto& canvas = object.AddComponent<Canvas>();
    object.AddComponent<GraphicRaycaster>();
    canvas.GetRectTransform().SetSizeDelta({Columns * 40.0f, rows * 20.0f});
    canvas.GetRectTransform().SetPosition({0, 0, 3});
    // Scales the 800 layout units of width to 2 world units, a factor of 0.0025. The width is the
    // same for any count, and the height follows the rows: 0.5 for 10 rows, 5 for 100.
    canvas.GetRectTransform().SetLocalScale(Vector3::One * (2.0f / (Columns * 40.0f)));
    for (int i = 0; i < count; ++i) {
        SceneObject& cell = object.CreateChild("Cell" + std::to_string(i));
        auto& image = cell.AddComponent<Image>();
        image.GetRectTransform().SetSizeDelta({36, 16});
        // Centres the grid on the canvas. Column 0 lands at (0 - 10 + 0.5) * 40 = -380 and column
        // 19 at 380; with 10 rows, row 0 lands at 90 and row 9 at -90. A 36 by 16 image in a 40 by
        // 20 cell leaves gaps of 4.
        image.GetRectTransform().SetAnchoredPosition(
            {(static_cast<float>(i % Columns) - Columns / 2.0f + 0.5f) * 40.0f, (rows / 2.0f - static_cast<float>(i / Columns) - 0.5f) * 20.0f});
        auto& label = cell.CreateChild("Label").AddComponent<UiTextLabel>();
        label.text = "Value";
        label.raycastTarget = false;
        panel.images.push_back(&image);
    }
    const Camera& camera = *Camera::Main();
    for (int i = 0; i < 64; ++i) {
        // The prime step scatters the 64 targets over the panel without repeating one, as it
        // shares no factor with 200 or 2000. With 200 images the first picks are 0, 119 and 38.
        const Image& image = *panel.images[static_cast<std::size_t>(i * 7919 % count)];
        panel.points.emplace_back(camera.WorldToScreenPoint(image.GetTransform().GetPosition()));
    }
    return panel;
}

void CastAtAStillCanvas(benchmark::State& state) {
    const Panel& panel = Build(static_cast<int>(state.range(0)));
    PointerEventData pointer(panel.system);
    std::vector<RaycastResult> hits;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        pointer.position = panel.points[i++ % panel.points.size()];
        panel.system->RaycastAll(pointer, hits);
        found += hits.size();
    }
    state.counters["hits a cast"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void CastAfterAGraphicToggled(benchmark::State& state) {
    const Panel& panel = Build(static_cast<int>(state.range(0)));
    PointerEventData pointer(panel.system);
    std::vector<RaycastResult> hits;
    std::size_t i = 0;
    for (auto _ : state) {
        // The toggled image and the aimed point advance together but index different lists, so the
        // change is usually away from the target: with 200 images, the second pass toggles Cell1
        // and aims at Cell119. Both switches are inside the timed loop and count towards the
        // result.
        Image& image = *panel.images[i % panel.images.size()];
        image.SetEnabled(false);
        image.SetEnabled(true);
        pointer.position = panel.points[i++ % panel.points.size()];
        panel.system->RaycastAll(pointer, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}

}  // namespace

BENCHMARK(CastAtAStillCanvas)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CastAfterAGraphicToggled)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
