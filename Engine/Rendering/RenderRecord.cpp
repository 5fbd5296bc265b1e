#include "Engine/Rendering/RenderRecord.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SortingLayer.h"
#include "Engine/UI/TextLabel.h"

namespace Engine {

namespace {

enum class Kind { Other, MeshFilter, MeshRenderer, LineRenderer, Canvas, WorldText };

// Scenes of charts hold thousands of components of a handful of types: each type is classified
// once, then recognised by its type_info, which spares a dynamic_cast per component per frame.
class Kinds {
public:
    Kind Of(const Component& component) {
        const std::type_info* type = &typeid(component);
        for (const auto& [known, kind] : known_)
            if (known == type) return kind;
        const Kind kind = Classify(component);
        known_.emplace_back(type, kind);
        return kind;
    }

private:
    static Kind Classify(const Component& component) {
        if (dynamic_cast<const MeshFilter*>(&component) != nullptr) return Kind::MeshFilter;
        if (dynamic_cast<const MeshRenderer*>(&component) != nullptr) return Kind::MeshRenderer;
        if (dynamic_cast<const LineRenderer*>(&component) != nullptr) return Kind::LineRenderer;
        if (dynamic_cast<const Canvas*>(&component) != nullptr) return Kind::Canvas;
        if (const auto* label = dynamic_cast<const TextLabel*>(&component); label != nullptr && !label->DrawsOnCanvas())
            return Kind::WorldText;
        return Kind::Other;
    }

    std::vector<std::pair<const std::type_info*, Kind>> known_;
};

struct Translucent {
    float distance;
    std::size_t index;
};

// The glyphs of a label as its layout placed them, in the label's local space.
void AddText(const TextLabel& label, std::vector<DrawItem>& items) {
    const TextLayout& layout = label.GetTextLayout();
    if (layout.font == nullptr || layout.shaped.lines.empty()) return;
    TextDraw draw;
    draw.fontFile = layout.font->Path();
    draw.emSize = layout.shaped.size;
    draw.localToWorld = label.GetTransform().GetLocalToWorldMatrix();
    draw.color = label.color;
    const auto& lines = layout.shaped.lines;
    for (std::size_t i = 0; i < lines.size() && i < layout.lineOrigins.size(); ++i)
        for (const ShapedGlyph& glyph : lines[i].glyphs)
            draw.glyphs.push_back({glyph.glyph, layout.lineOrigins[i] + glyph.position});
    if (!draw.glyphs.empty()) items.push_back(std::move(draw));
}

// What a canvas draws, in its drawing order; a canvas of no size draws nothing.
void AddCanvas(const Canvas& canvas, std::vector<DrawItem>& items) {
    const Vector2 size = canvas.GetRectTransform().GetSize();
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    for (const Graphic* graphic : GraphicRegistry::GraphicsFor(canvas)) {
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            items.push_back(QuadDraw{image->GetRectTransform().GetWorldCorners(), image->color});
        else if (const auto* label = dynamic_cast<const TextLabel*>(graphic))
            AddText(*label, items);
    }
}

class Walk {
public:
    Walk(const Camera& camera, DrawList& list) : camera_(camera), list_(list) {}

    void Object(const SceneObject& object) {
        if (!object.IsActiveInHierarchy()) return;
        if (camera_.cullingMask.Contains(object.GetLayer())) Components(object);
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) Object(object.GetChild(i));
    }

