#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Data/DataDetails.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Interaction/Drilldown/DrilldownContext.h"
#include "DataViz/Interaction/Drilldown/DrilldownResizer.h"
#include "DataViz/Interaction/Drilldown/SelectionPresenter.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"
#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Host/VisualizationCompatibility.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/WorldSpaceUiFactory.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Interaction {

using Visualization::IVisualizationStage;
using Visualization::VisualizationConfig;
using Visualization::VisualizationKind;

namespace {

constexpr std::string_view LoadingMessage = "Loading...";
constexpr std::string_view DefaultStatus = "Unable to load drilldown.";
constexpr std::string_view DrilldownTitle = "Drilldown";
constexpr std::string_view DetailsCaption = "Additional data";
constexpr Engine::Vector2 DetailsPixels{DrilldownPanel::PixelWidth, 280};
constexpr Engine::Vector2 StatusPixels{480, 120};
constexpr float StatusMaxWidth = 0.9f;

std::string TitleOf(const DataElementView* selection) {
    return selection != nullptr ? Data::DataFormat::PointTitle(selection->Point()) : std::string(DrilldownTitle);
}

std::string ChartTitle(const DataElementView* selection, const Data::DataSet& data) {
    if (selection != nullptr) return Data::DataFormat::PointTitle(selection->Point());
    if (!Engine::Text::IsBlank(data.title)) return data.title;
    return std::string(DrilldownTitle);
}

std::string ChartCaption(const Data::DataSet& data, const Data::Sources::DrilldownDimension* dimension) {
    std::vector<std::string> parts;
    if (dimension != nullptr && !Engine::Text::IsBlank(dimension->Label())) parts.push_back("By " + dimension->Label());
    if (!Engine::Text::IsBlank(data.title)) parts.push_back(data.title);
    if (std::string context = Data::DataDetails::ContextCaption(&data); !Engine::Text::IsBlank(context))
        parts.push_back(std::move(context));
    if (parts.empty()) return std::string(DrilldownTitle);
    std::string caption = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) caption += std::string(DrilldownPanel::CaptionSeparator) + parts[i];
    return caption;
}

}  // namespace

// ---- Making and binding -------------------------------------------------------------------------

DrilldownPanel* DrilldownPanel::Ensure(IVisualizationStage* owner) {
    if (owner == nullptr) return nullptr;
    Engine::SceneObject& stageObject = owner->StageTransform().GetSceneObject();
    // The stage's own panel is found without searching its (perhaps large) hierarchy.
    DrilldownPanel* found = owner->Drilldown();
    if (found == nullptr || !found->GetSceneObject().IsChildOf(stageObject))
        found = stageObject.GetComponentInChildren<DrilldownPanel>(true);
    if (found != nullptr) {
        found->BindStage(owner);
        found->EnsureBuilt();
        return found;
    }
    Engine::SceneObject& object = stageObject.CreateChild("DrilldownPanel");
    auto& panel = object.AddComponent<DrilldownPanel>();
    panel.BindStage(owner);
    panel.EnsureBuilt();
    object.SetActive(false);
    return &panel;
}

void DrilldownPanel::BindStage(IVisualizationStage* owner) {
    stage->Reset(owner);
    if (owner == nullptr) return;
    if (!headerTemplate)
        headerTemplate.Reset(owner->DrilldownHeaderTemplate() != nullptr ? owner->DrilldownHeaderTemplate()
                                                                          : owner->VizHeaderTemplate());
    if (!modeTemplate) modeTemplate.Reset(owner->DrilldownModeTemplate());
}

IVisualizationStage* DrilldownPanel::Stage() const {
    if (IVisualizationStage* bound = stage->Get()) return bound;
    const Engine::SceneObject* parent = GetSceneObject().GetParent();
    return parent != nullptr ? parent->GetComponentInParent<IVisualizationStage>(true) : nullptr;
}

