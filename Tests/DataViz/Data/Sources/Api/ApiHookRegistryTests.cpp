#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupHook.h"

namespace {

using namespace DataViz::Data;
using namespace DataViz::Data::Sources;

std::string IdOf(const IApiHook* hook) { return hook ? std::string(hook->Id()) : std::string("<none>"); }

TEST(ApiHookRegistryTests, AllInPanelOrderWithFoodSecurityFirst) {
    std::vector<std::string> ids;
    for (const IApiHook* hook : ApiHookRegistry::All()) ids.push_back(IdOf(hook));
    EXPECT_EQ(ids, (std::vector<std::string>{"food-security", "climate", "deforestation", "citizen-reporter"}));
    EXPECT_EQ(ApiHookRegistry::Default(), ApiHookRegistry::All().front());
    // Registered once: a second call hands out the same hooks.
    EXPECT_EQ(ApiHookRegistry::All().size(), 4u);
}

TEST(ApiHookRegistryTests, FindById) {
    EXPECT_EQ(IdOf(ApiHookRegistry::Find("CLIMATE")), "climate");
    EXPECT_EQ(IdOf(ApiHookRegistry::Find("Citizen-Reporter")), "citizen-reporter");
    EXPECT_EQ(ApiHookRegistry::Find(""), nullptr);
    EXPECT_EQ(ApiHookRegistry::Find("   "), nullptr);
    EXPECT_EQ(ApiHookRegistry::Find("weather"), nullptr);
    EXPECT_EQ(ApiHookRegistry::Find("climate-events"), nullptr);
}

TEST(ApiHookRegistryTests, FindByDatasetId) {
    struct Case {
        const char* datasetId;
        const char* hook;
    };
    const Case cases[] = {
        {"climate-health", "climate"},
        {"Citizen-Reporter-Trends", "citizen-reporter"},
        {"food-security-geography", "food-security"},
        {"food-securityX", "<none>"},
        {"deforestation", "deforestation"},
        {"weather-events", "<none>"},
        {"", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datasetId);
        EXPECT_EQ(IdOf(ApiHookRegistry::FindByDatasetId(c.datasetId)), c.hook);
    }
}

EventRollupHook HookWithId(const char* id) {
    auto definition = EventRollupDefinition::Climate();
    definition.dataType = id;
    return EventRollupHook(id, "/", definition, {});
}

// The built-in ids share no prefix, so the tie rules are shown with hooks of our own.
TEST(ApiHookRegistryTests, LongestOwningIdWins) {
    const EventRollupHook shortHook = HookWithId("climate"), longHook = HookWithId("climate-health"),
                          twin = HookWithId("CLIMATE");
    const std::vector<const IApiHook*> hooks = {&shortHook, &longHook, &twin};
    EXPECT_EQ(ApiHookRegistry::LongestOwner(hooks, "Climate-Health-2"), &longHook);
    EXPECT_EQ(ApiHookRegistry::LongestOwner(hooks, "climate-events"), &shortHook);
    EXPECT_EQ(ApiHookRegistry::LongestOwner(hooks, "weather"), nullptr);
}

TEST(ApiHookRegistryTests, OwnsBySetIdOrDataType) {
    DataSet data;
    data.id = "custom-1";
    EXPECT_FALSE(ApiHookRegistry::Owns(&data));
    data.SetExtra("data_type", "food-security");
    EXPECT_TRUE(ApiHookRegistry::Owns(&data));
    data.SetExtra("data_type", "weather");
    EXPECT_FALSE(ApiHookRegistry::Owns(&data));
    data.id = "deforestation-landscape";
    EXPECT_TRUE(ApiHookRegistry::Owns(&data));
    EXPECT_FALSE(ApiHookRegistry::Owns(nullptr));
}

}  // namespace
