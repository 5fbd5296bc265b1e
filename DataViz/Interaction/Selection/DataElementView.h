#pragma once

#include <string>
#include <vector>

#include "DataViz/Data/DataPoint.h"
#include "DataViz/Data/DataSeries.h"
#include "DataViz/Data/DataSet.h"
#include "Engine/Core/BlockPool.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/SideBlock.h"
#include "Engine/Core/Transform.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/TextLabel.h"

namespace DataViz::Interaction {

// The selectable, highlightable side of a chart element: the data set, series and point it shows.
// Highlighting enlarges it, lightens its colours and enlarges and annotates its value label; a
// selection outside the drill-down panel makes it the current one, and every selection is
// announced through AnySelected.
//
// Pointer enter highlights, exit un-highlights (not the current element), click selects. The element
// keeps its data set alive; the series and point belong to that data set.
class DataElementView : public Engine::Component,
                        public Engine::IPointerClickHandler,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler {
public:
    static constexpr bool AllowMultiple = false;

    static constexpr float HighlightScale = 1.08f;
    static constexpr float LabelHighlightScale = 1.75f;
    // How far a highlighted label moves towards the viewer (along its local -z).
    static constexpr float LabelHighlightPush = 0.12f;
    // How far a highlighted colour moves towards white on every channel, alpha included.
    static constexpr float HighlightLighten = 0.35f;

    // Its per-frame work is for a highlighted element only.
    DataElementView() { SetUpdating(false); }

    // The element selected outside the drill-down panel; none once it is destroyed.
    static DataElementView* Current();
    // Raised after every selection of any element, with that element.
    static Engine::Event<DataElementView&>& AnySelected();
    // Un-highlights the current element and forgets it.
    static void ClearCurrent();

    // The element view on object (reused or added) for a 3D chart piece: the object gets a collider
    // when it has none, goes to the "UI" layer, and a small enough mesh collider becomes convex.
    // None for no object.
    static DataElementView* Attach(Engine::SceneObject* object, Data::DataSetPtr dataSet, const Data::DataSeries* series,
                                   const Data::DataPoint* point);
    // Attach for a piece just made whose only renderer is renderer, with nothing below it and no image
    // (each chart element the primitive factory makes): the same element, without searching the
    // object for what its maker knows. An object attached before is attached as Attach does it.
    static DataElementView& AttachMade(Engine::SceneObject& object, Engine::Renderer& renderer, Data::DataSetPtr dataSet,
                                       const Data::DataSeries* series, const Data::DataPoint* point);
    // The element view on a UI element (reused or added): its image becomes a ray-cast target and a
    // button without a colour transition selects it, through one listener however often this runs.
    // None for no object.
    static DataElementView* AttachUi(Engine::SceneObject* object, Data::DataSetPtr dataSet,
                                     const Data::DataSeries* series, const Data::DataPoint* point);

    const Data::DataSetPtr& DataSet() const { return dataSet; }
    const Data::DataSeries* Series() const { return series; }
    const Data::DataPoint* Point() const { return point; }
    // Raised on this element's selection.
    Engine::Event<DataElementView&>& Selected() { return selected; }
    bool IsHighlighted() const { return highlighted; }

    // Takes the data and finds the renderers and the image to highlight. Colours already recorded
    // for a renderer or the image are kept: the element's look at its first attach is its own.
    void Initialize(Data::DataSetPtr data, const Data::DataSeries* dataSeries, const Data::DataPoint* dataPoint);
    // Outside a drill-down container the element becomes the current one and lights up; inside one
    // it never does (and stops being current). Announced either way.
    void NotifySelected();
    // Inside the drill-down panel (an IDrilldownContainer on its object or an ancestor).
    bool IsInDrilldownChart() const;
    void SetHighlighted(bool on);
    // The element's value label, which highlighting enlarges, pushes forward and annotates.
    void LinkLabel(Engine::Transform* label);
    // The same for a label whose text is known, as a chart that has just made it knows it.
    void LinkLabel(Engine::TextLabel& label);
    // For a label that rests elsewhere than where it was created: that creation pose becomes its
    // highlighted pose.
    void SetLabelRestPose(Engine::Vector3 localPosition, Engine::Quaternion localRotation);

    // A click on a UI element reaches its button too, which selects it: the element then leaves the
    // selection to the button, so that one click is one selection.
    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;

protected:
    // Keeps a highlighted label enlarged and annotated when the chart moved or rewrote it.
    void LateUpdate() override;
    // Gives the object its own look back before the element goes, so an element attached later
    // records the real colours and scale.
    void OnDestroy() override;

private:
    struct RendererColor {
        Engine::Ref<Engine::Renderer> renderer;
        Engine::Color original;
    };
    // What only a UI element has, apart from the many chart elements: its image and the button
    // AttachUi wired to it with its listener (a clone wires its own).
    struct UiPart {
        Engine::Ref<Engine::Image> graphic;
        Engine::Color graphicColor;
        Engine::Transient<Engine::Ref<Engine::Button>> button;
        Engine::Subscription buttonClick;
    };

    // Both attaches: known is the object's one renderer when its maker says so, else none.
    static DataElementView& AttachTo(Engine::SceneObject& object, Engine::Renderer* known, Data::DataSetPtr dataSet,
                                     const Data::DataSeries* series, const Data::DataPoint* point);
    void CacheRenderers();
    // The renderer's look as it is now; nothing for one without a material.
    void RecordRenderer(Engine::Renderer& renderer);
    void ApplyHighlightColor(bool on);
    void ApplyLabelHighlight(bool on);
    void ApplyLabelText(bool on);
    // Both links: text is the label's text, none when it has none.
    void LinkLabelWithText(Engine::Transform* label, Engine::TextLabel* text);
    static Engine::Color Lighten(Engine::Color color);
    static Engine::Color ReadColor(const Engine::Material& material);
    static void EnsureCollider(Engine::SceneObject& object);
    // The "UI" layer, and a convex collider where the mesh is small enough.
    static void ConfigureForHandPointer(Engine::SceneObject& object);

    Data::DataSetPtr dataSet;
    const Data::DataSeries* series = nullptr;
    const Data::DataPoint* point = nullptr;
    Engine::Event<DataElementView&> selected;

    // From the engine's pools: a chart builds and clears thousands of these one-entry lists.
    using RendererList = std::vector<RendererColor, Engine::BlockPoolAllocator<RendererColor>>;
    RendererList renderers;
    Engine::SideBlock<UiPart> ui;
    Engine::Vector3 originalScale = Engine::Vector3::One;
    bool initializedScale = false;
    bool hasLabelRestPose = false;
    bool highlighted = false;

    Engine::Ref<Engine::Transform> linkedLabel;
    Engine::Vector3 labelOriginalScale = Engine::Vector3::One;
    Engine::Vector3 labelOriginalPosition;
    Engine::Ref<Engine::TextLabel> linkedLabelText;
    std::string labelRestText;
    Engine::Vector3 labelRestPosition;
    Engine::Vector3 labelHighlightPosition;
    Engine::Quaternion labelRestRotation;
    Engine::Quaternion labelHighlightRotation;
};

}  // namespace DataViz::Interaction
