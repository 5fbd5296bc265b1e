// The data canvas of DataControlPanel: option lists, enabled states, rows, captions, the
// filter-options request and the status line.
#include <algorithm>
#include <utility>

#include "DataViz/Core/SceneSettings.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DatePresets.h"
#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Playground {

using Data::Sources::ApiHookRegistry;
using Data::Sources::IApiHook;
using Interaction::WorldSpaceDropdown;

namespace {

constexpr std::string_view CityGrouping = "city";

// Sets the flag for the scope and gives its earlier value back after, so nested refreshes stay quiet.
class SuppressScope {
public:
    explicit SuppressScope(bool& flag) : flag_(flag), previous_(std::exchange(flag, true)) {}
    ~SuppressScope() { flag_ = previous_; }
    SuppressScope(const SuppressScope&) = delete;
    SuppressScope& operator=(const SuppressScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

bool Contains(const DataControlPanel::Options& options, std::string_view value) {
    return std::any_of(options.begin(), options.end(), [value](const auto& option) { return option.value == value; });
}

template <typename Pairs>
DataControlPanel::Options FromChoices(const Pairs& choices) {
    DataControlPanel::Options options;
    for (const auto& [label, value] : choices) options.push_back({label, value});
    return options;
}

std::string ValueOf(const Engine::Ref<WorldSpaceDropdown>& dropdown) { return dropdown ? dropdown->Value() : std::string(); }

void Quietly(const Engine::Ref<WorldSpaceDropdown>& dropdown, std::string_view value) {
    if (dropdown) dropdown->SetValue(value, false);
}

void Enable(const Engine::Ref<WorldSpaceDropdown>& dropdown, bool enabled) {
    if (dropdown) dropdown->SetInteractable(enabled);
}

bool IsOccurrenceAspect(std::string_view dataId) {
    return Engine::Text::EqualsIgnoreCase(dataId, "climate-events") || Engine::Text::EqualsIgnoreCase(dataId, "deforestation-events");
}

}  // namespace

const DataControlPanel::Options& DataControlPanel::GroupByChoices() {
    static const Options choices{{"All", ""},          {"Country", "country"}, {"Province", "province"},
                                 {"City", "city"},     {"Status", "status"},   {"Gender", "gender"}};
    return choices;
}

const DataControlPanel::Options& DataControlPanel::CitizenGroupByChoices() {
    static const Options choices{
        {"All", ""}, {"Country", "country"}, {"Province", "province"}, {"City", "city"}, {"Status", "status"}};
    return choices;
}

const std::vector<std::string>& DataControlPanel::DefaultCitizenStatuses() {
    static const std::vector<std::string> statuses{"acknowledged", "placed", "received"};
    return statuses;
}

const DataControlPanel::Options& DataControlPanel::AgeBands() {
    static const Options bands{
        {"All ages", ""}, {"Children (0-17)", "0-17"}, {"Adults (18-64)", "18-64"}, {"Seniors (65+)", "65-120"}};
    return bands;
}

const DataControlPanel::Options& DataControlPanel::ProximityOptions() {
    static const Options options{{"All distances", ""}, {"Within 1 km", "1"},   {"Within 5 km", "5"},
                                 {"Within 10 km", "10"}, {"Within 25 km", "25"}, {"Within 50 km", "50"}};
    return options;
}

DataControlPanel::Options DataControlPanel::WithAll(const std::vector<std::string>& values) {
    Options options{{"All", ""}};
    for (const std::string& value : values) {
        if (Engine::Text::IsBlank(value)) continue;
        const bool present = std::any_of(options.begin(), options.end(), [&value](const Option& option) {
            return Engine::Text::EqualsIgnoreCase(option.value, value);
        });
        if (!present) options.push_back({Data::DataFormat::TitleCase(value), value});
    }
    return options;
}

const IApiHook* DataControlPanel::SelectedHook() const {
    if (const IApiHook* hook = ApiHookRegistry::Find(ValueOf(dataTypeDropdown))) return hook;
    return ApiHookRegistry::Default();
}

std::string DataControlPanel::SelectedDataId() const {
    std::string aspect = ValueOf(aspectDropdown);
    const IApiHook* hook = SelectedHook();
    if (hook != nullptr && aspect.empty()) return std::string(hook->DefaultDatasetId());
    return aspect;
}

bool DataControlPanel::IsPeriodControlEnabled() const {
    const IApiHook* hook = SelectedHook();
    return hook != nullptr && hook->IsPeriodEnabled(SelectedDataId());
}

bool DataControlPanel::IsEventControlEnabled() const {
    const IApiHook* hook = SelectedHook();
    return hook != nullptr && hook->ShowsEventName() && !IsOccurrenceAspect(SelectedDataId());
}

void DataControlPanel::WireDataControls() {
    UnwireDataControls();
    if (!HasDataControls()) return;
    auto& subscriptions = dataControlSubscriptions;
    const auto on = [this, &subscriptions](const Engine::Ref<WorldSpaceDropdown>& dropdown, auto reaction) {
        subscriptions.push_back(dropdown->Changed().Subscribe(*this, [this, reaction](const std::string&) {
            if (!*suppressUiEvents) (this->*reaction)();
        }));
    };
    on(dataTypeDropdown, &DataControlPanel::OnDataTypeChanged);
    on(aspectDropdown, &DataControlPanel::OnAspectChanged);
    on(representationDropdown, &DataControlPanel::OnRepresentationChanged);
    on(periodDropdown, &DataControlPanel::UpdateEnabledStates);
    on(dateDropdown, &DataControlPanel::UpdateEnabledStates);
    const auto onLocation = [this, &subscriptions](const Engine::Ref<WorldSpaceDropdown>& dropdown, bool province, bool city,
                                                   bool request) {
        subscriptions.push_back(dropdown->Changed().Subscribe(*this, [=, this](const std::string&) {
            if (!*suppressUiEvents) OnLocationChanged(province, city, request);
        }));
    };
    onLocation(countryDropdown, true, true, true);
    onLocation(provinceDropdown, false, true, true);
    onLocation(cityDropdown, false, false, false);
    subscriptions.push_back(goButton->onClick.Subscribe(*this, [this] { OnGoPressed(); }));
    *controlsWired = true;
}

void DataControlPanel::UnwireDataControls() {
    if (!*controlsWired) return;
    dataControlSubscriptions.clear();
    *controlsWired = false;
}

void DataControlPanel::SubscribeCatalog() {
    UnsubscribeCatalog();
    Data::Sources::DataCatalog* catalog = Catalog();
    if (catalog == nullptr) return;
    catalogChanged = catalog->Changed().Subscribe(*this, [this] {
        UpdateGoEnabling();
        UpdateStatusLine();
    });
    catalogFilterOptionsChanged = catalog->FilterOptionsChanged().Subscribe(*this, [this] { OnFilterOptionsChanged(); });
}

void DataControlPanel::UnsubscribeCatalog() {
    catalogChanged.Unsubscribe();
    catalogFilterOptionsChanged.Unsubscribe();
}

void DataControlPanel::RefreshAllOptions() {
    {
        SuppressScope quiet(*suppressUiEvents);
        RefreshDataTypeOptions();
        RefreshAspectOptions();
        RefreshGroupByOptions();
        RefreshPeriodOptions();
        RefreshDateOptions();
        RefreshEventOptions();
        if (ageDropdown) ageDropdown->SetOptions(AgeBands(), ageDropdown->Value());
        if (proximityDropdown) proximityDropdown->SetOptions(ProximityOptions(), proximityDropdown->Value());
        RefreshRepresentationOptions();
    }
    *suppressUiEvents = false;
    RefreshLocationOptions();
}

void DataControlPanel::RefreshDataTypeOptions() {
    if (!dataTypeDropdown) return;
    SuppressScope quiet(*suppressUiEvents);
    const std::optional<std::string> mainId = SceneSettings::MainDatasetId();
    const IApiHook* main = mainId ? ApiHookRegistry::Find(*mainId) : nullptr;
    Options options;
    if (main != nullptr) options.push_back({std::string(main->Label()), std::string(main->Id())});
    for (const IApiHook* hook : ApiHookRegistry::All())
        if (main == nullptr || !Engine::Text::EqualsIgnoreCase(hook->Id(), main->Id()))
            options.push_back({std::string(hook->Label()), std::string(hook->Id())});
    const IApiHook* selected = ApiHookRegistry::Find(dataTypeDropdown->Value());
    if (selected == nullptr) selected = main != nullptr ? main : ApiHookRegistry::Default();
    dataTypeDropdown->SetOptions(options, selected != nullptr ? selected->Id() : std::string_view());
}

void DataControlPanel::RefreshAspectOptions() {
    if (!aspectDropdown) return;
    SuppressScope quiet(*suppressUiEvents);
    Options options;
    if (const IApiHook* hook = SelectedHook())
        for (const auto& [id, label] : hook->Aspects()) options.push_back({label, id});
    aspectDropdown->SetOptions(options, aspectDropdown->Value());
}

void DataControlPanel::RefreshGroupByOptions() {
    const IApiHook* hook = SelectedHook();
    if (!groupByDropdown || hook == nullptr || !hook->ShowsGroupBy()) return;
    SuppressScope quiet(*suppressUiEvents);
    const Options& options = hook->ShowsStatus() && !hook->ShowsGender() ? CitizenGroupByChoices() : GroupByChoices();
    // A dropdown filled for the first time reads "" (All), which every list holds: city is the default.
    const bool firstFill = groupByDropdown->Values().empty();
    const std::string current = groupByDropdown->Value();
    groupByDropdown->SetOptions(options, !firstFill && Contains(options, current) ? std::string_view(current) : CityGrouping);
}

void DataControlPanel::RefreshPeriodOptions() {
    const IApiHook* hook = SelectedHook();
    if (!periodDropdown || hook == nullptr) return;
    SuppressScope quiet(*suppressUiEvents);
    const Options options = FromChoices(hook->PeriodChoices());
    const std::string current = periodDropdown->Value();
    const std::string fallback(hook->DefaultPeriod().value_or(""));
    periodDropdown->SetOptions(options, Contains(options, current) ? current : fallback);
}

void DataControlPanel::RefreshDateOptions() {
    if (!dateDropdown) return;
    SuppressScope quiet(*suppressUiEvents);
    Options options;
    for (const auto& preset : Data::DatePresets::Options()) options.push_back({preset.label, preset.value});
    const std::string current = dateDropdown->Value();
    dateDropdown->SetOptions(options, current.empty() ? std::string_view("0") : std::string_view(current));
}

void DataControlPanel::RefreshEventOptions() {
    if (!eventDropdown) return;
    SuppressScope quiet(*suppressUiEvents);
    const IApiHook* hook = SelectedHook();
    eventDropdown->SetOptions(hook != nullptr ? FromChoices(hook->EventNames()) : Options{}, eventDropdown->Value());
}

DataControlPanel::Options DataControlPanel::RepresentationOptions() const {
    Options options;
    if (!host) return options;
    const std::string dataId = SelectedDataId();
    const Data::Sources::DataCatalog* catalog = Catalog();
    for (const auto& config : host->Configs()) {
        if (!config || !config->OfferInMenu() || !config->OffersForDataId(dataId)) continue;
        if (config->Kind() == Visualization::VisualizationKind::Pictograph &&
            (catalog == nullptr || catalog->PictographFor(dataId) == nullptr))
            continue;
        options.push_back({config->DisplayName(), Visualization::VisualizationKindName(config->Kind())});
    }
    return options;
}

void DataControlPanel::RefreshRepresentationOptions() {
    if (!representationDropdown) return;
    SuppressScope quiet(*suppressUiEvents);
    const Options options = RepresentationOptions();
    const std::string current = representationDropdown->Value();
    std::string selected = current;
    if (!Contains(options, current)) selected = Contains(options, "Bar") ? "Bar" : options.empty() ? "" : options.front().value;
    representationDropdown->SetOptions(options, selected);
}

void DataControlPanel::RefreshGenderOrStatusOptions() {
    if (!genderDropdown) return;
    SuppressScope quiet(*suppressUiEvents);
    const IApiHook* hook = SelectedHook();
    const Data::Sources::DataCatalog* catalog = Catalog();
    const Data::Sources::FilterOptions options =
        catalog != nullptr ? catalog->FilterOptions() : Data::Sources::FilterOptions::Empty();
    if (hook != nullptr && hook->ShowsStatus()) {
        genderDropdown->SetOptions(WithAll(options.statuses.empty() ? DefaultCitizenStatuses() : options.statuses),
                                   genderDropdown->Value());
    } else if (hook != nullptr && hook->ShowsGender()) {
        genderDropdown->SetOptions(WithAll(options.genders), genderDropdown->Value());
    } else {
        genderDropdown->SetOptions(WithAll({}), "");
    }
}

void DataControlPanel::RefreshLocationOptions() {
    const std::string country = ValueOf(countryDropdown);
    const std::string province = ValueOf(provinceDropdown);
    const std::string city = ValueOf(cityDropdown);
    const Data::Sources::DataCatalog* catalog = Catalog();
    const Data::Sources::FilterOptions options =
        catalog != nullptr ? catalog->FilterOptions() : Data::Sources::FilterOptions::Empty();
    if (!*lastFilterQueryHadCountry) *cachedCountries = options.countries;
    if (!*lastFilterQueryHadProvince) *cachedProvinces = options.provinces;
    {
        SuppressScope quiet(*suppressUiEvents);
        if (countryDropdown) countryDropdown->SetOptions(WithAll(cachedCountries->empty() ? options.countries : *cachedCountries), country);
        if (provinceDropdown)
            provinceDropdown->SetOptions(WithAll(cachedProvinces->empty() ? options.provinces : *cachedProvinces), province);
        if (cityDropdown) cityDropdown->SetOptions(WithAll(options.cities), city);
    }
    *suppressUiEvents = false;
    RefreshGenderOrStatusOptions();
    LayoutRows();
}

void DataControlPanel::UpdateEnabledStates() {
    const IApiHook* hook = SelectedHook();
    const bool hasCountry = !ValueOf(countryDropdown).empty();
    const bool hasProvince = !ValueOf(provinceDropdown).empty();
    Enable(aspectDropdown, hook != nullptr && !hook->Aspects().empty());
    Enable(countryDropdown, true);
    Enable(provinceDropdown, hook == nullptr || hasCountry);
    Enable(cityDropdown, hook == nullptr || (hasCountry && hasProvince));
    ClearOrphanedLocation();
    Enable(genderDropdown, hook != nullptr && (hook->ShowsGender() || hook->ShowsStatus()));
    Enable(groupByDropdown, hook != nullptr && hook->ShowsGroupBy());
    Enable(periodDropdown, IsPeriodControlEnabled());
    Enable(dateDropdown, true);
    Enable(eventDropdown, IsEventControlEnabled());
    Enable(ageDropdown, hook != nullptr && hook->ShowsAge());
    Enable(proximityDropdown, hook != nullptr && hook->ShowsProximity());
    UpdateGoEnabling();
}

void DataControlPanel::ClearOrphanedLocation() {
    if (SelectedHook() == nullptr) return;
    const bool hasCountry = !ValueOf(countryDropdown).empty();
    const bool hasProvince = !ValueOf(provinceDropdown).empty();
    const bool hasCity = !ValueOf(cityDropdown).empty();
    if (!hasCountry && hasProvince) {
        *suppressUiEvents = true;
        Quietly(provinceDropdown, "");
        Quietly(cityDropdown, "");
        *suppressUiEvents = false;
    } else if (!hasProvince && hasCity) {
        Quietly(cityDropdown, "");
    }
}

void DataControlPanel::UpdateGoEnabling() {
    if (!goButton) return;
    const Data::Sources::DataCatalog* catalog = Catalog();
    // Without a kind on offer there is nothing Go could show.
    const bool kindOffered = representationDropdown && !representationDropdown->Values().empty();
    goButton->interactable = kindOffered && (catalog == nullptr || !catalog->IsLoading());
}

void DataControlPanel::LayoutRows() {
    const IApiHook* hook = SelectedHook();
    MarkRow(genderRow, hook != nullptr && (hook->ShowsGender() || hook->ShowsStatus()));
    MarkRow(groupByRow, hook != nullptr && hook->ShowsGroupBy());
    MarkRow(eventRow, hook != nullptr && hook->ShowsEventName());
    MarkRow(ageRow, hook != nullptr && hook->ShowsAge());
    MarkRow(proximityRow, hook != nullptr && hook->ShowsProximity());
    const bool condition = hook != nullptr && Engine::Text::EqualsIgnoreCase(hook->Id(), DeforestationType);
    if (auto* caption = RowCaption(eventRowLabel, eventRow, {"Climate event", "Event", "Condition"}))
        caption->text = condition ? "Condition" : "Event";
    if (auto* caption = RowCaption(genderRowLabel, genderRow, {"Gender", "Status"}))
        caption->text = hook != nullptr && hook->ShowsStatus() ? "Status" : "Gender";
    for (const PanelRow& row : rows) {
        if (!row.root) continue;
        Engine::SceneObject& object = row.root->GetSceneObject();
        if (object.IsActiveSelf() != row.IsShown()) object.SetActive(row.IsShown());
    }
    if (canvasRect) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*canvasRect);
}

void DataControlPanel::MarkRow(const Engine::Ref<Engine::RectTransform>& row, bool visible) {
    if (!row) return;
    for (PanelRow& entry : rows)
        if (entry.root == row) entry.visible = visible;
}

Engine::TextLabel* DataControlPanel::RowCaption(Engine::Ref<Engine::TextLabel>& caption, const Engine::Ref<Engine::RectTransform>& row,
                                               std::initializer_list<std::string_view> texts) {
    if (caption || !row) return caption.Get();
    for (Engine::UiTextLabel* label : row->GetSceneObject().GetComponentsInChildren<Engine::UiTextLabel>(true)) {
        const bool named = label->GetName() == "Label";
        const bool known = std::any_of(texts.begin(), texts.end(),
                                       [label](std::string_view text) { return Engine::Text::EqualsIgnoreCase(label->text.Get(), text); });
        if (named || known) {
            caption = label;
            break;
        }
    }
    return caption.Get();
}

void DataControlPanel::RequestFilterOptions() {
    Data::Sources::DataCatalog* catalog = Catalog();
    const IApiHook* hook = SelectedHook();
    if (catalog == nullptr || hook == nullptr || !Data::Sources::ApiAuthSession::IsAuthenticated()) return;
    Data::DataQueryFilters query;
    query.dataType = std::string(hook->Id());
    query.country = Trimmed(countryDropdown);
    query.province = Trimmed(provinceDropdown);
    *lastFilterQueryHadCountry = query.country.has_value();
    *lastFilterQueryHadProvince = query.province.has_value();
    const std::optional<std::string> genderOrStatus = Trimmed(genderDropdown);
    if (hook->ShowsGender()) query.gender = genderOrStatus;
    if (hook->ShowsStatus()) query.status = genderOrStatus;
    *filterOptionsRequested = catalog->IsActiveAndEnabled();
    catalog->RefreshFilterOptions(std::move(query));
}

void DataControlPanel::UpdateStatusLine() {
    if (!statusLabel) return;
    const Data::Sources::DataCatalog* catalog = Catalog();
    if (catalog == nullptr) {
        SetStatus("No catalog.");
    } else if (catalog->IsLoading()) {
        SetStatus(catalog->StatusMessage().value_or(std::string(LoadingText)));
    } else if (catalog->LastError() && !catalog->LastError()->empty()) {
        SetStatus(*catalog->LastError());
    } else {
        // Nothing has loaded yet (or the session's data was cleared): no claim that it has.
        SetStatus(catalog->StatusMessage().value_or(""));
    }
}

std::optional<std::string> DataControlPanel::Trimmed(const Engine::Ref<WorldSpaceDropdown>& dropdown) {
    std::string value = Engine::Text::Trim(ValueOf(dropdown));
    if (value.empty()) return std::nullopt;
    return value;
}

void DataControlPanel::SetStatus(std::string_view text) {
    if (statusLabel) statusLabel->text = std::string(text);
}

void DataControlPanel::ClearLocation() {
    *suppressUiEvents = true;
    Quietly(countryDropdown, "");
    Quietly(provinceDropdown, "");
    Quietly(cityDropdown, "");
    Quietly(genderDropdown, "");
    Quietly(eventDropdown, "");
    Quietly(ageDropdown, "");
    Quietly(proximityDropdown, "");
    *suppressUiEvents = false;
}

void DataControlPanel::OnDataTypeChanged() {
    ClearLocation();
    cachedCountries->clear();
    cachedProvinces->clear();
    const IApiHook* hook = SelectedHook();
    if (periodDropdown && hook != nullptr) {
        SuppressScope quiet(*suppressUiEvents);
        periodDropdown->SetOptions(FromChoices(hook->PeriodChoices()), hook->DefaultPeriod().value_or(""));
    }
    RefreshAspectOptions();
    RefreshGroupByOptions();
    RefreshEventOptions();
    RefreshPeriodOptions();
    RefreshRepresentationOptions();
    RefreshGenderOrStatusOptions();
    UpdateEnabledStates();
    RefreshLocationOptions();
    LayoutRows();
    if (hook != nullptr) RequestFilterOptions();
}

void DataControlPanel::OnAspectChanged() {
    RefreshGroupByOptions();
    RefreshRepresentationOptions();
    UpdateEnabledStates();
    LayoutRows();
}

void DataControlPanel::OnRepresentationChanged() {
    UpdateEnabledStates();
    LayoutRows();
}

void DataControlPanel::OnLocationChanged(bool clearProvince, bool clearCity, bool requestOptions) {
    *suppressUiEvents = true;
    if (clearProvince) Quietly(provinceDropdown, "");
    if (clearCity) Quietly(cityDropdown, "");
    *suppressUiEvents = false;
    RefreshLocationOptions();
    UpdateEnabledStates();
    if (requestOptions && SelectedHook() != nullptr) RequestFilterOptions();
}

void DataControlPanel::OnFilterOptionsChanged() {
    if (SelectedHook() != nullptr) RefreshLocationOptions();
    UpdateEnabledStates();
}

}  // namespace DataViz::Playground
