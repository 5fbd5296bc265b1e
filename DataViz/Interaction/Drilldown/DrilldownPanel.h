#pragma once

#include <string>
#include <string_view>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Data/Sources/Hooks/DrilldownDimension.h"
#include "DataViz/Interaction/Drilldown/DrilldownResizer.h"
#include "DataViz/Interaction/Selection/IDrilldownContainer.h"
#include "DataViz/Interaction/Selection/VisualizationResizeHandle.h"
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"
#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Visualization {
class VisualizationConfig;
}

namespace DataViz::Interaction {

class DataElementView;

// The side panel hinged at the stage's right edge, opened by the selection presenter for a selected
// chart element: its details, a loading or status text, or a drill-down chart that splits the element
// by another dimension. Above the content sit a header (title and caption) and a mode bar (a dropdown
// of "Additional data" and the dimensions on offer); at its outer edge a grab handle swings and
// widens it within limits. It keeps the stage's aspect ratio and fits what it shows into the region
// under header and mode bar. Loads run as routines under a generation: a newer load, details,
// loading or hiding stops an older one before it can show anything.
//
// A stage holds one, a child of the stage's object, created hidden. Elements of its chart never
// become the current selection (IDrilldownContainer).
class DrilldownPanel : public Engine::Component, public IDrilldownContainer {
public:
    static constexpr bool AllowMultiple = false;

    // The stage's bar: its centre's outset from the stage's edge, in stage units, and its thickness
    // and the gap between it and the panel, in metres of the world.
    static constexpr float HandleOutset = 0.04f;
    static constexpr float HandleThickness = 0.08f;
    static constexpr float GapPastHandle = 0.06f;
    // A stage scaled below this counts as scaled by this.
    static constexpr float MinStageScale = 0.0001f;
    static constexpr float DefaultWidth = 0.75f;
    static constexpr float MinWidth = 0.35f;
    static constexpr float MaxYawDegrees = 30;
    static constexpr float HeaderGap = 0.02f;
    static constexpr float ModeBarGap = 0.03f;
    static constexpr float PixelWidth = 560;
    static constexpr float Pad = 24;
    static constexpr float TitleHeight = 56;
    static constexpr float TitleGap = 12;
    static constexpr float MinContentHeight = 0.05f;
    static constexpr Engine::Color PanelColor{0.08f, 0.10f, 0.14f, 0.94f};
    static constexpr Engine::Color BodyColor{0.85f, 0.90f, 0.95f, 1.0f};
    // Joins the parts of a chart's caption.
    static constexpr std::string_view CaptionSeparator = "  \u00B7  ";

    // Authored.
    Engine::Ref<Visualization::VisualizationResizeHandle> resizeHandle;
    // The drill-down chart's parent; found or made as "ChartAnchor".
    Engine::Ref<Engine::Transform> chartAnchor;
    // Else the stage's drill-down header, else its header.
    Engine::Ref<Visualization::Elements::VizHeaderElement> headerTemplate;
    Engine::Ref<Visualization::Elements::DrilldownModeElement> modeTemplate;
    float panelWidth = DefaultWidth;

    // The stage's panel (one found below it, or a new hidden "DrilldownPanel"); none without a stage.
    static DrilldownPanel* Ensure(Visualization::IVisualizationStage* owner);
    // Takes the stage and, where none are authored, its templates.
    void BindStage(Visualization::IVisualizationStage* owner);

    bool IsOpen() const;
    void ShowDetails(DataElementView* element);
    void ShowLoading(std::string_view message, const DataElementView* selection, std::string_view dimensionLabel);
    // Leaves a running load alone, so a load can report through it.
    void ShowStatus(std::string_view message, const DataElementView* selection,
                    const Data::Sources::DrilldownDimension* dimension);
    // The configuration's view of data under the chart anchor, fitted. A configuration that cannot
    // show the data (or a pictograph without a template) shows a bar chart instead when the stage
    // has one, else the reason. Leaves a running load alone.
    void ShowChart(const Visualization::VisualizationConfig* config, Data::DataSetPtr data, const DataElementView* selection,
                   const Data::Sources::DrilldownDimension* dimension);
    // Runs the load under a new generation, stopping the one running.
    void BeginLoad(Engine::Routine routine);
    // The mode bar's options for the selection; a chosen dimension no longer offered falls back to
    // the details, on the stage too.
    void RefreshModeOptions(Visualization::IVisualizationStage* owner, const DataElementView* selection);
    // Nothing when hidden; otherwise the load stops, the chart goes, and Closed is raised.
    void Hide();
    bool ContainsTransform(const Engine::Transform* t) const;
    Engine::Event<>& Closed() { return closed; }

