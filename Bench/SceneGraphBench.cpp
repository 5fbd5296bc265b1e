#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

constexpr int Depth = 8;

// Each level moved, turned and scaled a little, so no step of the chain is trivial.
void Pose(Transform& transform, int level) {
    transform.SetLocalPosition({0.5f, 0.25f * static_cast<float>(level), 1.0f});
    transform.SetLocalRotation(Quaternion::Euler(5.0f, 10.0f * static_cast<float>(level), 2.0f));
    transform.SetLocalScale({1.1f, 0.9f, 1.05f});
}

// A chain of `levels` objects below a new root; returns the last one.
SceneObject& Chain(SceneObject& root, int levels) {
    SceneObject* object = &root;
    for (int level = 1; level <= levels; ++level) {
        object = &object->CreateChild("Level");
        Pose(object->GetTransform(), level);
    }
    return *object;
}

// 1,000 siblings at depth 8, as the colliders of a chart would be.
std::vector<const Transform*> ThousandObjectsAtDepth8() {
    SceneObject& root = SceneObject::Create("Root");
    Pose(root.GetTransform(), 0);
    SceneObject& holder = Chain(root, Depth - 1);
    std::vector<const Transform*> objects;
    for (int i = 0; i < 1000; ++i) {
        SceneObject& object = holder.CreateChild("Collider");
        Pose(object.GetTransform(), i % 7);
        objects.push_back(&object.GetTransform());
    }
    return objects;
}

// A fresh runtime around each benchmark, so none sees another's objects.
struct FreshRuntime {
    FreshRuntime() { Engine::Runtime::Reset(); }
    ~FreshRuntime() { Engine::Runtime::Reset(); }
    FreshRuntime(const FreshRuntime&) = delete;
    FreshRuntime& operator=(const FreshRuntime&) = delete;
};

// The last object of a chain below a new root.
const Transform& LeafAtDepth8() {
    SceneObject& root = SceneObject::Create("Root");
    Pose(root.GetTransform(), 0);
    return Chain(root, Depth).GetTransform();
}

void WorldPositionAtDepth8(benchmark::State& state) {
    FreshRuntime runtime;
    const Transform& leaf = LeafAtDepth8();
    for (auto _ : state) benchmark::DoNotOptimize(leaf.GetPosition());
}

void WorldMatrixAtDepth8(benchmark::State& state) {
    FreshRuntime runtime;
    const Transform& leaf = LeafAtDepth8();
    for (auto _ : state) benchmark::DoNotOptimize(leaf.GetLocalToWorldMatrix());
}

// The root moves before each query: the whole chain is computed again.
void WorldPositionAfterRootMovedAtDepth8(benchmark::State& state) {
    FreshRuntime runtime;
    const Transform& leaf = LeafAtDepth8();
    Transform& root = leaf.GetRoot();
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        root.SetLocalPosition({x, 0, 0});
        benchmark::DoNotOptimize(leaf.GetPosition());
    }
}

// What one ray cast over 1,000 colliders asks: the ray in each collider's local space.
void WorldToLocalFor1000Objects(benchmark::State& state) {
    FreshRuntime runtime;
    const std::vector<const Transform*> objects = ThousandObjectsAtDepth8();
    const Vector3 origin{0.1f, 1.5f, -3.0f};
    const Vector3 direction{0.0f, 0.0f, 1.0f};
    for (auto _ : state) {
        for (const Transform* object : objects) {
            benchmark::DoNotOptimize(object->InverseTransformPoint(origin));
            benchmark::DoNotOptimize(object->InverseTransformDirection(direction));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}

// The same through the whole world-to-local matrix of each.
void WorldToLocalMatrixFor1000Objects(benchmark::State& state) {
    FreshRuntime runtime;
    const std::vector<const Transform*> objects = ThousandObjectsAtDepth8();
    for (auto _ : state) {
        for (const Transform* object : objects) benchmark::DoNotOptimize(object->GetWorldToLocalMatrix());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}

// Destroy of every child in order, carried out at the frame's end.
void Destroy8000ChildrenOfOneParent(benchmark::State& state) {
    FreshRuntime runtime;
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject& parent = SceneObject::Create("Parent");
        std::vector<SceneObject*> children;
        children.reserve(8000);
        for (int i = 0; i < 8000; ++i) children.push_back(&parent.CreateChild("Child"));
        for (SceneObject* child : children) Engine::Destroy(child);
        state.ResumeTiming();
        Engine::Runtime::Step(0.0);
        state.PauseTiming();
        Engine::Destroy(&parent);
        Engine::Runtime::Step(0.0);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(WorldPositionAtDepth8);
BENCHMARK(WorldMatrixAtDepth8);
BENCHMARK(WorldPositionAfterRootMovedAtDepth8);
BENCHMARK(WorldToLocalFor1000Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldToLocalMatrixFor1000Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK(Destroy8000ChildrenOfOneParent)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
