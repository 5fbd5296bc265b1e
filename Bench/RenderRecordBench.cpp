#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/Shader.h"

using namespace Engine;

namespace {

// The walk of a chart-sized scene: 10,000 primitives under 100 parents, one in ten translucent,
// every fifth with a colour override; the goal is well under 1 ms a frame.
void Collect10000Primitives(benchmark::State& state) {
    Runtime::Reset();
    SceneObject& eye = SceneObject::Create("Camera");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    eye.GetTransform().SetPosition({0, 5, -60});
    const auto opaque = std::make_shared<Material>(Shader::Find("Lit"));
    opaque->SetColor(Color::Red);
    const auto glass = std::make_shared<Material>(Shader::Find("Lit"));
    glass->SetColor(Color::White.WithAlpha(0.5f));
    MaterialPropertyBlock hot;
    hot.SetColor("_BaseColor", Color::Green);
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder};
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
        }
    }
    const Scene& scene = SceneManager::GetActiveScene();
    if (RenderRecord::Collect(scene, camera).items.size() != 10000) throw std::runtime_error("not every primitive was drawn");
    // As the host does: one list, its storage kept from frame to frame.
    DrawList list;
    for (auto _ : state) {
        RenderRecord::Collect(scene, camera, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
    Runtime::Reset();
}

}  // namespace

BENCHMARK(Collect10000Primitives)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