    // Pose (metres of the stage, degrees).
    float PanelWidth() const { return panelWidth; }
    float PanelHeight() const { return *panelHeight; }
    float PanelYaw() const { return *panelYaw; }
    float MinPanelWidth() const { return MinWidth; }
    float MinPanelYaw() const { return -MaxYawDegrees; }
    float MaxPanelYaw() const { return MaxYawDegrees; }
    // The larger of the stage's width and MinWidth; DefaultWidth without a stage.
    float MaxPanelWidth() const;
    // Half the stage's width past its centre, plus the stage bar and a gap (those at their world
    // size whatever the stage's scale), in stage units.
    float AffixedLeftLocalX() const;
    Engine::Vector3 HingeLocalPosition() const { return {AffixedLeftLocalX(), 0, 0}; }
    Engine::Vector3 LeftEdgeWorld() const;
    Engine::Transform& ChartAnchor() const;
    Visualization::VisualizationResizeHandle* ResizeHandle() const { return resizeHandle.Get(); }
    float ContentCenterY() const { return *contentCenterY; }
    float ContentHeight() const { return *contentHeight; }
    Visualization::Views::VisualizationBase* ChartView() const { return chartView->Get(); }
    Visualization::Elements::VizHeaderElement* ActiveHeader() const { return activeHeader->Get(); }
    Visualization::Elements::DrilldownModeElement* ActiveModeBar() const { return activeMode->Get(); }
    Engine::UiTextLabel* StatusText() const { return statusText->Get(); }
    Engine::UiTextLabel* TitleText() const { return titleText->Get(); }
    Engine::UiTextLabel* BodyText() const { return bodyText->Get(); }
    Engine::SceneObject* DetailsRoot() const { return detailsRoot->Get(); }
    Engine::SceneObject* StatusRoot() const { return statusRoot->Get(); }
    DrilldownResizer* Resizer() const { return resizer->Get(); }
    bool IsLoadRunning() const { return loadRoutine.IsRunning(); }

    // Width and yaw within their limits; placed, the handle synchronised, the content refitted.
    void SetPose(float width, float yawDegrees);
    void SetWidth(float width) { SetPose(width, *panelYaw); }
    // DefaultWidth (at most MaxPanelWidth) and no yaw; the handle shown exactly while open.
    void ResetPose();
    // Hinged at the stage's right edge at the current width and yaw, the stage's aspect ratio kept.
    void PlaceOnStage();

protected:
    void OnDisable() override;

private:
    Visualization::IVisualizationStage* Stage() const;
    void EnsureBuilt();
    void BuildDetails();
    void BuildStatus();
    void EnsureModeBar();
    void EnsureHeader();
    enum class Mode { Details, Chart, Status };
    void Open(Mode mode);
    void CancelLoad();
    void ClearChart();
    void ApplyHeader(std::string_view title, std::string_view caption, bool showTitle);
    void ShowHandle();
    void LayoutDetails(std::string_view body);
    void FitChart(Engine::Transform* content);
    void RefitContent();
    float PlaceHeader();
    float PlaceModeBar(float headerBlock);
    void UpdateContentRegion();
    void OnModeChanged(const std::string& value);
    // The drill-down kind the data can show: the configuration when it can, else the stage's bar
    // chart; none (with the reason) when neither can.
    const Visualization::VisualizationConfig* ResolveChartConfig(const Visualization::VisualizationConfig* config,
                                                                 Data::DataSet& data, std::string& reason) const;
    Engine::Routine RunLoad(int generation, Engine::Routine routine);
    Engine::Routine FitChartNextFrame();

    Engine::Transient<Engine::Ref<Visualization::IVisualizationStage>> stage;
    Engine::Transient<Engine::Ref<DrilldownResizer>> resizer;
    Engine::Transient<float> panelHeight{0.85f};
    Engine::Transient<float> panelYaw;
    Engine::Transient<float> contentCenterY;
    Engine::Transient<float> contentHeight;
    Engine::Transient<Engine::Ref<Engine::Canvas>> detailsCanvas;
    Engine::Transient<Engine::Ref<Engine::RectTransform>> detailsCanvasRect;
    Engine::Transient<Engine::Ref<Engine::UiTextLabel>> titleText;
    Engine::Transient<Engine::Ref<Engine::UiTextLabel>> bodyText;
    Engine::Transient<Engine::Ref<Engine::SceneObject>> detailsRoot;
    Engine::Transient<Engine::Ref<Engine::SceneObject>> statusRoot;
    Engine::Transient<Engine::Ref<Engine::UiTextLabel>> statusText;
    Engine::Transient<Engine::Ref<Visualization::Views::VisualizationBase>> chartView;
    Engine::Transient<Engine::Ref<Visualization::Elements::VizHeaderElement>> activeHeader;
    Engine::Transient<Engine::Ref<Visualization::Elements::DrilldownModeElement>> activeMode;
    Engine::Transient<bool> modeWired;
    Engine::Transient<bool> suppressModeEvents;
    Engine::RoutineHandle loadRoutine;
    Engine::RoutineHandle chartFit;
    Engine::Transient<int> loadGeneration;
    Engine::Subscription modeChanged;
    Engine::Event<> closed;
};

}  // namespace DataViz::Interaction
