#include <gtest/gtest.h>

#include <string>

#include "DataViz/Data/Sources/Hooks/ApiIds.h"

namespace {

using DataViz::Data::Sources::ApiIds;

TEST(ApiIdsTests, Owns) {
    struct Case {
        const char* datasetId;
        const char* hookId;
        bool owned;
    };
    const Case cases[] = {
        {"climate", "climate", true},
        {"CLIMATE-health", "climate", true},
        {"climate-", "climate", true},
        {"climatex", "climate", false},
        {"climat", "climate", false},
        {"food-securityX", "food-security", false},
        {"", "climate", false},
        {"climate-events", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.datasetId) + " / " + c.hookId);
        EXPECT_EQ(ApiIds::Owns(c.datasetId, c.hookId), c.owned);
    }
}

}  // namespace
