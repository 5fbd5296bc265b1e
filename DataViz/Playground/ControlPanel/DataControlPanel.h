#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Interaction/Widgets/VrWorldKeyboard.h"
#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Playground/ControlPanel/PanelRow.h"
#include "DataViz/Playground/State/IMenuPanel.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"

namespace DataViz::Data::Sources {
class ApiDataSource;
class IApiHook;
}  // namespace DataViz::Data::Sources

namespace DataViz::Playground {

// The main world-space menu: a login canvas (user name, password, the in-world keyboard, sign in and
// sign out) and a data canvas (thirteen choices, Go and a status line). Signed out it shows the
// login canvas; a sign-in that succeeds, or a valid session already held, shows the data canvas,
// whose choices follow the selected domain and the API's filter options; Go hands the choices to the
// stage as one request. The end of the session, whatever its cause, brings the login canvas back
// with the reason, empty fields and a cleared stage. The password is never logged, shown or kept.
// Every authored reference may be missing: a missing one switches off what uses it.
class DataControlPanel : public Engine::Component, public IMenuPanel {
public:
    using Option = Interaction::WorldSpaceDropdown::Option;
    using Options = std::vector<Option>;

    static constexpr std::string_view FoodSecurityType = "food-security";
    static constexpr std::string_view ClimateType = "climate";
    static constexpr std::string_view DeforestationType = "deforestation";
    static constexpr std::string_view CitizenReporterType = "citizen-reporter";
    static constexpr std::string_view LegacyDrilldownRowName = "Drilldown Row";
    static constexpr std::string_view LoadingText = "Loading API data...";
    static constexpr std::string_view MissingControlsWarning =
        "DataControlPanel is missing authored controls. Place the authored control-panel template in the scene so the "
        "panel has its login and data canvases.";

    // The static option tables, (label, value) in menu order.
    static const Options& GroupByChoices();
    static const Options& CitizenGroupByChoices();
    static const std::vector<std::string>& DefaultCitizenStatuses();
    static const Options& AgeBands();
    static const Options& ProximityOptions();
    // ("All", "") and one title-cased option per distinct non-blank value (ignoring case), in order.
    static Options WithAll(const std::vector<std::string>& values);

    // Authored.
    Engine::Ref<Visualization::VisualizationHost> host;
    Engine::Ref<VisualizationPlayground> playground;
    Engine::Ref<Interaction::WorldSpaceDropdown> dataTypeDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> aspectDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> countryDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> provinceDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> cityDropdown;
    // Gender, or status for a domain that shows statuses.
    Engine::Ref<Interaction::WorldSpaceDropdown> genderDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> groupByDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> periodDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> dateDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> eventDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> ageDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> proximityDropdown;
    Engine::Ref<Interaction::WorldSpaceDropdown> representationDropdown;
    Engine::Ref<Engine::Button> goButton;
    Engine::Ref<Engine::TextLabel> statusLabel;
    // Captions of the event and gender rows; found in those rows on first use when unset.
    Engine::Ref<Engine::TextLabel> eventRowLabel;
    Engine::Ref<Engine::TextLabel> genderRowLabel;
    Engine::Ref<Engine::RectTransform> canvasRect;
    Engine::Ref<Engine::RectTransform> loginCanvas;
    Engine::Ref<Engine::InputField> usernameField;
    Engine::Ref<Engine::InputField> passwordField;
    Engine::Ref<Engine::Button> signInButton;
    Engine::Ref<Engine::Button> signOutButton;
    Engine::Ref<Engine::TextLabel> loginStatusLabel;
    Engine::Ref<Interaction::VrWorldKeyboard> loginKeyboard;
    // The rows of the data canvas whose visibility the panel manages.
    std::vector<PanelRow> rows;
    Engine::Ref<Engine::RectTransform> genderRow;
    Engine::Ref<Engine::RectTransform> groupByRow;
    Engine::Ref<Engine::RectTransform> eventRow;
    Engine::Ref<Engine::RectTransform> ageRow;
    Engine::Ref<Engine::RectTransform> proximityRow;
    // An old drill-down row; removed at start-up.
    Engine::Ref<Engine::RectTransform> drilldownRow;

    // Works on the host's catalog and the playground from now on; the stage calls it when it adopts
    // the menu. A panel that was bound is not bound again before its first frame.
    void Bind(Visualization::VisualizationHost* visualizationHost, VisualizationPlayground* visualizationPlayground) override;
    // Shows or hides the panel's object; shown, it opens on the canvas the session calls for.
    void SetPanelVisible(bool visible);