void DrilldownPanel::EnsureBuilt() {
    if (!chartAnchor) {
        Engine::SceneObject* anchor = GetSceneObject().FindChild("ChartAnchor");
        if (anchor == nullptr) anchor = &GetSceneObject().CreateChild("ChartAnchor");
        chartAnchor.Reset(&anchor->GetTransform());
    }
    if (!*detailsRoot) {
        BuildDetails();
        BuildStatus();
        resizer->Reset(DrilldownResizer::Attach(this, resizeHandle.Get()));
        chartAnchor->GetSceneObject().SetActive(false);
        detailsRoot->Get()->SetActive(false);
        statusRoot->Get()->SetActive(false);
    } else if (!*resizer) {
        resizer->Reset(DrilldownResizer::Attach(this, resizeHandle.Get()));
    }
}

void DrilldownPanel::BuildDetails() {
    Engine::SceneObject& details = GetSceneObject().CreateChild("Details");
    Engine::Canvas& canvas = Visualization::WorldSpaceUiFactory::CreateCanvas(&details.GetTransform(), DetailsPixels, panelWidth,
                                                                              "DrilldownDetailsCanvas");
    canvas.overrideSorting = false;
    canvas.sortingOrder = 0;
    Engine::Transform& root = canvas.GetTransform();
    Engine::Image& background =
        Visualization::WorldSpaceUiFactory::CreateImage(&root, "Background", PanelColor, DetailsPixels, {0, 0});
    background.raycastTarget = true;
    Engine::UiTextLabel& title = Visualization::WorldSpaceUiFactory::CreateText(&root, "Title", "Title", 28, Engine::Color::White,
                                                                                {512, 56}, {0, 0});
    title.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Left;
    title.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    title.fontStyle = Engine::TextLabel::FontStyle::Bold;
    title.enableWordWrapping = false;
    title.overflowMode = Engine::TextLabel::OverflowMode::Ellipsis;
    Engine::UiTextLabel& body =
        Visualization::WorldSpaceUiFactory::CreateText(&root, "Body", "Body", 20, BodyColor, {512, 80}, {0, 0});
    body.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Left;
    body.verticalAlignment = Engine::TextLabel::VerticalAlignment::Top;
    body.enableWordWrapping = true;
    body.overflowMode = Engine::TextLabel::OverflowMode::Overflow;
    detailsCanvas->Reset(&canvas);
    detailsCanvasRect->Reset(&canvas.GetRectTransform());
    titleText->Reset(&title);
    bodyText->Reset(&body);
    detailsRoot->Reset(&details);
}

void DrilldownPanel::BuildStatus() {
    Engine::SceneObject& status = GetSceneObject().CreateChild("Status");
    Engine::Canvas& canvas = Visualization::WorldSpaceUiFactory::CreateCanvas(
        &status.GetTransform(), StatusPixels, std::min(panelWidth, StatusMaxWidth), "DrilldownStatusCanvas");
    Engine::UiTextLabel& label = Visualization::WorldSpaceUiFactory::CreateText(
        &canvas.GetTransform(), "StatusLabel", std::string(LoadingMessage), 28, Engine::Color::White, {440, 80}, {0, 0});
    label.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    label.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    statusText->Reset(&label);
    statusRoot->Reset(&status);
}

bool DrilldownPanel::IsOpen() const { return GetSceneObject().IsActiveSelf(); }

bool DrilldownPanel::ContainsTransform(const Engine::Transform* t) const {
    return Engine::IsAlive(t) && t->GetSceneObject().IsChildOf(GetSceneObject());
}

// ---- Modes --------------------------------------------------------------------------------------

void DrilldownPanel::Open(Mode mode) {
    EnsureBuilt();
    PlaceOnStage();
    GetSceneObject().SetActive(true);
    detailsRoot->Get()->SetActive(mode == Mode::Details);
    chartAnchor->GetSceneObject().SetActive(mode == Mode::Chart);
    statusRoot->Get()->SetActive(mode == Mode::Status);
}

