#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Data/DatePresets.h"
#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Tests/DataViz/Playground/ControlPanel/ControlPanelTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/LocalHttpServer.h"

namespace {

using ControlPanelTesting::ControlPanelTest;
using ControlPanelTesting::DataControlPanel;
using ControlPanelTesting::Strings;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Data::Sources::ApiHookRegistry;
using DataViz::Interaction::WorldSpaceDropdown;
using TestSupport::ReceivedRequest;
using TestSupport::ScriptedReply;

Strings Labels(const WorldSpaceDropdown& dropdown) { return dropdown.dropdown->Options(); }

template <typename Pairs>
Strings Firsts(const Pairs& pairs) {
    Strings firsts;
    for (const auto& pair : pairs) firsts.push_back(pair.first);
    return firsts;
}
template <typename Pairs>
Strings Seconds(const Pairs& pairs) {
    Strings seconds;
    for (const auto& pair : pairs) seconds.push_back(pair.second);
    return seconds;
}
Strings OptionValues(const DataControlPanel::Options& options) {
    Strings values;
    for (const auto& option : options) values.push_back(option.value);
    return values;
}
// "" and the values, as an "All" list holds them.
Strings AllAnd(const std::vector<std::string>& values) {
    Strings all{""};
    all.insert(all.end(), values.begin(), values.end());
    return all;
}

class DataControlPanelOptions : public ControlPanelTest {
protected:
    bool Shown(const Engine::Ref<Engine::RectTransform>& row) const { return row->GetSceneObject().IsActiveSelf(); }
    // Picks a value as a user does: the dropdown raises Changed.
    static void Pick(const Engine::Ref<WorldSpaceDropdown>& dropdown, const std::string& value) { dropdown->SetValue(value, true); }

    // Filter-option replies scripted per query; requests are recorded by the server.
    void ServeFilterOptions() {
        for (const char* path : {"/api/v1/filters", "/api/v1/citizen-reporter/filters"}) {
            server.Reply("GET", path, [this](const ReceivedRequest& request) {
                const bool kenya = request.query.find("country=Kenya") != std::string::npos;
                return ScriptedReply::Of(200, kenya ? R"({"countries":["Kenya"],"provinces":["Nairobi","Coast"],"cities":["Westlands"]})"
                                                    : filterReply);
            });
        }
        api->baseUrl = server.BaseUrl();
    }
    std::vector<ReceivedRequest> FilterRequests() const {
        std::vector<ReceivedRequest> found;
        for (const auto& request : server.Received())
            if (request.path.find("filters") != std::string::npos) found.push_back(request);
        return found;
    }
    void OpenSignedIn() {
        ApiAuthSession::SetSession("tok-123", "bearer", 3600);
        Open();
        WaitForCatalog();
    }