    // The hook of the data-type choice, else the default hook.
    const Data::Sources::IApiHook* SelectedHook() const;
    // The aspect's data-set id, else the hook's default data set.
    std::string SelectedDataId() const;
    bool IsPeriodControlEnabled() const;
    // The hook offers event names and the aspect is not an occurrence aspect.
    bool IsEventControlEnabled() const;
    bool IsSigningIn() const { return *signingIn; }
    // An age band "min-max" as the filters' age bounds, as written; a blank band, or one without a
    // "-" between two parts, gives none.
    static void ApplyAgeBand(std::string_view band, Data::DataQueryFilters& filters);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Sign-in and session (DataControlPanel.cpp).
    bool HasDataControls() const;
    bool HasLoginControls() const;
    void RemoveLegacyDrilldownRow();
    void EnsureRuntimeServices();
    void AssignEventCamera();
    void WireLoginControls();
    void UnwireLoginControls();
    void SubscribeSession();
    void UnsubscribeSession();
    void ApplySignInState(bool authenticated);
    void OnLoginFieldSelected(Engine::InputField* field);
    void OnSignInPressed();
    void OnSignOutPressed();
    Engine::Routine SignInRoutine(Engine::Ref<Data::Sources::ApiDataSource> source, std::string username, std::string password);
    void CompleteSignIn();
    // Stops a running sign-in; true when one was running.
    bool StopSignIn();
    void OnSessionEnded(const std::string& reason);
    void SetLoginStatus(std::string_view text);
    Data::Sources::DataCatalog* Catalog() const;

    // The data canvas (DataControlPanelOptions.cpp).
    void WireDataControls();
    void UnwireDataControls();
    void SubscribeCatalog();
    void UnsubscribeCatalog();
    void RefreshAllOptions();
    void RefreshDataTypeOptions();
    void RefreshAspectOptions();
    void RefreshGroupByOptions();
    void RefreshPeriodOptions();
    void RefreshDateOptions();
    void RefreshEventOptions();
    void RefreshRepresentationOptions();
    void RefreshGenderOrStatusOptions();
    void RefreshLocationOptions();
    Options RepresentationOptions() const;
    void UpdateEnabledStates();
    void ClearOrphanedLocation();
    void UpdateGoEnabling();
    void LayoutRows();
    void MarkRow(const Engine::Ref<Engine::RectTransform>& row, bool visible);
    Engine::TextLabel* RowCaption(Engine::Ref<Engine::TextLabel>& caption, const Engine::Ref<Engine::RectTransform>& row,
                                  std::initializer_list<std::string_view> texts);
    void RequestFilterOptions();
    void UpdateStatusLine();
    void SetStatus(std::string_view text);
    // The dropdown's value trimmed; none when it is blank or the dropdown is missing.
    static std::optional<std::string> Trimmed(const Engine::Ref<Interaction::WorldSpaceDropdown>& dropdown);
    void ClearLocation();
    void OnDataTypeChanged();
    void OnAspectChanged();
    void OnRepresentationChanged();
    void OnLocationChanged(bool clearProvince, bool clearCity, bool requestOptions);
    void OnFilterOptionsChanged();

    // Go (DataControlPanelGo.cpp).
    void OnGoPressed();
    Data::DataQueryFilters BuildFilters() const;
    Visualization::VisualizationKind ChosenKind() const;

    Engine::Transient<bool> suppressUiEvents;
    Engine::Transient<bool> controlsWired;
    Engine::Transient<bool> loginWired;
    Engine::Transient<bool> authSubscribed;
    Engine::Transient<bool> signingIn;
    Engine::Transient<bool> bound;
    // A filter-options request reached an active catalog since the last binding.
    Engine::Transient<bool> filterOptionsRequested;
    Engine::RoutineHandle signInRoutine;
    Engine::Transient<std::vector<std::string>> cachedCountries;
    Engine::Transient<std::vector<std::string>> cachedProvinces;
    Engine::Transient<bool> lastFilterQueryHadCountry;
    Engine::Transient<bool> lastFilterQueryHadProvince;

    Engine::Subscription usernameSelected;
    Engine::Subscription passwordSelected;
    Engine::Subscription signInClicked;
    Engine::Subscription signOutClicked;
    Engine::Subscription sessionEnded;
    Engine::Subscription sessionChanged;
    std::vector<Engine::Subscription> dataControlSubscriptions;
    Engine::Subscription catalogChanged;
    Engine::Subscription catalogFilterOptionsChanged;
};

}  // namespace DataViz::Playground
