#include "Engine/Rendering/Primitives.h"

#include <array>
#include <cmath>
#include <utility>

#include "Engine/Math/Mathf.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Engine {

namespace {

constexpr int Segments = 24;
constexpr int Rings = 16;

std::shared_ptr<Mesh> MakeMesh(std::string name, std::vector<Vector3> vertices, std::vector<int> triangles) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // Vertices go in first because SetTriangles checks the indices against them; normals need
    // both.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// A quad a, b, c, d (clockwise seen from its front) as two triangles.
void AddQuad(std::vector<int>& triangles, int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

std::shared_ptr<Mesh> MakeCube() {
    // Each face by its outward normal n and two axes u, v with Cross(v, u) = n.
    struct Face {
        Vector3 n, u, v;
    };
    constexpr std::array<Face, 6> faces{{{Vector3::Right, Vector3::Forward, Vector3::Up},
                                         {Vector3::Left, Vector3::Back, Vector3::Up},
                                         {Vector3::Up, Vector3::Right, Vector3::Forward},
                                         {Vector3::Down, Vector3::Left, Vector3::Forward},
                                         {Vector3::Forward, Vector3::Up, Vector3::Right},
                                         {Vector3::Back, Vector3::Right, Vector3::Up}}};
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const Face& f : faces) {
        // Each face gets four vertices of its own, 24 in all. Sharing the cube's corners would
        // blend the normals of three faces and round off the shading.
        const int first = static_cast<int>(vertices.size());
        const Vector3 centre = f.n * 0.5f, u = f.u * 0.5f, v = f.v * 0.5f;
        // For the right face this gives (0.5, -0.5, -0.5), (0.5, 0.5, -0.5), (0.5, 0.5, 0.5) and
        // (0.5, -0.5, 0.5), which is clockwise seen from outside.
        vertices.insert(vertices.end(), {centre - u - v, centre - u + v, centre + u + v, centre + u - v});
        AddQuad(triangles, first, first + 1, first + 2, first + 3);
    }
    return MakeMesh("Cube", std::move(vertices), std::move(triangles));
}

// Segments run from +x towards +z: segment 6 of 24 is a quarter turn and lies at (0, y, radius).
// The winding of the sphere and cylinder relies on this direction.
Vector3 OnCircle(int segment, float radius, float y) {
    const float angle = 2.0f * Mathf::Pi * static_cast<float>(segment % Segments) / Segments;
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

std::shared_ptr<Mesh> MakeSphere() {
    // A pole at each end and Rings - 1 rings between them, no seam, so the normals come out smooth.
    std::vector<Vector3> vertices{{0, 0.5f, 0}};
    for (int ring = 1; ring < Rings; ++ring) {
        // The angle is measured from the top pole, so its sine gives the ring's radius and its
        // cosine the height. Ring 8 of 16 is the equator, with radius 0.5 and y 0.
        const float polar = Mathf::Pi * static_cast<float>(ring) / Rings;
        for (int s = 0; s < Segments; ++s) vertices.push_back(OnCircle(s, 0.5f * std::sin(polar), 0.5f * std::cos(polar)));
    }
    const int bottom = static_cast<int>(vertices.size());
    vertices.push_back({0, -0.5f, 0});
    // Vertex 0 is the top pole, so ring 1 starts at index 1. The remainder closes each ring: at(1,
    // 24) is 1 again. The last ring ends at at(15, 23) = 360, and the bottom pole follows as 361.
    const auto at = [](int ring, int s) { return 1 + (ring - 1) * Segments + s % Segments; };
    std::vector<int> triangles;
    for (int s = 0; s < Segments; ++s) {
        triangles.insert(triangles.end(), {0, at(1, s + 1), at(1, s)});
        for (int ring = 1; ring + 1 < Rings; ++ring) AddQuad(triangles, at(ring, s), at(ring, s + 1), at(ring + 1, s + 1), at(ring + 1, s));
        triangles.insert(triangles.end(), {at(Rings - 1, s), at(Rings - 1, s + 1), bottom});
    }
    return MakeMesh("Sphere", std::move(vertices), std::move(triangles));
}

std::shared_ptr<Mesh> MakeCylinder() {
    // Smooth sides (a ring at each end, shared by neighbouring quads) and flat caps of their own.
    std::vector<Vector3> vertices;
    // The bottom ring takes indices 0 to 23 and the top ring 24 to 47, so Segments + s lies
    // straight above s.
    for (float y : {-1.0f, 1.0f})
        for (int s = 0; s < Segments; ++s) vertices.push_back(OnCircle(s, 0.5f, y));
    std::vector<int> triangles;
    for (int s = 0; s < Segments; ++s) {
        const int next = (s + 1) % Segments;
        AddQuad(triangles, s, Segments + s, Segments + next, next);
    }
    for (float y : {-1.0f, 1.0f}) {
        const int centre = static_cast<int>(vertices.size());
        vertices.push_back({0, y, 0});
        // The rim is added again for each cap. Reusing the side's vertices would mix the cap's
        // normal with the side's and blur the edge.
        for (int s = 0; s < Segments; ++s) vertices.push_back(OnCircle(s, 0.5f, y));
        for (int s = 0; s < Segments; ++s) {
            const int here = centre + 1 + s, next = centre + 1 + (s + 1) % Segments;
            // Seen from outside, the two caps wind in opposite senses, so the top swaps its rim
            // vertices to make its normal point up.
            if (y < 0)
                triangles.insert(triangles.end(), {centre, here, next});
            else
                triangles.insert(triangles.end(), {centre, next, here});
        }
    }
    return MakeMesh("Cylinder", std::move(vertices), std::move(triangles));
}

struct BuiltIns {
    // GetMesh indexes this array by the enum's value, so the order here must match PrimitiveType.
    std::array<std::shared_ptr<Mesh>, 3> meshes{MakeCube(), MakeSphere(), MakeCylinder()};
    std::shared_ptr<Material> material = [] {
        // Should Find give nullptr, the Material constructor falls back on the error shader.
        auto m = std::make_shared<Material>(Shader::Find("Lit"));
        m->SetName("Default");
        return m;
    }();
};

BuiltIns& Shared() {
    // A local static is constructed at the first call, so the meshes cost nothing until a
    // primitive or the default material is asked for.
    static ProcessStatic<BuiltIns> builtIns;
    return *builtIns;
}

const char* DefaultName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Cylinder: return "Cylinder";
    }
    return "Primitive";
}

}  // namespace