void DrilldownPanel::ShowDetails(DataElementView* element) {
    if (!Engine::IsAlive(element)) return;
    CancelLoad();
    Open(Mode::Details);
    const std::string title = Data::DataFormat::PointTitle(element->Point());
    ApplyHeader(title, DetailsCaption, true);
    if (Engine::UiTextLabel* label = TitleText()) label->text = title;
    LayoutDetails(Data::DataDetails::PopupBody(element->DataSet().get(), element->Series(), element->Point()));
    ShowHandle();
}

void DrilldownPanel::ShowLoading(std::string_view message, const DataElementView* selection, std::string_view dimensionLabel) {
    CancelLoad();
    Open(Mode::Status);
    ClearChart();
    const std::string_view text = message.empty() ? LoadingMessage : message;
    const std::string caption = !dimensionLabel.empty() ? "By " + std::string(dimensionLabel) + std::string(CaptionSeparator) +
                                                              std::string(LoadingMessage)
                                                        : std::string(text);
    ApplyHeader(TitleOf(selection), caption, true);
    if (Engine::UiTextLabel* label = StatusText()) label->text = std::string(text);
    ShowHandle();
}

void DrilldownPanel::ShowStatus(std::string_view message, const DataElementView* selection,
                                const Data::Sources::DrilldownDimension* dimension) {
    Open(Mode::Status);
    ClearChart();
    ApplyHeader(TitleOf(selection), dimension != nullptr ? "By " + dimension->Label() : std::string(DrilldownTitle), true);
    if (Engine::UiTextLabel* label = StatusText()) label->text = std::string(message.empty() ? DefaultStatus : message);
    ShowHandle();
}

void DrilldownPanel::ShowChart(const VisualizationConfig* config, Data::DataSetPtr data, const DataElementView* selection,
                               const Data::Sources::DrilldownDimension* dimension) {
    Open(Mode::Chart);
    ClearChart();
    if (!data || config == nullptr) {
        ShowStatus("Unable to build drilldown chart.", selection, dimension);
        return;
    }
    if (config->Kind() == VisualizationKind::Environment) {
        ShowStatus("Environment drilldown is not available.", selection, dimension);
        return;
    }
    std::string reason;
    const VisualizationConfig* shown = ResolveChartConfig(config, *data, reason);
    if (shown == nullptr) {
        ShowStatus(reason, selection, dimension);
        return;
    }
    ApplyHeader(ChartTitle(selection, *data), ChartCaption(*data, dimension), true);
    Visualization::Views::VisualizationBase* view = shown->CreateView(&ChartAnchor());
    chartView->Reset(view);
    if (view != nullptr) {
        view->Bind(data, shown);
        FitChart(&view->GetTransform());
        chartFit.Stop();
        chartFit = StartRoutine(FitChartNextFrame());
    }
    ShowHandle();
}

const VisualizationConfig* DrilldownPanel::ResolveChartConfig(const VisualizationConfig* config, Data::DataSet& data,
                                                              std::string& reason) const {
    // A pictograph draws nothing without an icon template, whatever the rules say.
    const bool drawable = config->Kind() != VisualizationKind::Pictograph || data.pictographTemplate;
    if (drawable && Visualization::VisualizationCompatibility::IsCompatible(config, &data)) return config;
    reason = drawable ? Visualization::VisualizationCompatibility::Describe(config, &data)
                      : config->CannotShowText(data.title, "It has no icon template.");
    IVisualizationStage* owner = Stage();
    const VisualizationConfig* bars = owner != nullptr ? owner->FindConfig(VisualizationKind::Bar) : nullptr;
    if (bars != nullptr && bars != config && Visualization::VisualizationCompatibility::IsCompatible(bars, &data)) return bars;
    return nullptr;
}

Engine::Routine DrilldownPanel::FitChartNextFrame() {
    co_await Engine::NextFrame();
    if (Visualization::Views::VisualizationBase* view = ChartView(); view != nullptr && chartAnchor &&
                                                                      chartAnchor->GetSceneObject().IsActiveInHierarchy())
        FitChart(&view->GetTransform());
}

