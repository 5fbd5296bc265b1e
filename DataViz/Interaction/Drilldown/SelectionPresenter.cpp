#include "DataViz/Interaction/Drilldown/SelectionPresenter.h"

#include <optional>
#include <utility>

#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Drilldown/DrilldownDimensions.h"
#include "DataViz/Data/Sources/Drilldown/DrilldownQuery.h"
#include "DataViz/Interaction/Drilldown/DrilldownContext.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Text/Text.h"

namespace DataViz::Interaction {

using Visualization::IVisualizationStage;
using Visualization::VisualizationKind;

namespace {

constexpr std::string_view LoadingText = "Loading drilldown...";
constexpr std::string_view NoConfigText = "No visualization config for drilldown.";
constexpr std::string_view DefaultErrorText = "Unable to load drilldown.";

}  // namespace

void SelectionPresenter::OnEnable() {
    anySelected.Unsubscribe();
    anySelected = DataElementView::AnySelected().Subscribe(*this, [this](DataElementView& view) { OnSelected(view); });
    SubscribeHost();
    SubscribePanel();
}

void SelectionPresenter::OnDisable() {
    anySelected.Unsubscribe();
    hostChanged.Unsubscribe();
    panelClosed.Unsubscribe();
}

void SelectionPresenter::SetPanel(DrilldownPanel* value) {
    panelClosed.Unsubscribe();
    panel->Reset(value);
    SubscribePanel();
}

void SelectionPresenter::SetHost(Visualization::VisualizationHost* value) {
    hostChanged.Unsubscribe();
    host->Reset(value);
    SubscribeHost();
    EnsurePanel();
}

void SelectionPresenter::SubscribePanel() {
    panelClosed.Unsubscribe();
    if (DrilldownPanel* target = Panel(); target != nullptr && IsActiveAndEnabled())
        panelClosed = target->Closed().Subscribe(*this, [this] { OnPanelClosed(); });
}

void SelectionPresenter::SubscribeHost() {
    hostChanged.Unsubscribe();
    if (Visualization::VisualizationHost* target = Host(); target != nullptr && IsActiveAndEnabled())
        hostChanged = target->Changed().Subscribe(*this, [this] { Hide(); });
}

void SelectionPresenter::EnsurePanel() {
    if (Panel() == nullptr) SetPanel(IVisualizationStage::Resolve().EnsureDrilldownPanel());
}

void SelectionPresenter::RepresentCurrent() {
    if (DataElementView* view = CurrentSelection()) Present(*view);
}

void SelectionPresenter::OnSelected(DataElementView& view) {
    EnsurePanel();
    DrilldownPanel* target = Panel();
    if (target != nullptr && target->ContainsTransform(&view.GetTransform())) return;
    if (&view == CurrentSelection() && target != nullptr && target->IsOpen()) {
        Hide();
        return;
    }
    if (DataElementView* previous = CurrentSelection(); previous != nullptr && previous != &view) previous->SetHighlighted(false);
    last->Reset(&view);
    Present(view);
}

void SelectionPresenter::Present(DataElementView& view) {
    EnsurePanel();
    DrilldownPanel* target = Panel();
    if (target == nullptr) return;
    IVisualizationStage& stage = IVisualizationStage::Resolve();
    target->RefreshModeOptions(&stage, &view);
    const std::string id = stage.ActiveDrilldownBy().value_or("");
    const DrilldownContext context = DrilldownContext::Of(&stage, &view);
    if (!Engine::Text::IsBlank(id) && !context.environment) {
        if (const auto* dimension = Data::Sources::DrilldownDimensions::Find(context.hook, id)) {
            target->ShowLoading(LoadingText, &view, dimension->Label());
            target->BeginLoad(LoadDrilldown(&view, *dimension));
            return;
        }
        stage.SetDrilldownBy("");
    }
    target->ShowDetails(&view);
}

Engine::Routine SelectionPresenter::LoadDrilldown(Engine::Ref<DataElementView> view, Data::Sources::DrilldownDimension dimension) {
    IVisualizationStage& stage = IVisualizationStage::Resolve();
    Visualization::VisualizationHost* shownBy = Host() != nullptr ? Host() : stage.BoundHost();
    Engine::Ref<Data::Sources::DataCatalog> catalog = shownBy != nullptr ? shownBy->Catalog() : nullptr;
    const Data::DataQueryFilters filters = DrilldownContext::BaseFilters(&stage);
    std::string preferred = stage.QueuedDataId();
    if (preferred.empty() && shownBy != nullptr && shownBy->CurrentDataSet()) preferred = shownBy->CurrentDataSet()->id;
    if (dimension.Strategy() == Data::Sources::DrilldownStrategy::Aspect && dimension.AspectDatasetId() &&
        !dimension.AspectDatasetId()->empty())
        preferred = *dimension.AspectDatasetId();

    Data::DataSetPtr result;
    std::string error;
    co_await Data::Sources::DrilldownQuery::Load(
        catalog.Get(), &filters, view ? view->Point() : nullptr, &dimension, preferred,
        [&result](const Data::DataSetPtr& data) { result = data; }, [&error](const std::string& text) { error = text; });

    DrilldownPanel* target = Panel();
    if (target == nullptr || !view || view.Get() != CurrentSelection()) co_return;
    if (!result) {
        target->ShowStatus(error.empty() ? DefaultErrorText : std::string_view(error), view.Get(), &dimension);
        co_return;
    }
    Engine::Ref<Visualization::VisualizationHost> host = Host() != nullptr ? Host() : stage.BoundHost();
    const Visualization::VisualizationConfig* current = host ? host->CurrentConfig() : nullptr;
    const VisualizationKind kind = current != nullptr ? current->Kind() : stage.QueuedKind();
    if (kind == VisualizationKind::Environment) {
        target->ShowDetails(view.Get());
        co_return;
    }
    const Visualization::VisualizationConfig* config = stage.FindConfig(kind);
    if (config == nullptr) config = current;
    // A drill-down set is new to the catalog: it takes the icon template of its own id or of the
    // set it was drilled from.
    if (!result->pictographTemplate && catalog) {
        Engine::SceneObject* icon = catalog->PictographFor(result->id);
        result->pictographTemplate.Reset(icon != nullptr ? icon : catalog->PictographFor(preferred));
    }
    if (config != nullptr)
        target->ShowChart(config, result, view.Get(), &dimension);
    else
        target->ShowStatus(NoConfigText, view.Get(), &dimension);
}

void SelectionPresenter::ForgetLast() {
    if (DataElementView* previous = CurrentSelection()) previous->SetHighlighted(false);
    last->Reset();
}

void SelectionPresenter::Hide() {
    ForgetLast();
    DataElementView::ClearCurrent();
    if (DrilldownPanel* target = Panel(); target != nullptr && target->IsOpen()) {
        *suppressingClosed = true;
        target->Hide();
        *suppressingClosed = false;
    }
}

void SelectionPresenter::OnPanelClosed() {
    if (*suppressingClosed) return;
    ForgetLast();
    DataElementView::ClearCurrent();
}

}  // namespace DataViz::Interaction