SceneObject& Primitives::Create(PrimitiveType type) { return Create(type, DefaultName(type)); }

SceneObject& Primitives::Create(PrimitiveType type, std::string name) { return Create(type, std::move(name), {}); }

SceneObject& Primitives::Create(PrimitiveType type, std::string name, const PrimitivePlacement& placement) {
    return Create(type, std::move(name), placement, nullptr);
}

SceneObject& Primitives::Create(PrimitiveType type, std::string name, const PrimitivePlacement& placement,
                                std::shared_ptr<Material> ownMaterial) {
    SceneObject& object =
        SceneObject::Create(std::move(name), placement.parent != nullptr ? &placement.parent->GetSceneObject() : nullptr);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(placement.localPosition);
    transform.SetLocalRotation(placement.localRotation);
    transform.SetLocalScale(placement.localScale);
    object.AddComponent<MeshFilter>().SetSharedMesh(GetMesh(type));
    auto& renderer = object.AddComponent<MeshRenderer>();
    if (ownMaterial != nullptr)
        renderer.SetMaterial(std::move(ownMaterial));
    else
        renderer.SetSharedMaterial(DefaultMaterial());
    switch (type) {
        case PrimitiveType::Cube: object.AddComponent<BoxCollider>(); break;
        case PrimitiveType::Sphere: object.AddComponent<SphereCollider>(); break;
        case PrimitiveType::Cylinder: object.AddComponent<CapsuleCollider>(); break;
    }
    return object;
}

const std::shared_ptr<Mesh>& Primitives::GetMesh(PrimitiveType type) {
    // A value beyond the three meshes makes at throw std::out_of_range instead of reading past the
    // array.
    return Shared().meshes.at(static_cast<std::size_t>(type));
}

const std::shared_ptr<Material>& Primitives::DefaultMaterial() { return Shared().material; }

}  // namespace Engine