void DrilldownPanel::ClearChart() {
    if (Visualization::Views::VisualizationBase* view = ChartView()) {
        view->Clear();
        SceneObjectUtil::DestroySafe(&view->GetSceneObject());
    }
    chartView->Reset();
    if (chartAnchor) SceneObjectUtil::DestroyChildren(chartAnchor.Get());
}

void DrilldownPanel::Hide() {
    if (!GetSceneObject().IsActiveSelf()) return;
    CancelLoad();
    ClearChart();
    if (auto* header = ActiveHeader()) header->Hide();
    if (auto* mode = ActiveModeBar()) mode->Hide();
    GetSceneObject().SetActive(false);
    closed.Raise();
}

void DrilldownPanel::OnDisable() { CancelLoad(); }

// ---- Loads --------------------------------------------------------------------------------------

void DrilldownPanel::CancelLoad() {
    ++*loadGeneration;
    loadRoutine.Stop();
    loadRoutine.Reset();
}

void DrilldownPanel::BeginLoad(Engine::Routine routine) {
    CancelLoad();
    const int generation = ++*loadGeneration;
    loadRoutine = StartRoutine(RunLoad(generation, std::move(routine)));
}

Engine::Routine DrilldownPanel::RunLoad(int generation, Engine::Routine routine) {
    if (routine.IsValid()) co_await std::move(routine);
    if (generation == *loadGeneration) loadRoutine.Reset();
}

// ---- Mode bar -----------------------------------------------------------------------------------

void DrilldownPanel::EnsureModeBar() {
    if (!*activeMode) {
        Visualization::Elements::DrilldownModeElement* source = modeTemplate.Get();
        if (source == nullptr && Stage() != nullptr) source = Stage()->DrilldownModeTemplate();
        if (source == nullptr) return;
        auto& clone = Engine::Instantiate(*source, &GetSceneObject(), Engine::ParentPose::KeepLocal);
        clone.GetSceneObject().SetName("DrilldownMode");
        clone.GetSceneObject().SetActive(false);
        activeMode->Reset(&clone);
    }
    if (*modeWired) return;
    if (WorldSpaceDropdown* dropdown = ActiveModeBar()->Dropdown()) {
        modeChanged = dropdown->Changed().Subscribe(*this, [this](const std::string& value) { OnModeChanged(value); });
        *modeWired = true;
    }
}

void DrilldownPanel::RefreshModeOptions(IVisualizationStage* owner, const DataElementView* selection) {
    EnsureBuilt();
    EnsureModeBar();
    WorldSpaceDropdown* dropdown = ActiveModeBar() != nullptr ? ActiveModeBar()->Dropdown() : nullptr;
    if (dropdown == nullptr) return;
    if (owner != nullptr) stage->Reset(owner);
    IVisualizationStage* bound = Stage();

    std::vector<WorldSpaceDropdown::Option> options;
    for (const auto& [label, value] : DrilldownContext::ModeOptions(bound, selection)) options.push_back({label, value});
    std::string wanted = bound != nullptr ? bound->ActiveDrilldownBy().value_or("") : "";
    if (std::none_of(options.begin(), options.end(), [&wanted](const auto& option) { return option.value == wanted; })) wanted.clear();

    *suppressModeEvents = true;
    dropdown->SetOptions(options, wanted);
    *suppressModeEvents = false;
    if (bound != nullptr) bound->SetDrilldownBy(dropdown->Value());
    PlaceModeBar(PlaceHeader());
}

void DrilldownPanel::OnModeChanged(const std::string& value) {
    if (*suppressModeEvents) return;
    IVisualizationStage* bound = Stage();
    SelectionPresenter* presenter = nullptr;
    if (bound != nullptr) {
        bound->SetDrilldownBy(value);
        presenter = bound->EnsureSelectionPresenter();
    } else {
        presenter = GetScene().FindFirst<SelectionPresenter>(true);
    }
    if (presenter != nullptr) presenter->RepresentCurrent();
}

}  // namespace DataViz::Interaction
