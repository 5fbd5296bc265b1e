#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Random.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"

using namespace Engine;

namespace {

// A chart-like scene: count boxes, turned and scaled, under a stage and a view, spread over a wall
// 1.5 m per box wide and high and 10 m deep; and rays aimed at the wall from in front of it.
struct BoxScene {
    // The pointers own nothing: the objects belong to the runtime, and the next build resets it
    // and refills this struct.
    SceneObject* stage = nullptr;
    std::vector<Collider*> colliders;
    std::vector<Renderer*> renderers;
    std::vector<Ray> rays;
};

// Which scene stands: each builder resets the runtime, which destroys the other's, so both look here
// (benchmarks may run in any order, interleaved at random).
int& BuiltScene() {
    static int built = 0;
    return built;
}

constexpr int MeshSceneKey = -1;

const BoxScene& Boxes(int count) {
    static BoxScene scene;
    if (BuiltScene() == count) return scene;
    Runtime::Reset();
    scene = {};
    BuiltScene() = count;
    Random random(11);
    SceneObject& stage = SceneObject::Create("Stage");
    scene.stage = &stage;
    SceneObject& view = stage.CreateChild("View");
    view.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    for (int i = 0; i < count; ++i) {
        SceneObject& box = Primitives::Create(PrimitiveType::Cube, "Bar");
        box.GetTransform().SetParent(&view.GetTransform(), ParentPose::KeepLocal);
        box.GetTransform().SetLocalPosition(
            {3.0f * static_cast<float>(i % side), 3.0f * static_cast<float>(i / side), static_cast<float>(random.Range(0.0, 20.0))});
        box.GetTransform().SetLocalEulerAngles({0, static_cast<float>(random.Range(0.0, 90.0)), 0});
        box.GetTransform().SetLocalScale({1, static_cast<float>(random.Range(0.5, 2.5)), 1});
        scene.colliders.push_back(box.GetComponent<Collider>());
        scene.renderers.push_back(box.GetComponent<MeshRenderer>());
    }
    const float wall = 1.5f * static_cast<float>(side);
    for (int i = 0; i < 256; ++i) {
        const Vector3 origin{static_cast<float>(random.Range(0.0, wall)), static_cast<float>(random.Range(0.0, wall)), -5};
        const Vector3 target{static_cast<float>(random.Range(0.0, wall)), static_cast<float>(random.Range(0.0, wall)), 10};
        scene.rays.emplace_back(origin, target - origin);
    }
    return scene;
}

void RaycastNearest(benchmark::State& state) {
    const BoxScene& scene = Boxes(static_cast<int>(state.range(0)));
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) hits += Physics::Raycast(scene.rays[i++ % scene.rays.size()], hit, 200.0f) ? 1 : 0;
    // A miss and a hit can cost differently, so timings compare only where this share is alike.
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void RaycastAll(benchmark::State& state) {
    const BoxScene& scene = Boxes(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::RaycastAll(scene.rays[i++ % scene.rays.size()], 200.0f));
}

// A frame in which one bar moved (as a hand drags it) before the ray cast.
void RaycastAfterOneMoved(benchmark::State& state) {
    const BoxScene& scene = Boxes(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        Transform& bar = scene.colliders[i % scene.colliders.size()]->GetTransform();
        // The step is nonzero with either sign, so each cast follows a real change of one bar. The
        // index advances only in the cast below, so bar and ray share it.
        bar.SetLocalPosition(bar.GetLocalPosition() + Vector3(0, (i % 2 == 0) ? 0.01f : -0.01f, 0));
        benchmark::DoNotOptimize(Physics::Raycast(scene.rays[i++ % scene.rays.size()], hit, 200.0f));
    }
}

// A frame in which the whole stage moved (it follows the player, or both bars are dragged): the
// bars' boxes stay as they were in the view's space, but each one's local pose is compared, since a
// bar whose world pose was not read since the stage moved changes without telling.
void RaycastAfterStageMoved(benchmark::State& state) {
    const BoxScene& scene = Boxes(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        Transform& stage = scene.stage->GetTransform();
        // Set outright rather than added, so the stage never drifts: x runs from 0 to 0.099 and
        // starts over, and differs between any two successive iterations.
        stage.SetLocalPosition(Vector3(0.001f * static_cast<float>(i % 100), 0, 0));
        benchmark::DoNotOptimize(Physics::Raycast(scene.rays[i++ % scene.rays.size()], hit, 200.0f));
    }
    // The scene is shared with later benchmarks of the same size, which expect the stage at the
    // origin.
    scene.stage->GetTransform().SetLocalPosition(Vector3::Zero);
}

// The world box of every collider, grown into one: a measurement of the content under a stage.
void ColliderBounds(benchmark::State& state) {
    const BoxScene& scene = Boxes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Starts from a real box, so that no point outside the colliders can widen the result.
        // This needs at least one collider.
        Bounds all = scene.colliders.front()->GetBounds();
        for (const Collider* collider : scene.colliders) all.Encapsulate(collider->GetBounds());
        benchmark::DoNotOptimize(all);
    }
}

