#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/WorldTextLabel.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Every allocation of the program is counted, so a benchmark can tell how many a frame makes. Not
// inlined: GCC would take malloc and free at the call sites for a mismatch with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

using namespace Engine;

namespace {

Camera& MainCamera() {
    SceneObject& eye = SceneObject::Create("Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 5, -60});
    return eye.AddComponent<Camera>();
}

// 10,000 primitives under 100 parents, as a chart-sized scene: one in ten translucent, every fifth
// with a colour override. Returns their renderers.
std::vector<MeshRenderer*> TenThousandPrimitives() {
    const auto opaque = std::make_shared<Material>(Shader::Find("Lit"));
    opaque->SetColor(Color::Red);
    const auto glass = std::make_shared<Material>(Shader::Find("Lit"));
    glass->SetColor(Color::White.WithAlpha(0.5f));
    MaterialPropertyBlock hot;
    hot.SetColor("_BaseColor", Color::Green);
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder};
    std::vector<MeshRenderer*> renderers;
    for (int group = 0; group < 100; ++group) {
        SceneObject& parent = SceneObject::Create("Group " + std::to_string(group));
        parent.GetTransform().SetPosition({static_cast<float>(group % 10) * 3, 0, static_cast<float>(group / 10) * 3});
        for (int i = 0; i < 100; ++i) {
            const int n = group * 100 + i;
            SceneObject& shape = Primitives::Create(shapes[n % 3]);
            shape.GetTransform().SetParent(&parent.GetTransform(), ParentPose::KeepLocal);
            shape.GetTransform().SetLocalPosition({static_cast<float>(i % 10) * 0.3f, static_cast<float>(i / 10) * 0.3f, 0});
            shape.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
            auto* renderer = shape.GetComponent<MeshRenderer>();
            renderer->SetSharedMaterial(n % 10 == 0 ? glass : opaque);
            if (n % 5 == 0) renderer->SetPropertyBlock(hot);
            renderers.push_back(renderer);
        }
    }
    return renderers;
}

// Collects the active scene once a benchmark iteration into one list, as the host does (its storage
// kept from frame to frame), and reports the allocations a frame makes.
template <typename Change>
void CollectFrames(benchmark::State& state, const Camera& camera, std::size_t expectedItems, Change change) {
    const Scene& scene = SceneManager::GetActiveScene();
    DrawList list;
    // Two frames settle the storage: translucent items trade theirs with the list's slots.
    RenderRecord::Collect(scene, camera, list);
    RenderRecord::Collect(scene, camera, list);
    if (list.items.size() != expectedItems)
        throw std::runtime_error("drew " + std::to_string(list.items.size()) + " items, not " +
                                 std::to_string(expectedItems));
    const long long before = allocations.load();
    for (auto _ : state) {
        change();
        RenderRecord::Collect(scene, camera, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(expectedItems));
}

// The goal: well under 1 ms a frame, and no allocation while the scene stays the same.
void Collect10000Primitives(benchmark::State& state) {
    Runtime::Reset();
    const Camera& camera = MainCamera();
    TenThousandPrimitives();
    CollectFrames(state, camera, 10000, [] {});
    Runtime::Reset();
}

// A frame in which one renderer was switched on or off, so the walk looks at the whole hierarchy
// again: what a frame that builds or changes a chart pays.
void Collect10000PrimitivesOneChangeAFrame(benchmark::State& state) {
    Runtime::Reset();
    const Camera& camera = MainCamera();
    const std::vector<MeshRenderer*> renderers = TenThousandPrimitives();
    MeshRenderer& toggled = *renderers.back();
    bool on = true;
    CollectFrames(state, camera, 10000, [&] {
        // Twice, so the frame draws all 10,000.
        toggled.SetEnabled(!on);
        toggled.SetEnabled(on);
    });
    Runtime::Reset();
}

// Lines, 3D labels and canvases of images and labels: the items that carry vectors and strings.
void CollectLinesLabelsAndCanvases(benchmark::State& state) {
    Runtime::Reset();
    const Camera& camera = MainCamera();
    const auto unlit = std::make_shared<Material>(Shader::Find("Unlit Color"));
    const std::vector<Vector3> points{{0, 0, 0}, {0.5f, 0.2f, 0}, {1, 0.1f, 0}, {1.5f, 0.4f, 0}};
    for (int i = 0; i < 1000; ++i) {
        SceneObject& object = SceneObject::Create("Line");
        object.GetTransform().SetPosition({static_cast<float>(i % 40) * 0.5f, static_cast<float>(i / 40) * 0.2f, 0});
        auto& line = object.AddComponent<LineRenderer>();
        line.SetSharedMaterial(unlit);
        line.SetPositions(points);
        line.useWorldSpace = i % 2 == 0;
        if (i % 10 == 0) line.endColor = Color::White.WithAlpha(0.5f);
    }
    for (int i = 0; i < 100; ++i) {
        SceneObject& object = SceneObject::Create("3D label");
        object.GetTransform().SetPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 2});
        auto& label = object.AddComponent<WorldTextLabel>();
        label.text = "Value " + std::to_string(i * 37);
        label.GetRectTransform().SetSizeDelta({20, 4});
    }
    for (int c = 0; c < 10; ++c) {
        SceneObject& object = SceneObject::Create("Canvas");
        auto& canvas = object.AddComponent<Canvas>();
        canvas.sortingOrder = 10 - c;
        canvas.GetRectTransform().SetSizeDelta({400, 300});
        canvas.GetRectTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        for (int i = 0; i < 20; ++i) {
            SceneObject& image = SceneObject::Create("Image", &object);
            image.AddComponent<Image>().GetRectTransform().SetSizeDelta({10, 10});
        }
        for (int i = 0; i < 5; ++i) {
            SceneObject& text = SceneObject::Create("Label", &object);
            auto& label = text.AddComponent<UiTextLabel>();
            label.text = "Row " + std::to_string(i);
            label.GetRectTransform().SetSizeDelta({200, 30});
        }
    }
    CollectFrames(state, camera, 1000 + 100 + 10 * 25, [] {});
    Runtime::Reset();
}

}  // namespace

BENCHMARK(Collect10000Primitives)->Unit(benchmark::kMicrosecond);
BENCHMARK(Collect10000PrimitivesOneChangeAFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CollectLinesLabelsAndCanvases)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