    TestSupport::LocalHttpServer server;
    std::string filterReply =
        R"({"countries":["Kenya","Uganda","kenya"],"provinces":["Kampala"],"cities":[],"genders":["female","male"],"statuses":[]})";
};

TEST_F(DataControlPanelOptions, EveryChoiceFollowsTheDomainFromTheDemoApi) {
    StartDemoApi();
    Open();
    SignIn("demo", "demo");
    ASSERT_TRUE(ApiAuthSession::IsAuthenticated());
    EXPECT_EQ(Panel().statusLabel->text, "") << "nothing has loaded yet, so nothing is claimed";

    const struct {
        const char* id;
        bool gender;
        const char* genderCaption;
        Strings groupBy;
        bool event;
        const char* eventCaption;
        bool age;
        bool proximity;
        bool periodOnFirstAspect;
    } domains[] = {
        {"food-security", true, "Gender", OptionValues(DataControlPanel::GroupByChoices()), false, "Event", false, false, false},
        {"climate", false, "Gender", {}, true, "Event", true, true, true},
        {"deforestation", false, "Gender", {}, true, "Condition", true, true, true},
        {"citizen-reporter", true, "Status", OptionValues(DataControlPanel::CitizenGroupByChoices()), false, "Event", false, false,
         false},
    };
    Strings hookIds, hookLabels;
    for (const auto* hook : ApiHookRegistry::All()) {
        hookIds.emplace_back(hook->Id());
        hookLabels.emplace_back(hook->Label());
    }
    for (const auto& domain : domains) {
        SCOPED_TRACE(domain.id);
        const auto* hook = ApiHookRegistry::Find(domain.id);
        ASSERT_NE(hook, nullptr);
        if (Panel().dataTypeDropdown->Value() != domain.id) Pick(Panel().dataTypeDropdown, domain.id);
        WaitForFilterOptions();
        const auto& options = menu->catalog->FilterOptions();

        EXPECT_EQ(Panel().dataTypeDropdown->Values(), hookIds);
        EXPECT_EQ(Labels(*Panel().dataTypeDropdown), hookLabels);
        EXPECT_EQ(Panel().aspectDropdown->Values(), Firsts(hook->Aspects())) << "the aspects' (id, label) pairs swapped";
        EXPECT_EQ(Labels(*Panel().aspectDropdown), Seconds(hook->Aspects()));
        EXPECT_EQ(Panel().aspectDropdown->Value(), hook->Aspects().front().first);
        EXPECT_EQ(Panel().SelectedDataId(), hook->Aspects().front().first);

        EXPECT_GT(options.countries.size(), 1u);
        EXPECT_EQ(Panel().countryDropdown->Values(), AllAnd(options.countries));
        EXPECT_EQ(Labels(*Panel().countryDropdown)[0], "All");
        EXPECT_EQ(Panel().provinceDropdown->Values(), AllAnd(options.provinces));
        const Strings genders = domain.genderCaption == std::string("Status") ? AllAnd(options.statuses)
                                : domain.gender                               ? AllAnd(options.genders)
                                                                              : Strings{""};
        EXPECT_EQ(Panel().genderDropdown->Values(), genders);
        if (!domain.groupBy.empty()) {
            EXPECT_EQ(Panel().groupByDropdown->Values(), domain.groupBy);
            EXPECT_EQ(Panel().groupByDropdown->Value(), "city") << "the default grouping";
        }
        EXPECT_EQ(Panel().periodDropdown->Values(), Seconds(hook->PeriodChoices()));
        EXPECT_EQ(Panel().periodDropdown->Value(), std::string(hook->DefaultPeriod().value_or(Seconds(hook->PeriodChoices())[0])));
        EXPECT_EQ(Panel().dateDropdown->Values(), (Strings{"0", "1", "2", "3", "4"}));
        EXPECT_EQ(Panel().dateDropdown->Value(), "0");
        EXPECT_EQ(Panel().eventDropdown->Values(), Seconds(hook->EventNames()));
        EXPECT_EQ(Panel().ageDropdown->Values(), OptionValues(DataControlPanel::AgeBands()));
        EXPECT_EQ(Labels(*Panel().ageDropdown), (Strings{"All ages", "Children (0-17)", "Adults (18-64)", "Seniors (65+)"}));
        EXPECT_EQ(Panel().proximityDropdown->Values(), (Strings{"", "1", "5", "10", "25", "50"}));
        // No environment target and no pictograph template: neither kind is offered; Line only for trends.
        EXPECT_EQ(Panel().representationDropdown->Values(), (Strings{"Bar", "Pie", "Funnel", "Table", "Summary"}));
        EXPECT_EQ(Labels(*Panel().representationDropdown), (Strings{"Bar chart", "Pie chart", "Funnel", "Table", "Summary"}));
        EXPECT_EQ(Panel().representationDropdown->Value(), "Bar");

        EXPECT_TRUE(Panel().aspectDropdown->Interactable());
        EXPECT_TRUE(Panel().countryDropdown->Interactable());
        EXPECT_FALSE(Panel().provinceDropdown->Interactable()) << "no country chosen";
        EXPECT_FALSE(Panel().cityDropdown->Interactable());
        EXPECT_EQ(Panel().genderDropdown->Interactable(), domain.gender);
        EXPECT_EQ(Panel().groupByDropdown->Interactable(), !domain.groupBy.empty());
        EXPECT_EQ(Panel().periodDropdown->Interactable(), domain.periodOnFirstAspect);
        EXPECT_TRUE(Panel().dateDropdown->Interactable());
        EXPECT_FALSE(Panel().eventDropdown->Interactable()) << "the first aspect is never a named event's";
        EXPECT_EQ(Panel().ageDropdown->Interactable(), domain.age);
        EXPECT_EQ(Panel().proximityDropdown->Interactable(), domain.proximity);
        EXPECT_TRUE(Panel().goButton->interactable);

        EXPECT_EQ(Shown(Panel().genderRow), domain.gender);
        EXPECT_EQ(Shown(Panel().groupByRow), !domain.groupBy.empty());
        EXPECT_EQ(Shown(Panel().eventRow), domain.event);
        EXPECT_EQ(Shown(Panel().ageRow), domain.age);
        EXPECT_EQ(Shown(Panel().proximityRow), domain.proximity);
        for (const auto& row : Panel().rows) {
            if (row.alwaysVisible) {
                EXPECT_TRUE(row.root->GetSceneObject().IsActiveSelf()) << row.root->GetName();
            }
        }
        EXPECT_EQ(Panel().genderRowLabel->text, domain.genderCaption);
        EXPECT_EQ(Panel().eventRowLabel->text, domain.eventCaption);
        EXPECT_EQ(Panel().statusLabel->text, "");
    }
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(DataControlPanelOptions, TheAspectDecidesThePeriodTheEventAndTheKinds) {
    StartDemoApi();
    Open();
    SignIn("demo", "demo");
    const struct {
        const char* type;
        const char* aspect;
        bool period;
        bool event;
        Strings kinds;
    } cases[] = {
        {"food-security", "food-security-trends", true, false, {"Bar", "Line", "Pie", "Funnel", "Table", "Summary"}},
        {"food-security", "food-security-geography", false, false, {"Bar", "Pie", "Funnel", "Table", "Summary"}},
        {"citizen-reporter", "citizen-reporter-trends", true, false, {"Bar", "Line", "Pie", "Funnel", "Table", "Summary"}},
        {"climate", "climate-events", true, false, {"Bar", "Pie", "Funnel", "Table", "Summary"}},
        {"climate", "climate-health", true, true, {"Bar", "Pie", "Funnel", "Table", "Summary"}},
        {"deforestation", "deforestation-events", true, false, {"Bar", "Pie", "Funnel", "Table", "Summary"}},
        {"deforestation", "deforestation-landscape", true, true, {"Bar", "Pie", "Funnel", "Table", "Summary"}},
    };
    for (const auto& c : cases) {
        if (Panel().dataTypeDropdown->Value() != c.type) Pick(Panel().dataTypeDropdown, c.type);
        Pick(Panel().aspectDropdown, c.aspect);
        ASSERT_EQ(Panel().aspectDropdown->Value(), c.aspect);
        EXPECT_EQ(Panel().periodDropdown->Interactable(), c.period) << c.aspect;
        EXPECT_EQ(Panel().eventDropdown->Interactable(), c.event) << c.aspect;
        EXPECT_EQ(Panel().representationDropdown->Values(), c.kinds) << c.aspect;
    }

    // A kind no longer offered falls back to Bar.
    Pick(Panel().dataTypeDropdown, "food-security");
    Pick(Panel().aspectDropdown, "food-security-trends");
    Pick(Panel().representationDropdown, "Line");
    Pick(Panel().aspectDropdown, "food-security-geography");
    EXPECT_EQ(Panel().representationDropdown->Value(), "Bar");
}

TEST_F(DataControlPanelOptions, LocationChoicesNarrowTheListsBelowThemAndAskForOptionsAgain) {
    ServeFilterOptions();
    OpenSignedIn();
    ASSERT_EQ(FilterRequests().size(), 1u);
    EXPECT_EQ(FilterRequests()[0].query, "") << "no location, no gender yet";
    EXPECT_EQ(Panel().countryDropdown->Values(), (Strings{"", "Kenya", "Uganda"})) << "one option per name, any letter case";
    EXPECT_EQ(Labels(*Panel().countryDropdown), (Strings{"All", "Kenya", "Uganda"}));

    std::vector<std::string> changes;
    const auto recorded = Panel().provinceDropdown->Changed().Subscribe([&changes](const std::string& value) { changes.push_back(value); });
    Pick(Panel().countryDropdown, "Kenya");
    EXPECT_TRUE(Panel().provinceDropdown->Interactable());
    EXPECT_FALSE(Panel().cityDropdown->Interactable());
    WaitForFilterOptions();
    ASSERT_EQ(FilterRequests().size(), 2u);
    EXPECT_NE(FilterRequests()[1].query.find("country=Kenya"), std::string::npos);
    EXPECT_EQ(Panel().countryDropdown->Values(), (Strings{"", "Kenya", "Uganda"})) << "the list of the request without a country";
    EXPECT_EQ(Panel().provinceDropdown->Values(), (Strings{"", "Nairobi", "Coast"}));

    Pick(Panel().provinceDropdown, "Coast");
    WaitForFilterOptions();
    EXPECT_TRUE(Panel().cityDropdown->Interactable());
    Pick(Panel().cityDropdown, "Westlands");
    EXPECT_EQ(FilterRequests().size(), 3u) << "a city asks for nothing";

    // Clearing the country clears province and city without telling anyone, and disables them.
    changes.clear();
    Pick(Panel().countryDropdown, "");
    EXPECT_EQ(Panel().provinceDropdown->Value(), "");
    EXPECT_EQ(Panel().cityDropdown->Value(), "");
    EXPECT_FALSE(Panel().provinceDropdown->Interactable());
    EXPECT_FALSE(Panel().cityDropdown->Interactable());
    EXPECT_EQ(changes, Strings{});
    WaitForFilterOptions();
}

TEST_F(DataControlPanelOptions, StatusesComeFromTheCatalogOrTheDefaultsAndADataTypeChangeClearsTheFilters) {
    ServeFilterOptions();
    OpenSignedIn();
    Pick(Panel().countryDropdown, "Kenya");
    WaitForFilterOptions();
    Pick(Panel().dataTypeDropdown, "citizen-reporter");
    EXPECT_EQ(Panel().countryDropdown->Value(), "") << "a new domain starts without filters";
    WaitForFilterOptions();
    EXPECT_EQ(Panel().genderDropdown->Values(), (Strings{"", "acknowledged", "placed", "received"}));
    EXPECT_EQ(Labels(*Panel().genderDropdown), (Strings{"All", "Acknowledged", "Placed", "Received"}));
    EXPECT_EQ(Panel().genderRowLabel->text, "Status");
    EXPECT_EQ(Panel().groupByDropdown->Values(), OptionValues(DataControlPanel::CitizenGroupByChoices())) << "no gender";
    EXPECT_EQ(Panel().groupByDropdown->Value(), "city");
}

TEST_F(DataControlPanelOptions, PictographAndEnvironmentAreOfferedOnlyWhenTheSceneCanShowThem) {
    ServeFilterOptions();
    VisualizationTesting::StandInTargets targets({"water"});
    DataViz::Data::Sources::DatasetPictograph pictograph;
    pictograph.datasetId = "food-security-geography";
    pictograph.iconTemplate = &Engine::SceneObject::Create("Icon");
    ApiAuthSession::SetSession("tok-123", "bearer", 3600);
    Open([&pictograph](ControlPanelTesting::ControlPanelTemplate::Menu& built) { built.catalog->pictographs.push_back(pictograph); });
    EXPECT_EQ(Panel().representationDropdown->Values(),
              (Strings{"Bar", "Pie", "Funnel", "Table", "Summary", "Environment", "Pictograph"}));
    Pick(Panel().aspectDropdown, "food-security-households");
    EXPECT_EQ(Panel().representationDropdown->Values(), (Strings{"Bar", "Pie", "Funnel", "Table", "Summary", "Environment"}));
}

TEST_F(DataControlPanelOptions, WithoutAKindOnOfferGoIsOffAndTheValueEmpty) {
    ServeFilterOptions();
    configs.clear();
    OpenSignedIn();
    EXPECT_EQ(Panel().representationDropdown->Values(), Strings{});
    EXPECT_EQ(Panel().representationDropdown->Value(), "");
    EXPECT_FALSE(Panel().goButton->interactable);
    Panel().goButton->onClick.Raise();
    EXPECT_TRUE(stage.requests.empty()) << "no bar chart the user never chose";
}

TEST_F(DataControlPanelOptions, TheStatusLineAndGoFollowTheCatalog) {
    ServeFilterOptions();
    server.Reply("GET", "/api/v1/food-security/summary",
                 ScriptedReply::Of(503, R"({"detail":"Down for upkeep."})", std::chrono::milliseconds(200)));
    ApiAuthSession::SetSession("tok-123", "bearer", 3600);
    // The catalog loads as it starts, with a session held.
    Open();
    DataViz::Data::Sources::DataCatalog& catalog = *menu->catalog;
    ASSERT_TRUE(catalog.IsLoading());
    EXPECT_EQ(Panel().statusLabel->text, "Loading API data...");
    EXPECT_FALSE(Panel().goButton->interactable) << "no Go while the catalog loads";
    ASSERT_TRUE(StepUntil([&catalog] { return !catalog.IsLoading(); }));
    EXPECT_EQ(Panel().statusLabel->text, "Down for upkeep.");
    EXPECT_TRUE(Panel().goButton->interactable);

    auto& bare = Engine::SceneObject::Create("Bare").AddComponent<DataViz::Visualization::VisualizationHost>();
    Panel().Bind(&bare, menu->playground);
    EXPECT_EQ(Panel().statusLabel->text, "No catalog.");
}

}  // namespace
