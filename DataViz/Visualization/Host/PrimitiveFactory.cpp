#include "DataViz/Visualization/Host/PrimitiveFactory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "DataViz/Core/MaterialColors.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "Engine/Core/BlockPool.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Renderer.h"

namespace DataViz::Visualization {

namespace {

// Lit, simple lit, sprite, unlit colour, standard: the first the renderer provides is used.
constexpr std::array<std::string_view, 5> ShaderChain{"Lit", "Simple Lit", "Sprite", "Unlit Color", "Standard"};
constexpr float Smoothness = 0.25f;
constexpr float Metallic = 0.05f;
// More than a palette holds.
constexpr std::size_t ColouredSurfaces = 16;
// Rounded line ends and joints.
constexpr int LineRoundingVertices = 4;

Engine::SceneObject* ObjectOf(Engine::Transform* parent) { return parent != nullptr ? &parent->GetSceneObject() : nullptr; }

// A new object under parent at its local origin, unrotated and unscaled.
Engine::SceneObject& CreateEmpty(Engine::Transform* parent, const std::string& objectName) {
    return Engine::SceneObject::Create(objectName, ObjectOf(parent));
}

}  // namespace

Engine::SceneObject& PrimitiveFactory::CreateBox(Engine::Vector3 localPosition, Engine::Vector3 size, Engine::Color color,
                                                 Engine::Transform* parent, const std::string& objectName) {
    return CreatePrimitive(Engine::PrimitiveType::Cube, localPosition, size, color, parent, objectName);
}

Engine::SceneObject& PrimitiveFactory::CreateSphere(Engine::Vector3 localPosition, float diameter, Engine::Color color,
                                                    Engine::Transform* parent, const std::string& objectName) {
    return CreatePrimitive(Engine::PrimitiveType::Sphere, localPosition, {diameter, diameter, diameter}, color, parent,
                           objectName);
}

Engine::SceneObject& PrimitiveFactory::CreateCylinder(Engine::Vector3 localPosition, Engine::Vector3 size,
                                                      Engine::Color color, Engine::Transform* parent,
                                                      const std::string& objectName) {
    return CreatePrimitive(Engine::PrimitiveType::Cylinder, localPosition, size, color, parent, objectName);
}

Engine::SceneObject& PrimitiveFactory::CreateGlyph(GlyphKind kind, Engine::Vector3 localPosition, Engine::Vector3 size,
                                                   Engine::Color color, Engine::Transform* parent,
                                                   const std::string& objectName) {
    switch (kind) {
        case GlyphKind::Sphere:
            return CreateSphere(localPosition, std::max({size.x, size.y, size.z}), color, parent, objectName);
        case GlyphKind::Cube: return CreateBox(localPosition, size, color, parent, objectName);
        case GlyphKind::Cylinder: break;
    }
    // The cylinder primitive is two units tall.
    return CreateCylinder(localPosition, {size.x, size.y * 0.5f, size.z}, color, parent, objectName);
}

Engine::SceneObject& PrimitiveFactory::CreateMeshObject(std::shared_ptr<Engine::Mesh> mesh, Engine::Vector3 localPosition,
                                                        Engine::Color color, Engine::Transform* parent,
                                                        const std::string& objectName) {
    Engine::SceneObject& object = CreateEmpty(parent, objectName);
    object.GetTransform().SetLocalPosition(localPosition);
    object.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<Engine::MeshRenderer>().SetMaterial(CreateColorMaterial(color));
    object.AddComponent<Engine::MeshCollider>().SetSharedMesh(std::move(mesh));
    return object;
}

Engine::LineRenderer& PrimitiveFactory::CreateLine(std::span<const Engine::Vector3> positions, float width,
                                                   Engine::Color color, Engine::Transform* parent,
                                                   const std::string& objectName) {
    Engine::SceneObject& object = CreateEmpty(parent, objectName);
    auto& line = object.AddComponent<Engine::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions(positions);
    line.startWidth = width;
    line.endWidth = width;
    line.numCapVertices = LineRoundingVertices;
    line.numCornerVertices = LineRoundingVertices;
    line.SetMaterial(CreateColorMaterial(color));
    line.startColor = color;
    line.endColor = color;
    line.shadowCastingMode = Engine::ShadowCastingMode::Off;
    return line;
}

Engine::WorldTextLabel& PrimitiveFactory::CreateLabel(Engine::Transform* parent, const std::string& text,
                                                      Engine::Vector3 localPosition, float worldSize, Engine::Color color,
                                                      const std::string& objectName) {
    Engine::WorldTextLabel& label =
        Engine::Instantiate(ChartStyle::WorldTextTemplate(), ObjectOf(parent), Engine::ParentPose::KeepLocal, objectName);
    Engine::Transform& transform = label.GetTransform();
    transform.SetLocalPosition(localPosition);
    transform.SetLocalRotation(Engine::Quaternion::Identity);
    transform.SetLocalScale({worldSize, worldSize, worldSize});
    label.text = text;
    label.color = color;
    return label;
}

Interaction::DataElementView* PrimitiveFactory::MakeSelectable(Engine::SceneObject* object, Data::DataSetPtr dataSet,
                                                               const Data::DataSeries* series,
                                                               const Data::DataPoint* point) {
    return Interaction::DataElementView::Attach(object, std::move(dataSet), series, point);
}

Interaction::DataElementView& PrimitiveFactory::MakePieceSelectable(Engine::SceneObject& piece, Data::DataSetPtr dataSet,
                                                                   const Data::DataSeries* series,
                                                                   const Data::DataPoint* point) {
    auto* renderer = piece.GetComponent<Engine::Renderer>();
    if (renderer == nullptr) return *MakeSelectable(&piece, std::move(dataSet), series, point);
    return Interaction::DataElementView::AttachMade(piece, *renderer, std::move(dataSet), series, point);
}

std::shared_ptr<Engine::Material> PrimitiveFactory::CreateColorMaterial(Engine::Color color) {
    // A copy of the surface every element shares, so that each of ten thousand bars looks up by
    // name only what differs: its colour.
    return std::allocate_shared<Engine::Material>(Engine::BlockPoolAllocator<Engine::Material>(), SurfaceIn(color));
}

const Engine::Material& PrimitiveFactory::SurfaceIn(Engine::Color color) {
    struct Coloured {
        Engine::Color color;
        std::unique_ptr<Engine::Material> material;
    };
    struct Cache {
        const Engine::Material* surface = nullptr;
        std::array<Coloured, ColouredSurfaces> entries;
        std::size_t count = 0;
        std::size_t next = 0;
        std::size_t last = 0;
    };
    static Engine::ProcessStatic<Cache> cached;
    Cache& cache = *cached;
    const Engine::Material& surface = SurfaceMaterial();
    // Made again (another shader), the surface makes the colours kept so far stale.
    if (cache.surface != &surface) {
        cache = Cache{};
        cache.surface = &surface;
    }
    // A chart goes round its palette: the colour after the one last asked for is tried first.
    if (cache.count > 0) {
        const std::size_t guess = cache.last + 1 < cache.count ? cache.last + 1 : 0;
        if (cache.entries[guess].color == color) return *cache.entries[cache.last = guess].material;
    }
    for (std::size_t i = 0; i < cache.count; ++i)
        if (cache.entries[i].color == color) return *cache.entries[cache.last = i].material;
    // More colours than kept: the oldest gives way.
    cache.last = cache.count < ColouredSurfaces ? cache.count++ : cache.next++ % ColouredSurfaces;
    Coloured& entry = cache.entries[cache.last];
    entry.color = color;
    entry.material = std::make_unique<Engine::Material>(surface);
    WriteColor(*entry.material, color);
    return *entry.material;
}

const Engine::Material& PrimitiveFactory::SurfaceMaterial() {
    static Engine::ProcessStatic<std::unique_ptr<Engine::Material>> cachedSurface;
    std::unique_ptr<Engine::Material>& surface = *cachedSurface;
    const Engine::Shader* shader = GetShader();
    if (surface != nullptr && &surface->GetShader() == shader) return *surface;
    // A missing shader gives the error shader.
    surface = std::make_unique<Engine::Material>(shader);
    if (surface->HasProperty("_Smoothness")) surface->SetFloat("_Smoothness", Smoothness);
    if (surface->HasProperty("_Metallic")) surface->SetFloat("_Metallic", Metallic);
    return *surface;
}

void PrimitiveFactory::ApplyColor(Engine::SceneObject& object, Engine::Color color) {
    if (auto* renderer = object.GetComponent<Engine::Renderer>()) renderer->SetMaterial(CreateColorMaterial(color));
}

void PrimitiveFactory::WriteColor(Engine::Material& material, Engine::Color color) { MaterialColors::Write(material, color); }

Engine::SceneObject& PrimitiveFactory::CreatePrimitive(Engine::PrimitiveType type, Engine::Vector3 localPosition,
                                                       Engine::Vector3 size, Engine::Color color,
                                                       Engine::Transform* parent, const std::string& objectName) {
    return Engine::Primitives::Create(type, objectName, {parent, localPosition, Engine::Quaternion::Identity, size},
                                      CreateColorMaterial(color));
}

const Engine::Shader* PrimitiveFactory::GetShader() {
    static Engine::ProcessStatic<const Engine::Shader*> cachedShader;
    const Engine::Shader*& cached = *cachedShader;
    if (cached != nullptr) return cached;
    for (const std::string_view name : ShaderChain) {
        if (const Engine::Shader* shader = Engine::Shader::Find(name)) return cached = shader;
    }
    return nullptr;
}

}  // namespace DataViz::Visualization