// The same union over the same boxes as ColliderBounds, taken from the renderers, so the two
// timings can be set side by side.
void RendererBounds(benchmark::State& state) {
    const BoxScene& scene = Boxes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Bounds all = scene.renderers.front()->GetBounds();
        for (const Renderer* renderer : scene.renderers) all.Encapsulate(renderer->GetBounds());
        benchmark::DoNotOptimize(all);
    }
}

// One mesh of 10,082 triangles: a wavy 71 x 71 quad sheet, 10 m across, turned and scaled.
struct MeshScene {
    MeshRenderer* renderer = nullptr;
    std::vector<Ray> rays;
};

const MeshScene& BigMesh() {
    static MeshScene scene;
    if (BuiltScene() == MeshSceneKey) return scene;
    Runtime::Reset();
    scene = {};
    BuiltScene() = MeshSceneKey;
    constexpr int quads = 71;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int y = 0; y <= quads; ++y)
        for (int x = 0; x <= quads; ++x)
            vertices.push_back({10.0f * x / quads, 10.0f * y / quads, 0.3f * std::sin(0.7f * x) * std::cos(0.5f * y)});
    for (int y = 0; y < quads; ++y)
        for (int x = 0; x < quads; ++x) {
            const int a = y * (quads + 1) + x, b = a + quads + 1;
            triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    auto mesh = std::make_shared<Mesh>("Sheet");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    SceneObject& object = SceneObject::Create("Sheet");
    object.GetTransform().SetLocalEulerAngles({10, 20, 0});
    object.GetTransform().SetLocalScale({1, 0.8f, 1});
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    scene.renderer = &object.AddComponent<MeshRenderer>();
    object.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    Random random(5);
    for (int i = 0; i < 256; ++i) {
        const Vector3 origin{static_cast<float>(random.Range(-2.0, 12.0)), static_cast<float>(random.Range(-2.0, 10.0)), -10};
        scene.rays.emplace_back(origin, Vector3{0.05f, -0.02f, 1});
    }
    return scene;
}

// With a single collider in the scene, the cost lies in searching its triangles rather than in
// choosing among objects.
void MeshRaycast(benchmark::State& state) {
    const MeshScene& scene = BigMesh();
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) hits += Physics::Raycast(scene.rays[i++ % scene.rays.size()], hit, 200.0f) ? 1 : 0;
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void MeshBounds(benchmark::State& state) {
    const MeshScene& scene = BigMesh();
    for (auto _ : state) benchmark::DoNotOptimize(scene.renderer->GetBounds());
}

}  // namespace

BENCHMARK(RaycastNearest)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaycastAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaycastAfterOneMoved)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaycastAfterStageMoved)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ColliderBounds)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RendererBounds)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeshRaycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeshBounds)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
