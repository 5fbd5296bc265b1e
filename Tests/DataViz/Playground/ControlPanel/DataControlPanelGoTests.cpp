#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "Tests/DataViz/Playground/ControlPanel/ControlPanelTesting.h"
#include "Tests/Support/Fixture.h"
#include "Tests/Support/LocalHttpServer.h"

namespace {

using ControlPanelTesting::ControlPanelTest;
using ControlPanelTesting::DataControlPanel;
using ControlPanelTesting::Pointer;
using ControlPanelTesting::Strings;
using DataViz::Data::DataQueryFilters;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Data::Sources::ApiHookRegistry;
using DataViz::Visualization::VisualizationKind;
using Text = std::optional<std::string>;
using TestSupport::ScriptedReply;

// Every set field as "name=value", for a readable comparison.
std::string Describe(const DataQueryFilters& f) {
    const std::pair<const char*, const Text*> fields[] = {
        {"country", &f.country},     {"province", &f.province},   {"city", &f.city},
        {"gender", &f.gender},       {"status", &f.status},       {"dateFrom", &f.dateFrom},
        {"dateTo", &f.dateTo},       {"groupBy", &f.groupBy},     {"dataType", &f.dataType},
        {"period", &f.period},       {"eventName", &f.eventName}, {"age", &f.age},
        {"ageMin", &f.ageMin},       {"ageMax", &f.ageMax},       {"proximity", &f.proximityDistance},
        {"drilldownBy", &f.drilldownBy},
    };
    std::string text;
    for (const auto& [name, value] : fields)
        if (*value) text += std::string(name) + "=" + **value + " ";
    return text;
}

class DataControlPanelGo : public ControlPanelTest {
protected:
    // Signed in, with filter options that offer a location, genders and statuses.
    void OpenSignedIn() {
        for (const char* path : {"/api/v1/filters", "/api/v1/citizen-reporter/filters"})
            server.Reply("GET", path, ScriptedReply::Of(200, R"({"countries":["Kenya"],"provinces":["Coast"],"cities":["Mombasa"],
                "genders":["female","male"],"statuses":["placed","received"]})"));
        api->baseUrl = server.BaseUrl();
        ApiAuthSession::SetSession("tok-123", "bearer", 3600);
        Open();
        WaitForCatalog();
    }
    static void Pick(const Engine::Ref<DataViz::Interaction::WorldSpaceDropdown>& dropdown, const std::string& value) {
        dropdown->SetValue(value, true);
        ASSERT_EQ(dropdown->Value(), value);
    }
    void ChooseDomain(const std::string& type, const std::string& aspect) {
        if (Panel().dataTypeDropdown->Value() != type) Pick(Panel().dataTypeDropdown, type);
        WaitForFilterOptions();
        Pick(Panel().aspectDropdown, aspect);
    }
    // The request of one press on Go (an empty one, failing the test, when none came).
    VisualizationTesting::RecordingStage::Request Go() {
        const std::size_t before = stage.requests.size();
        Press(Panel().goButton->GetSceneObject(), Pointer::Mouse);
        EXPECT_EQ(stage.requests.size(), before + 1) << "one request per press";
        return stage.requests.size() > before ? stage.requests.back() : VisualizationTesting::RecordingStage::Request{};
    }

