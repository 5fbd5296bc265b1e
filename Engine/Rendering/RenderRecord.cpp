#include "Engine/Rendering/RenderRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Core/EnabledComponents.h"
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
#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/SortingLayer.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/WorldTextLabel.h"

namespace Engine {

namespace {

// Each kind the walk draws is a type with a list of its enabled components, so that the cache below
// learns of every one that comes or goes.
enum class Kind { Other, MeshFilter, MeshRenderer, LineRenderer, Canvas, WorldText };

// Scenes of charts hold thousands of components of a handful of types: each type is classified
// once, then recognised by its type_info, which spares a dynamic_cast per component.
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
        if (dynamic_cast<const WorldTextLabel*>(&component) != nullptr) return Kind::WorldText;
        return Kind::Other;
    }

    std::vector<std::pair<const std::type_info*, Kind>> known_;
};

// A renderer or 3D label as the hierarchy held it when the walk last looked.
struct Drawable {
    const Component* component;
    const SceneObject* object;
    // A mesh renderer's filter while it is listed as enabled, so that its leaving renews the cache;
    // otherwise null, and looked up at each walk.
    const MeshFilter* filter;
    Kind kind;
};

// What the walk found in a scene's hierarchy: the enabled drawables and canvases of its active
// objects, in hierarchy order. It holds while the hierarchy and the lists of enabled renderers,
// filters, 3D labels and canvases stay the same, so a frame in which none of them changed walks no
// hierarchy. A scene still being built lists nothing yet: it is looked at afresh every time.
class SceneCache {
public:
    void Refresh(const Scene& scene, Kinds& kinds) {
        const Stamp stamp = StampOf(scene);
        if (stamp == stamp_) return;
        drawables_.clear();
        canvases_.clear();
        for (std::size_t i = 0; i < scene.GetRootCount(); ++i) Visit(scene.GetRoot(i), scene.IsActivated(), kinds);
        stamp_ = scene.IsActivated() ? stamp : Stamp{};
    }

    const std::vector<Drawable>& Drawables() const { return drawables_; }
    const std::vector<const Canvas*>& Canvases() const { return canvases_; }

private:
    struct Stamp {
        bool valid = false;
        std::int64_t scene = 0;
        std::uint64_t hierarchy = 0;
        std::uint64_t renderers = 0;
        std::uint64_t filters = 0;
        std::uint64_t labels = 0;
        std::uint64_t canvases = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    static Stamp StampOf(const Scene& scene) {
        return {true,
                scene.GetInstanceId(),
                scene.GetHierarchyVersion(),
                EnabledComponents<Renderer>::Changes(),
                EnabledComponents<MeshFilter>::Changes(),
                EnabledComponents<WorldTextLabel>::Changes(),
                EnabledComponents<Canvas>::Changes()};
    }

    // listed: the scene is activated, so what counts is what the lists hold (a component leaves them
    // before it dies).
    void Visit(const SceneObject& object, bool listed, Kinds& kinds) {
        if (!object.IsActiveInHierarchy()) return;
        const MeshFilter* filter = nullptr;
        const std::size_t first = drawables_.size();
        // Component 0 is the transform, which draws nothing.
        for (std::size_t i = 1; i < object.GetComponentCount(); ++i) {
            const Component& component = object.GetComponentAt(i);
            const Kind kind = kinds.Of(component);
            if (kind == Kind::Other) continue;
            if (kind == Kind::MeshFilter) {
                if (filter == nullptr) filter = static_cast<const MeshFilter*>(&component);
                continue;
            }
            if (!(listed ? component.IsActiveAndEnabled() : component.IsEnabled())) continue;
            if (kind == Kind::Canvas)
                canvases_.push_back(static_cast<const Canvas*>(&component));
            else
                drawables_.push_back({&component, &object, nullptr, kind});
        }
        if (filter != nullptr && (!listed || filter->IsActiveAndEnabled()))
            for (std::size_t i = first; i < drawables_.size(); ++i)
                if (drawables_[i].kind == Kind::MeshRenderer) drawables_[i].filter = filter;
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) Visit(object.GetChild(i), listed, kinds);
    }

