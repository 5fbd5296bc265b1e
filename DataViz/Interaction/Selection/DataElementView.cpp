#include "DataViz/Interaction/Selection/DataElementView.h"

#include <algorithm>
#include <utility>

#include "DataViz/Core/MaterialColors.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Interaction/Selection/IDrilldownContainer.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/XR/HandPointerInteractable.h"

namespace DataViz::Interaction {

namespace {

// Mesh colliders of this many indices (first sub-mesh) become convex, as the hand pointer needs.
constexpr int MinConvexIndices = 3;
constexpr int MaxConvexIndices = 767;

struct Selection {
    Engine::Ref<DataElementView> current;
    Engine::Event<DataElementView&> anySelected;
};

Selection& TheSelection() {
    static Engine::ProcessStatic<Selection> selection;
    return *selection;
}

}  // namespace

DataElementView* DataElementView::Current() { return TheSelection().current.Get(); }

Engine::Event<DataElementView&>& DataElementView::AnySelected() { return TheSelection().anySelected; }

void DataElementView::ClearCurrent() {
    Selection& selection = TheSelection();
    if (DataElementView* current = selection.current.Get()) current->SetHighlighted(false);
    selection.current.Reset();
}

DataElementView* DataElementView::Attach(Engine::SceneObject* object, Data::DataSetPtr dataSet,
                                         const Data::DataSeries* series, const Data::DataPoint* point) {
    if (!Engine::IsAlive(object)) return nullptr;
    return &AttachTo(*object, nullptr, std::move(dataSet), series, point);
}

DataElementView& DataElementView::AttachMade(Engine::SceneObject& object, Engine::Renderer& renderer,
                                             Data::DataSetPtr dataSet, const Data::DataSeries* series,
                                             const Data::DataPoint* point) {
    return AttachTo(object, &renderer, std::move(dataSet), series, point);
}

DataElementView& DataElementView::AttachTo(Engine::SceneObject& object, Engine::Renderer* known, Data::DataSetPtr dataSet,
                                           const Data::DataSeries* series, const Data::DataPoint* point) {
    EnsureCollider(object);
    ConfigureForHandPointer(object);
    auto& element = object.GetOrAddComponent<DataElementView>();
    // A first attach of a piece whose renderer is known records it alone; any other finds them all.
    if (known != nullptr && element.renderers.empty() && element.ui.Find() == nullptr) {
        element.dataSet = std::move(dataSet);
        element.series = series;
        element.point = point;
        element.RecordRenderer(*known);
    } else {
        element.Initialize(std::move(dataSet), series, point);
    }
    object.GetOrAddComponent<Engine::HandPointerInteractable>();
    return element;
}

DataElementView* DataElementView::AttachUi(Engine::SceneObject* object, Data::DataSetPtr dataSet,
                                           const Data::DataSeries* series, const Data::DataPoint* point) {
    if (!Engine::IsAlive(object)) return nullptr;
    auto& element = object->GetOrAddComponent<DataElementView>();
    element.Initialize(std::move(dataSet), series, point);
    Engine::Image* image = object->GetComponent<Engine::Image>();
    if (image != nullptr) image->raycastTarget = true;
    auto& button = object->GetOrAddComponent<Engine::Button>();
    button.targetGraphic = image;
    // The element shows its own highlight; the button never recolours it.
    button.transition = Engine::Selectable::Transition::None;
    // Replacing the subscription removes the listener an earlier call added.
    UiPart& ui = element.ui.Get();
    ui.buttonClick = button.onClick.Subscribe(element, [view = &element] { view->NotifySelected(); });
    *ui.button = &button;
    return &element;
}

void DataElementView::Initialize(Data::DataSetPtr data, const Data::DataSeries* dataSeries,
                                 const Data::DataPoint* dataPoint) {
    dataSet = std::move(data);
    series = dataSeries;
    point = dataPoint;
    CacheRenderers();
}

void DataElementView::NotifySelected() {
    Selection& selection = TheSelection();
    if (!IsInDrilldownChart()) {
        // The previous current element is un-highlighted by whoever presents the selection.
        selection.current = this;
        SetHighlighted(true);
    } else if (selection.current.Get() == this) {
        selection.current.Reset();
    }
    selected.Raise(*this);
    selection.anySelected.Raise(*this);
}

bool DataElementView::IsInDrilldownChart() const {
    return GetComponentInParent<IDrilldownContainer>(true) != nullptr;
}

void DataElementView::SetHighlighted(bool on) {
    Engine::Transform* label = linkedLabel.Get();
    if (on && !highlighted && label != nullptr) {
        labelOriginalScale = label->GetLocalScale();
        if (!hasLabelRestPose) labelOriginalPosition = label->GetLocalPosition();
    }
    highlighted = on;
    SetUpdating(on);
    Engine::Transform& transform = GetTransform();
    if (!initializedScale) {
        originalScale = transform.GetLocalScale();
        initializedScale = true;
    }
    transform.SetLocalScale(on ? originalScale * HighlightScale : originalScale);
    ApplyLabelHighlight(on);
    ApplyHighlightColor(on);
}

void DataElementView::LinkLabel(Engine::Transform* label) {
    LinkLabelWithText(label, label != nullptr ? label->GetComponent<Engine::TextLabel>() : nullptr);
}

void DataElementView::LinkLabel(Engine::TextLabel& label) { LinkLabelWithText(&label.GetTransform(), &label); }

void DataElementView::LinkLabelWithText(Engine::Transform* label, Engine::TextLabel* text) {
    linkedLabel = label;
    if (label == nullptr) return;
    labelOriginalScale = label->GetLocalScale();
    labelOriginalPosition = label->GetLocalPosition();
    linkedLabelText = text;
    labelRestText = text != nullptr ? text->text : std::string();
}

void DataElementView::SetLabelRestPose(Engine::Vector3 localPosition, Engine::Quaternion localRotation) {
    Engine::Transform* label = linkedLabel.Get();
    if (label == nullptr) return;
    labelHighlightPosition = labelOriginalPosition;
    labelHighlightRotation = label->GetLocalRotation();
    labelRestPosition = localPosition;
    labelRestRotation = localRotation;
    hasLabelRestPose = true;
    ApplyLabelHighlight(highlighted);
}

void DataElementView::OnPointerClick(Engine::PointerEventData&) {
    const UiPart* own = ui.Find();
    if (own == nullptr || !own->button->Get()) NotifySelected();
}

void DataElementView::OnPointerEnter(Engine::PointerEventData&) { SetHighlighted(true); }

void DataElementView::OnPointerExit(Engine::PointerEventData&) {
    if (Current() != this) SetHighlighted(false);
}

void DataElementView::LateUpdate() {
    if (highlighted) ApplyLabelHighlight(true);
}

void DataElementView::OnDestroy() {
    if (highlighted) SetHighlighted(false);
}

void DataElementView::CacheRenderers() {
    const Engine::SceneObject& object = GetSceneObject();
    // A first attach (every chart element's) fills the list in place; a later one keeps the colours
    // recorded before.
    const bool firstAttach = renderers.empty();
    RendererList found;
    object.ForEachComponentInChildren<Engine::Renderer>(true, [&](Engine::Renderer& renderer) {
        if (firstAttach) {
            RecordRenderer(renderer);
            return;
        }
        const auto recorded = std::find_if(renderers.begin(), renderers.end(),
                                           [&](const RendererColor& known) { return known.renderer == &renderer; });
        if (recorded != renderers.end())
            found.push_back({&renderer, recorded->original});
        else if (const Engine::Material* material = renderer.PeekSharedMaterial())
            found.push_back({&renderer, ReadColor(*material)});
    });
    if (!firstAttach) renderers = std::move(found);

    Engine::Image* image = GetComponent<Engine::Image>();
    if (image == nullptr && ui.Find() == nullptr) return;
    UiPart& own = ui.Get();
    if (image != nullptr && own.graphic != image) own.graphicColor = image->color;
    own.graphic = image;
}

void DataElementView::RecordRenderer(Engine::Renderer& renderer) {
    // Read only: the renderer gets its own copy when a highlight first writes it.
    if (const Engine::Material* material = renderer.PeekSharedMaterial())
        renderers.push_back({&renderer, ReadColor(*material)});
}

void DataElementView::ApplyHighlightColor(bool on) {
    for (RendererColor& entry : renderers) {
        Engine::Renderer* renderer = entry.renderer.Get();
        if (renderer == nullptr) continue;
        if (const auto material = renderer->GetMaterial())
            MaterialColors::Write(*material, on ? Lighten(entry.original) : entry.original);
    }
    const UiPart* own = ui.Find();
    if (Engine::Image* image = own != nullptr ? own->graphic.Get() : nullptr)
        image->color = on ? Lighten(own->graphicColor) : own->graphicColor;
}

void DataElementView::ApplyLabelHighlight(bool on) {
    Engine::Transform* label = linkedLabel.Get();
    if (label == nullptr) return;
    label->SetLocalScale(on ? labelOriginalScale * LabelHighlightScale : labelOriginalScale);
    ApplyLabelText(on);
    const Engine::Vector3 push{0, 0, -LabelHighlightPush};
    if (hasLabelRestPose) {
        label->SetLocalPosition(on ? labelHighlightPosition + push : labelRestPosition);
        label->SetLocalRotation(on ? labelHighlightRotation : labelRestRotation);
    } else {
        label->SetLocalPosition(on ? labelOriginalPosition + push : labelOriginalPosition);
    }
}

void DataElementView::ApplyLabelText(bool on) {
    Engine::TextLabel* text = linkedLabelText.Get();
    if (text == nullptr || point == nullptr || labelRestText.empty()) return;
    // At rest (every element as its chart builds) the text is compared, not copied first.
    if (!on) {
        if (text->text != labelRestText) text->text = labelRestText;
        return;
    }
    const std::string value = Data::DataFormat::Value(point->value, series != nullptr ? series->unit : std::string());
    std::string wanted = "<size=75%> </size>\n" + labelRestText + "\n<size=75%>" + value + "</size>";
    if (text->text != wanted) text->text = std::move(wanted);
}

Engine::Color DataElementView::Lighten(Engine::Color color) {
    const auto channel = [](float c) { return c + (1.0f - c) * HighlightLighten; };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Engine::Color DataElementView::ReadColor(const Engine::Material& material) {
    // The main colour is "_BaseColor" where the shader has it, else "_Color": read with one lookup,
    // not one per name tried.
    return material.GetColor();
}

void DataElementView::EnsureCollider(Engine::SceneObject& object) {
    if (object.GetComponent<Engine::Collider>() != nullptr) return;
    const auto* filter = object.GetComponent<Engine::MeshFilter>();
    if (filter != nullptr && filter->GetSharedMesh())
        object.AddComponent<Engine::MeshCollider>().SetSharedMesh(filter->GetSharedMesh());
    else
        object.AddComponent<Engine::BoxCollider>();
}

void DataElementView::ConfigureForHandPointer(Engine::SceneObject& object) {
    // A built-in name, which no definition renames: looked up once, not for each of a chart's elements.
    static const int ui = Engine::Layers::NameToLayer("UI");
    if (ui >= 0) object.SetLayer(ui);
    auto* collider = object.GetComponent<Engine::MeshCollider>();
    if (collider == nullptr) return;
    const std::shared_ptr<Engine::Mesh> mesh = collider->GetSharedMesh();
    if (!mesh) return;
    const int indices = mesh->GetIndexCount(0);
    if (indices < MinConvexIndices || indices > MaxConvexIndices) return;
    // Detached and attached again, so the collider rebuilds its shape as a convex one.
    collider->SetSharedMesh(nullptr);
    collider->convex = true;
    collider->SetSharedMesh(mesh);
}

}  // namespace DataViz::Interaction