    // Translucent items go after the opaque ones, farthest first; canvases last, by their sorting.
    void Finish() {
        std::stable_sort(translucent_.begin(), translucent_.end(),
                         [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
        for (const auto& entry : translucent_) list_.items.push_back(std::move(translucentItems_[entry.index]));
        const auto sorting = [](const Canvas* canvas) {
            return std::make_pair(SortingLayer::Value(canvas->EffectiveSortingLayerID()), canvas->EffectiveSortingOrder());
        };
        std::stable_sort(canvases_.begin(), canvases_.end(),
                         [&](const Canvas* a, const Canvas* b) { return sorting(a) < sorting(b); });
        for (const Canvas* canvas : canvases_) AddCanvas(*canvas, list_.items);
    }

private:
    void Components(const SceneObject& object) {
        const MeshFilter* filter = nullptr;
        bool drawsSomething = false;
        // Component 0 is the transform, which draws nothing.
        for (std::size_t i = 1; i < object.GetComponentCount(); ++i) {
            const Kind kind = kinds_.Of(object.GetComponentAt(i));
            if (kind == Kind::MeshFilter && filter == nullptr)
                filter = static_cast<const MeshFilter*>(&object.GetComponentAt(i));
            drawsSomething |= kind != Kind::Other && kind != Kind::MeshFilter;
        }
        if (!drawsSomething) return;
        const Matrix4x4& localToWorld = object.GetTransform().GetLocalToWorldMatrix();
        for (std::size_t i = 1; i < object.GetComponentCount(); ++i) {
            const Component& component = object.GetComponentAt(i);
            const Kind kind = kinds_.Of(component);
            if (!component.IsEnabled()) continue;
            if (kind == Kind::Canvas) {
                canvases_.push_back(static_cast<const Canvas*>(&component));
                continue;
            }
            if (kind == Kind::WorldText) {
                WorldText(static_cast<const TextLabel&>(component), localToWorld);
                continue;
            }
            if (kind != Kind::MeshRenderer && kind != Kind::LineRenderer) continue;
            const auto& renderer = static_cast<const Renderer&>(component);
            const auto material = renderer.GetSharedMaterial();
            if (material == nullptr || &material->GetShader() == &Shader::Error()) continue;
            if (kind == Kind::MeshRenderer) Mesh(renderer, filter, *material, localToWorld);
            else Line(static_cast<const LineRenderer&>(renderer), localToWorld);
        }
    }

    void Mesh(const Renderer& renderer, const MeshFilter* filter, const Material& material,
              const Matrix4x4& localToWorld) {
        const Engine::Mesh* mesh = filter != nullptr ? filter->GetSharedMesh().get() : nullptr;
        if (mesh == nullptr) return;
        const Color color = renderer.GetDrawColor();
        const bool lit = IsLit(material.GetShader());
        // The centre of the world box around the mesh is its local centre carried into the world.
        const Vector3 centre = localToWorld.MultiplyPoint3x4(mesh->GetBounds().center);
        for (int subMesh = 0; subMesh < mesh->GetSubMeshCount(); ++subMesh) {
            const auto& triangles = mesh->GetTriangles(subMesh);
            if (triangles.empty()) continue;
            Add(centre,
                MeshDraw{localToWorld, mesh->GetVertices(), mesh->GetNormals(), triangles, color, lit,
                         MeshSource{mesh->GetInstanceId(), mesh->GetVersion(), subMesh}},
                color.a < 1.0f);
        }
    }

    void Line(const LineRenderer& line, const Matrix4x4& localToWorld) {
        if (line.GetPositionCount() < 2) return;
        const Color color = line.GetDrawColor();
        LineDraw draw{line.GetPositions(), line.startWidth, line.endWidth, line.startColor * color,
                      line.endColor * color};
        if (!line.useWorldSpace)
            for (Vector3& point : draw.points) point = localToWorld.MultiplyPoint3x4(point);
        const bool translucent = draw.startColor.a < 1.0f || draw.endColor.a < 1.0f;
        Add(line.GetBounds().center, std::move(draw), translucent);
    }

    // Text is translucent at its edges: it sorts with the translucent items, by where it stands.
    void WorldText(const TextLabel& label, const Matrix4x4& localToWorld) {
        std::vector<DrawItem> items;
        AddText(label, items);
        for (auto& item : items) Add(localToWorld.MultiplyPoint3x4(Vector3::Zero), std::move(item), true);
    }

    // The shaders drawn without the light; the last answer is kept, as neighbours share materials.
    bool IsLit(const Shader& shader) {
        if (&shader != litShader_) {
            litShader_ = &shader;
            lit_ = shader.GetName() != "Unlit Color" && shader.GetName() != "Sprite";
        }
        return lit_;
    }

    void Add(Vector3 centre, DrawItem item, bool translucent) {
        if (!translucent) {
            list_.items.push_back(std::move(item));
            return;
        }
        const float distance = (centre - list_.cameraPosition).SqrMagnitude();
        translucent_.push_back({distance, translucentItems_.size()});
        translucentItems_.push_back(std::move(item));
    }

    const Camera& camera_;
    DrawList& list_;
    Kinds kinds_;
    const Shader* litShader_ = nullptr;
    bool lit_ = true;
    std::vector<Translucent> translucent_;
    std::vector<DrawItem> translucentItems_;
    std::vector<const Canvas*> canvases_;
};

}  // namespace

DrawList RenderRecord::Collect(const Scene& scene, const Camera& camera) {
    DrawList list;
    Collect(scene, camera, list);
    return list;
}

void RenderRecord::Collect(const Scene& scene, const Camera& camera, DrawList& list) {
    const Transform& eye = camera.GetTransform();
    list.cameraPosition = eye.GetPosition();
    list.view = DrawList::ViewMatrix(list.cameraPosition, eye.GetRotation());
    list.projection =
        DrawList::Perspective(camera.fieldOfView, camera.GetAspect(), camera.nearClipPlane, camera.farClipPlane);
    list.background = RenderSettings::GetBackground();
    list.lighting = RenderSettings::GetLighting();
    list.items.clear();

    Walk walk(camera, list);
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i) walk.Object(scene.GetRoot(i));
    walk.Finish();
}

}  // namespace Engine
