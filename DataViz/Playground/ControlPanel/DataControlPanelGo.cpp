// Go of DataControlPanel: the choices become one request to the stage.
#include "DataViz/Data/DatePresets.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Hooks/IApiHook.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "Engine/Text/Text.h"

namespace DataViz::Playground {

namespace {

constexpr std::string_view SignInFirstText = "Please sign in to load data.";

}  // namespace

void DataControlPanel::OnGoPressed() {
    Interaction::WorldSpaceDropdown::CloseAny();
    if (!Data::Sources::ApiAuthSession::IsAuthenticated()) {
        ApplySignInState(false);
        SetLoginStatus(SignInFirstText);
        return;
    }
    UpdateGoEnabling();
    // Without a kind on offer Go is off: a press that still arrives asks for no chart the user never chose.
    if (!representationDropdown || representationDropdown->Values().empty()) return;
    Data::DataQueryFilters filters = BuildFilters();
    const std::string dataId = SelectedDataId();
    const Visualization::VisualizationKind kind = ChosenKind();
    Visualization::IVisualizationStage& stage = Visualization::IVisualizationStage::Resolve();
    filters.drilldownBy = stage.ActiveDrilldownBy().value_or("");
    // Said before the request, which may end inside the call; its outcome then stands.
    SetStatus(LoadingText);
    stage.SubmitRequest(&filters, dataId, kind);
    const Data::Sources::DataCatalog* catalog = Catalog();
    if (catalog == nullptr || !catalog->IsLoading()) UpdateStatusLine();
    UpdateGoEnabling();
}

Data::DataQueryFilters DataControlPanel::BuildFilters() const {
    const Data::Sources::IApiHook* hook = SelectedHook();
    Data::DataQueryFilters filters;
    if (hook != nullptr) filters.dataType = std::string(hook->Id());
    filters.country = Trimmed(countryDropdown);
    filters.province = Trimmed(provinceDropdown);
    filters.city = Trimmed(cityDropdown);
    const std::optional<std::string> genderOrStatus = Trimmed(genderDropdown);
    if (hook != nullptr && hook->ShowsGender()) filters.gender = genderOrStatus;
    if (hook != nullptr && hook->ShowsStatus()) filters.status = genderOrStatus;
    if (hook != nullptr && hook->ShowsGroupBy()) filters.groupBy = Trimmed(groupByDropdown);
    if (IsPeriodControlEnabled()) {
        filters.period = Trimmed(periodDropdown);
        if (!filters.period && !hook->ShowsEventName() && hook->DefaultPeriod())
            filters.period = std::string(*hook->DefaultPeriod());
    }
    if (IsEventControlEnabled()) filters.eventName = Trimmed(eventDropdown);
    if (hook != nullptr && hook->ShowsProximity()) filters.proximityDistance = Trimmed(proximityDropdown);
    Data::DatePresets::Apply(Data::DatePresets::Parse(dateDropdown ? dateDropdown->Value() : std::string()), &filters);
    if (hook != nullptr && hook->ShowsAge()) ApplyAgeBand(ageDropdown ? ageDropdown->Value() : std::string(), filters);
    if (hook != nullptr) filters.SanitizeLocationParents();
    return filters;
}

void DataControlPanel::ApplyAgeBand(std::string_view band, Data::DataQueryFilters& filters) {
    filters.age.reset();
    filters.ageMin.reset();
    filters.ageMax.reset();
    if (Engine::Text::IsBlank(band)) return;
    const std::size_t dash = band.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash == band.size() - 1) return;
    filters.ageMin = std::string(band.substr(0, dash));
    filters.ageMax = std::string(band.substr(dash + 1));
}

Visualization::VisualizationKind DataControlPanel::ChosenKind() const {
    const std::string value = representationDropdown ? representationDropdown->Value() : std::string();
    return Visualization::ParseVisualizationKind(value).value_or(Visualization::VisualizationKind::Bar);
}

}  // namespace DataViz::Playground