    Stamp stamp_;
    std::vector<Drawable> drawables_;
    std::vector<const Canvas*> canvases_;
};

// Writes items over the ones its list held before: an item of the type the slot held keeps the
// storage of its vectors and strings, so a list drawn again frame after frame stops allocating.
class ItemWriter {
public:
    explicit ItemWriter(std::vector<DrawItem>& items) : items_(items) {}

    // Every field of the item returned is to be set: it may hold an older item's values.
    template <typename T>
    T& Next() {
        if (count_ == items_.size()) {
            ++count_;
            return items_.emplace_back().template emplace<T>();
        }
        DrawItem& slot = items_[count_++];
        if (T* same = std::get_if<T>(&slot)) return *same;
        return slot.template emplace<T>();
    }
    // The item last returned draws nothing after all.
    void Drop() { --count_; }
    // Moves an item in, swapping it with the slot's, so both keep their storage.
    void Take(DrawItem& item) {
        if (count_ == items_.size())
            items_.push_back(std::move(item));
        else
            std::swap(items_[count_], item);
        ++count_;
    }
    std::size_t Count() const { return count_; }
    DrawItem& At(std::size_t index) { return items_[index]; }
    // Lets go of the items past the ones written.
    void Finish() { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(count_), items_.end()); }

private:
    std::vector<DrawItem>& items_;
    std::size_t count_ = 0;
};

struct Translucent {
    float distance;
    std::size_t index;
};

struct CanvasPlace {
    int layer;
    int order;
    std::size_t index;
    const Canvas* canvas;
};