    TestSupport::LocalHttpServer server;
};

TEST_F(DataControlPanelGo, EachDomainAspectAndKindReachesTheStageAsOneRequest) {
    OpenSignedIn();
    int presses = 0;
    for (const auto* hook : ApiHookRegistry::All()) {
        for (const auto& [aspect, label] : hook->Aspects()) {
            ChooseDomain(std::string(hook->Id()), aspect);
            const Strings kinds = Panel().representationDropdown->Values();
            for (const std::string& kind : kinds) {
                SCOPED_TRACE(aspect + " as " + kind);
                Pick(Panel().representationDropdown, kind);
                const auto request = Go();
                EXPECT_EQ(request.filters.dataType, std::string(hook->Id()));
                EXPECT_EQ(request.dataId, aspect);
                EXPECT_EQ(request.kind, DataViz::Visualization::ParseVisualizationKind(kind));
                EXPECT_EQ(request.filters.drilldownBy, "");
                EXPECT_NE(Panel().statusLabel->text, "Loading API data...") << "the stand-in loads nothing";
                ++presses;
            }
        }
    }
    EXPECT_GT(presses, 60);
    EXPECT_TRUE(log.Exceptions().empty());
}

TEST_F(DataControlPanelGo, TheFiltersFollowEachDomainsRules) {
    OpenSignedIn();
    struct Case {
        const char* name;
        const char* type;
        const char* aspect;
        std::vector<std::pair<Engine::Ref<DataViz::Interaction::WorldSpaceDropdown> DataControlPanel::*, std::string>> picks;
        DataQueryFilters expected;
    };
    const auto filters = [](auto&& fill) {
        DataQueryFilters f;
        fill(f);
        return f;
    };
    const Case cases[] = {
        {"food trends: the chosen period, gender, the default grouping",
         "food-security", "food-security-trends",
         {{&DataControlPanel::periodDropdown, "week"}, {&DataControlPanel::genderDropdown, "female"},
          {&DataControlPanel::ageDropdown, "18-64"}, {&DataControlPanel::proximityDropdown, "5"}},
         filters([](DataQueryFilters& f) {
             f.dataType = "food-security";
             f.gender = "female";
             f.groupBy = "city";
             f.period = "week";
         })},
        {"food geography: no period; All groups nothing; a location and a date range; the gender kept",
         "food-security", "food-security-geography",
         {{&DataControlPanel::groupByDropdown, ""}, {&DataControlPanel::countryDropdown, "Kenya"},
          {&DataControlPanel::provinceDropdown, "Coast"}, {&DataControlPanel::cityDropdown, "Mombasa"},
          {&DataControlPanel::dateDropdown, "1"}},
         filters([](DataQueryFilters& f) {
             f.dataType = "food-security";
             f.country = "Kenya";
             f.province = "Coast";
             f.city = "Mombasa";
             f.gender = "female";
             f.dateFrom = "2025-01-01";
             f.dateTo = "2025-12-31";
         })},
        {"citizen reports: the status, never a gender; a new domain keeps the date but no location",
         "citizen-reporter", "citizen-reporter-geography",
         {{&DataControlPanel::genderDropdown, "placed"}, {&DataControlPanel::groupByDropdown, "status"}},
         filters([](DataQueryFilters& f) {
             f.dataType = "citizen-reporter";
             f.dateFrom = "2025-01-01";
             f.dateTo = "2025-12-31";
             f.status = "placed";
             f.groupBy = "status";
         })},
        {"climate events: a blank period stays blank, the event is off, age and proximity apply",
         "climate", "climate-events",
         {{&DataControlPanel::periodDropdown, ""}, {&DataControlPanel::ageDropdown, "18-64"},
          {&DataControlPanel::proximityDropdown, "5"}, {&DataControlPanel::eventDropdown, "flooding"}},
         filters([](DataQueryFilters& f) {
             f.dataType = "climate";
             f.dateFrom = "2025-01-01";
             f.dateTo = "2025-12-31";
             f.ageMin = "18";
             f.ageMax = "64";
             f.proximityDistance = "5";
         })},
        {"deforestation landscape: the named condition and the period",
         "deforestation", "deforestation-landscape",
         {{&DataControlPanel::periodDropdown, "month"}, {&DataControlPanel::ageDropdown, "65-120"},
          {&DataControlPanel::eventDropdown, "forested conditions"}},
         filters([](DataQueryFilters& f) {
             f.dataType = "deforestation";
             f.dateFrom = "2025-01-01";
             f.dateTo = "2025-12-31";
             f.period = "month";
             f.eventName = "forested conditions";
             f.ageMin = "65";
             f.ageMax = "120";
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseDomain(c.type, c.aspect);
        for (const auto& [dropdown, value] : c.picks) {
            Pick(Panel().*dropdown, value);
            WaitForFilterOptions();
        }
        DataQueryFilters expected = c.expected;
        expected.drilldownBy = "";
        EXPECT_EQ(Describe(Go().filters), Describe(expected));
    }
}

TEST_F(DataControlPanelGo, TheDrilldownChoiceOfTheStageTravelsWithTheRequest) {
    OpenSignedIn();
    stage.SetDrilldownBy("city");
    EXPECT_EQ(Go().filters.drilldownBy, "city");
    stage.ClearPresentation();
    EXPECT_EQ(Go().filters.drilldownBy, "") << "none chosen";
}

TEST_F(DataControlPanelGo, AnAgeBandIsSplitAtItsInnerDash) {
    const struct {
        const char* band;
        Text min;
        Text max;
    } cases[] = {
        {"0-17", "0", "17"}, {"18-64", "18", "64"}, {"65-120", "65", "120"}, {"", {}, {}},  {"  ", {}, {}},
        {"-5", {}, {}},      {"5-", {}, {}},        {"12", {}, {}},         {" 3 - 9", " 3 ", " 9"},
    };
    for (const auto& c : cases) {
        DataQueryFilters filters;
        filters.age = "old";
        filters.ageMin = "1";
        DataControlPanel::ApplyAgeBand(c.band, filters);
        EXPECT_EQ(filters.age, Text()) << c.band;
        EXPECT_EQ(filters.ageMin, c.min) << c.band;
        EXPECT_EQ(filters.ageMax, c.max) << c.band;
    }
}

TEST_F(DataControlPanelGo, SignedOutGoAsksToSignInAndRequestsNothing) {
    OpenSignedIn();
    ApiAuthSession::ResetForTests();
    Panel().goButton->onClick.Raise();
    EXPECT_TRUE(stage.requests.empty());
    EXPECT_TRUE(menu->loginCanvas.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(menu->dataCanvas.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(menu->keyboard.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Panel().loginStatusLabel->text, "Please sign in to load data.");
}

TEST_F(DataControlPanelGo, GoClosesAnOpenListAndALoadThatEndsInsideTheRequestKeepsItsOutcome) {
    OpenSignedIn();
    DataViz::Data::Sources::DataCatalog& catalog = *menu->catalog;
    // The stage loads the catalog inside the request, as the stage does; a refused base URL makes
    // the load end at once.
    stage.onSubmit = [&catalog](const VisualizationTesting::RecordingStage::Request& request) { catalog.SetFilters(request.filters); };
    api->baseUrl = "http://example.com";
    Press(Panel().countryDropdown->GetSceneObject(), Pointer::Mouse);
    ASSERT_TRUE(Panel().countryDropdown->IsExpanded());
    Go();
    EXPECT_FALSE(Panel().countryDropdown->IsExpanded());
    EXPECT_FALSE(catalog.IsLoading());
    EXPECT_EQ(Panel().statusLabel->text, "The API base URL must use https; plain http is allowed only for this computer (localhost).")
        << "not \"Loading API data...\" over the error";
    EXPECT_TRUE(Panel().goButton->interactable);

    // A load that takes its time shows the loading text and holds Go off until it ends.
    api->baseUrl = server.BaseUrl();
    server.Reply("GET", "/api/v1/food-security/summary", ScriptedReply::Of(200, TestSupport::Fixture("food-security/summary.json"), std::chrono::milliseconds(100)));
    Go();
    EXPECT_EQ(Panel().statusLabel->text, "Loading API data...");
    EXPECT_FALSE(Panel().goButton->interactable);
    ASSERT_TRUE(StepUntil([&catalog] { return !catalog.IsLoading(); }));
    EXPECT_EQ(Panel().statusLabel->text, "Loaded from API.");
    EXPECT_TRUE(Panel().goButton->interactable);
}

}  // namespace