// The tints the enabled selectables give their target graphics this frame, found by graphic.
class Tints {
public:
    void Refresh() {
        if (const std::uint64_t changes = EnabledComponents<Selectable>::Changes(); changes != changes_ || !known_) {
            selectables_ = EnabledComponents<Selectable>::All();
            changes_ = changes;
            known_ = true;
        }
        tints_.clear();
        for (const Selectable* selectable : selectables_)
            if (const Graphic* graphic = selectable->targetGraphic.Get()) tints_.emplace_back(graphic, selectable->DrawnTint());
        // The first selectable listed for a graphic tints it.
        std::stable_sort(tints_.begin(), tints_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    Color Of(const Graphic& graphic) const {
        const auto found = std::lower_bound(tints_.begin(), tints_.end(), &graphic,
                                            [](const auto& entry, const Graphic* key) { return entry.first < key; });
        return found != tints_.end() && found->first == &graphic ? found->second : Color::White;
    }

private:
    bool known_ = false;
    std::uint64_t changes_ = 0;
    std::vector<Selectable*> selectables_;
    std::vector<std::pair<const Graphic*, Color>> tints_;
};

// The walk's storage, kept from call to call on the frame thread.
struct Scratch {
    Kinds kinds;
    SceneCache cache;
    Tints tints;
    std::vector<DrawItem> translucentItems;
    std::vector<Translucent> translucent;
    std::vector<CanvasPlace> canvases;
    std::vector<Graphic*> graphics;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// The glyphs of a label as its layout placed them, in the label's local space; false when it has
// none.
bool AddText(const TextLabel& label, Color color, ItemWriter& out) {
    const std::shared_ptr<const GlyphRun>& run = label.GetGlyphRun();
    if (run == nullptr) return false;
    TextDraw& draw = out.Next<TextDraw>();
    // The list of the last frame most often holds this run here already: no share is taken again.
    if (draw.glyphs != run) draw.glyphs = run;
    draw.localToWorld = label.GetTransform().GetLocalToWorldMatrix();
    draw.color = color;
    return true;
}

// An image: its rectangle in its colour, showing its sprite's part of the sprite's texture.
void AddImage(const Image& image, Color color, ItemWriter& out) {
    QuadDraw& quad = out.Next<QuadDraw>();
    quad.corners = image.GetRectTransform().GetWorldCorners();
    quad.color = color;
    const Sprite* sprite = image.sprite.get();
    quad.texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
    quad.uvMin = {0, 0};
    quad.uvMax = {1, 1};
    if (quad.texture == nullptr) return;
    const Rect rect = sprite->GetRect();
    const Vector2 size(static_cast<float>(quad.texture->GetWidth()), static_cast<float>(quad.texture->GetHeight()));
    quad.uvMin = {rect.x / size.x, rect.y / size.y};
    quad.uvMax = {(rect.x + rect.width) / size.x, (rect.y + rect.height) / size.y};
}

// What a canvas draws, in its drawing order, each graphic in its colour times the tint of the
// control it shows; a canvas of no size draws nothing.
void AddCanvas(const Canvas& canvas, const Tints& tints, std::vector<Graphic*>& graphics, ItemWriter& out) {
    const Vector2 size = canvas.GetRectTransform().GetSize();
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    GraphicRegistry::GraphicsFor(canvas, graphics);
    for (const Graphic* graphic : graphics) {
        const Color color = graphic->color * tints.Of(*graphic);
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            AddImage(*image, color, out);
        else if (const auto* label = dynamic_cast<const TextLabel*>(graphic))
            AddText(*label, color, out);
    }
}

class Walk {
public:
    Walk(const Camera& camera, DrawList& list, Scratch& scratch)
        : mask_(camera.cullingMask),
          eye_(list.cameraPosition),
          items_(list.items),
          translucentItems_(scratch.translucentItems),
          scratch_(scratch) {
        scratch_.translucent.clear();
    }

    void Draw(const std::vector<Drawable>& drawables) {
        for (const Drawable& drawable : drawables) {
            if (!Seen(*drawable.object)) continue;
            if (drawable.kind == Kind::WorldText)
                WorldText(static_cast<const TextLabel&>(*drawable.component));
            else
                Renderer(drawable);
        }
    }

    // Translucent items go after the opaque ones, farthest first; canvases last, by their sorting.
    void Finish(const std::vector<const Canvas*>& canvases) {
        auto& translucent = scratch_.translucent;
        std::sort(translucent.begin(), translucent.end(), [](const Translucent& a, const Translucent& b) {
            return a.distance != b.distance ? a.distance > b.distance : a.index < b.index;
        });
        for (const auto& entry : translucent) items_.Take(translucentItems_.At(entry.index));

        auto& places = scratch_.canvases;
        places.clear();
        for (const Canvas* canvas : canvases)
            if (Seen(canvas->GetSceneObject()))
                places.push_back({SortingLayer::Value(canvas->EffectiveSortingLayerID()), canvas->EffectiveSortingOrder(),
                                  places.size(), canvas});
        std::sort(places.begin(), places.end(), [](const CanvasPlace& a, const CanvasPlace& b) {
            return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
        });
        if (!places.empty()) scratch_.tints.Refresh();
        for (const CanvasPlace& place : places) AddCanvas(*place.canvas, scratch_.tints, scratch_.graphics, items_);
        items_.Finish();
    }

private:
    bool Seen(const SceneObject& object) const { return mask_.Contains(object.GetLayer()); }

    void Renderer(const Drawable& drawable) {
        const auto& renderer = static_cast<const Engine::Renderer&>(*drawable.component);
        const Material* material = renderer.PeekSharedMaterial();
        if (material == nullptr || &material->GetShader() == &Shader::Error()) return;
        if (drawable.kind == Kind::MeshRenderer)
            Mesh(renderer, drawable, *material);
        else
            Line(static_cast<const LineRenderer&>(renderer), *drawable.object);
    }

    void Mesh(const Engine::Renderer& renderer, const Drawable& drawable, const Material& material) {
        const MeshFilter* filter =
            drawable.filter != nullptr ? drawable.filter : drawable.object->GetComponent<MeshFilter>();
        const Engine::Mesh* mesh = filter != nullptr ? filter->GetSharedMesh().get() : nullptr;
        if (mesh == nullptr) return;
        const MaterialLook& look = Look(material);
        // Without overrides a renderer is drawn in its material's colour.
        const Color color = renderer.HasPropertyBlock() ? renderer.GetDrawColor() : look.color;
        const bool lit = look.lit;
        const bool translucent = color.a < 1.0f;
        const Matrix4x4 localToWorld = drawable.object->GetTransform().GetLocalToWorldMatrix();
        ItemWriter& out = translucent ? translucentItems_ : items_;
        for (int subMesh = 0; subMesh < mesh->GetSubMeshCount(); ++subMesh) {
            const auto& triangles = mesh->GetTriangles(subMesh);
            if (triangles.empty()) continue;
            out.Next<MeshDraw>() = MeshDraw{localToWorld, mesh->GetVertices(), mesh->GetNormals(), triangles, color, lit,
                                            MeshSource{mesh->GetInstanceId(), mesh->GetVersion(), subMesh}};
            // The centre of the world box around the mesh is its local centre carried into the world.
            if (translucent) SortLater(localToWorld.MultiplyPoint3x4(mesh->GetBounds().center));
        }
    }

    void Line(const LineRenderer& line, const SceneObject& object) {
        if (line.GetPositionCount() < 2) return;
        const Color color = line.GetDrawColor();
        const Color startColor = line.startColor * color;
        const Color endColor = line.endColor * color;
        const bool translucent = startColor.a < 1.0f || endColor.a < 1.0f;
        LineDraw& draw = (translucent ? translucentItems_ : items_).Next<LineDraw>();
        draw.points.assign(line.GetPositions().begin(), line.GetPositions().end());
        if (!line.useWorldSpace) {
            const Matrix4x4 localToWorld = object.GetTransform().GetLocalToWorldMatrix();
            for (Vector3& point : draw.points) point = localToWorld.MultiplyPoint3x4(point);
        }
        draw.startWidth = line.startWidth;
        draw.endWidth = line.endWidth;
        draw.startColor = startColor;
        draw.endColor = endColor;
        if (translucent) SortLater(line.GetBounds().center);
    }

    // Text is translucent at its edges: it sorts with the translucent items, by where it stands.
    void WorldText(const TextLabel& label) {
        if (AddText(label, label.color, translucentItems_)) SortLater(label.GetTransform().GetPosition());
    }

    // The translucent item just written sorts by the distance of centre; one at no finite distance
    // counts as the farthest.
    void SortLater(Vector3 centre) {
        float distance = (centre - eye_).SqrMagnitude();
        if (std::isnan(distance)) distance = std::numeric_limits<float>::infinity();
        scratch_.translucent.push_back({distance, translucentItems_.Count() - 1});
    }

    struct MaterialLook {
        const Material* material = nullptr;
        Color color;
        bool lit = true;
    };

    // A material's colour and whether its shader takes the light (all but the unlit ones). The last
    // answer is kept, as neighbours share materials; nothing changes a material during the walk.
    const MaterialLook& Look(const Material& material) {
        if (&material != look_.material) {
            const std::string& shader = material.GetShader().GetName();
            look_ = {&material, material.GetColor(), shader != "Unlit Color" && shader != "Sprite"};
        }
        return look_;
    }

    const LayerMask mask_;
    const Vector3 eye_;
    ItemWriter items_;
    ItemWriter translucentItems_;
    Scratch& scratch_;
    MaterialLook look_;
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

    Scratch& scratch = ThreadScratch();
    scratch.cache.Refresh(scene, scratch.kinds);
    Walk walk(camera, list, scratch);
    walk.Draw(scratch.cache.Drawables());
    walk.Finish(scratch.cache.Canvases());
}

}  // namespace Engine
