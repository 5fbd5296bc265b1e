#include <gtest/gtest.h>

#include <string>

#include "DataViz/Data/Sources/FoodSecurity/FoodSecuritySummaryDto.h"
#include "Engine/Json/JsonMapper.h"
#include "Tests/Support/Fixture.h"

using DataViz::Data::Sources::FoodSecuritySummaryDto;
using Engine::Json::JsonMapper;

TEST(FoodSecuritySummaryDto, ReadsACompleteReply) {
    const auto result = JsonMapper::Read<FoodSecuritySummaryDto>(TestSupport::Fixture("food-security/summary.json"));
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_TRUE(result.hasRecord);
    const auto& dto = result.value;

    ASSERT_TRUE(dto.households_requesting);
    EXPECT_EQ(dto.households_requesting->unique_households, 412);
    EXPECT_EQ(dto.households_requesting->by_location.size(), 4u);
    EXPECT_EQ(dto.households_requesting->by_gender.size(), 3u);
    EXPECT_EQ(dto.households_requesting->by_status.size(), 7u);

    ASSERT_TRUE(dto.request_status);
    EXPECT_EQ(dto.request_status->awaiting_review, 37);
    EXPECT_EQ(dto.request_status->dispatches_issued, 96);
    EXPECT_EQ(dto.request_status->deliveries_pending, 18);

    ASSERT_TRUE(dto.turnaround);
    EXPECT_FLOAT_EQ(dto.turnaround->avg_request_to_process_days, 1.8f);
    EXPECT_FLOAT_EQ(dto.turnaround->avg_request_to_delivery_days, 7.45f);

    ASSERT_EQ(dto.geographic_distribution.size(), 2u);
    ASSERT_TRUE(dto.geographic_distribution[1]);
    EXPECT_EQ(dto.geographic_distribution[1]->province, "QC");
    EXPECT_EQ(dto.geographic_distribution[1]->city, "");  // null
    ASSERT_EQ(dto.by_location.size(), 4u);
    ASSERT_TRUE(dto.by_location[3]);
    EXPECT_EQ(dto.by_location[3]->city, "Montr\u00e9al");
    EXPECT_EQ(dto.by_location[3]->requests, 12);
    EXPECT_EQ(dto.by_location[3]->unique_households, 9);
    ASSERT_EQ(dto.by_gender.size(), 3u);
    EXPECT_EQ(dto.by_gender[0]->gender, "female");
    ASSERT_EQ(dto.by_status.size(), 7u);
    EXPECT_EQ(dto.by_status[4]->status, "ONITSWAY");
    EXPECT_EQ(dto.by_status[4]->unique_households, 71);

    ASSERT_TRUE(dto.supported);
    EXPECT_EQ(dto.supported->children, 178);
    ASSERT_EQ(dto.trends.size(), 6u);
    EXPECT_EQ(dto.trends[5]->period, "2025-06");
    EXPECT_EQ(dto.trends[5]->individuals, 244);

    ASSERT_EQ(dto.programme_stats.size(), 1u);
    const auto& nation = *dto.programme_stats[0];
    EXPECT_EQ(nation.country, "CA");
    EXPECT_EQ(nation.individuals, 1349);
    ASSERT_EQ(nation.regions.size(), 2u);
    ASSERT_EQ(nation.regions[0]->districts.size(), 3u);
    EXPECT_EQ(nation.regions[0]->districts[2]->city, "Etobicoke");
    EXPECT_EQ(nation.regions[0]->districts[2]->households, 114);
    EXPECT_EQ(nation.regions[1]->province, "QC");
    EXPECT_TRUE(nation.regions[1]->districts.empty());
}

TEST(FoodSecuritySummaryDto, StatusObjectLeavesTheListEmptyAndTheRestReads) {
    const auto result =
        JsonMapper::Read<FoodSecuritySummaryDto>(TestSupport::Fixture("food-security/summary-status-object.json"));
    ASSERT_TRUE(result.ok) << result.error;
    const auto& dto = result.value;
    EXPECT_TRUE(dto.by_status.empty());
    ASSERT_TRUE(dto.households_requesting);
    EXPECT_EQ(dto.households_requesting->unique_households, 57);
    EXPECT_TRUE(dto.households_requesting->by_status.empty());
    EXPECT_TRUE(dto.households_requesting->by_gender.empty());
    ASSERT_TRUE(dto.request_status);
    EXPECT_EQ(dto.request_status->deliveries_completed, 42);
    ASSERT_TRUE(dto.turnaround);
    EXPECT_FLOAT_EQ(dto.turnaround->avg_action_to_delivery_days, 4.25f);
    EXPECT_EQ(dto.trends.size(), 2u);
    // Parts the reply lacks stay absent or empty.
    EXPECT_FALSE(dto.supported);
    EXPECT_TRUE(dto.by_location.empty());
    EXPECT_TRUE(dto.geographic_distribution.empty());
    EXPECT_TRUE(dto.programme_stats.empty());
}

TEST(FoodSecuritySummaryDto, AbsentRowsKeepTheirPlaceAndOddMembersDoNotFailTheRead) {
    const auto result = JsonMapper::Read<FoodSecuritySummaryDto>(
        R"({"trends":[{"period":"2025-01","requests":3},null,{"requests":4.5,"individuals":2}],)"
        R"("by_gender":{"female":3},"supported":7,"request_status":{"placed":"12","approved":4}})");
    ASSERT_TRUE(result.ok) << result.error;
    const auto& dto = result.value;
    ASSERT_EQ(dto.trends.size(), 3u);
    EXPECT_EQ(dto.trends[0]->requests, 3);
    EXPECT_FALSE(dto.trends[1]);
    ASSERT_TRUE(dto.trends[2]);
    EXPECT_EQ(dto.trends[2]->period, "");
    EXPECT_EQ(dto.trends[2]->requests, 0);  // a fraction is no count
    EXPECT_EQ(dto.trends[2]->individuals, 2);
    EXPECT_TRUE(dto.by_gender.empty());
    EXPECT_FALSE(dto.supported);
    ASSERT_TRUE(dto.request_status);
    EXPECT_EQ(dto.request_status->placed, 0);
    EXPECT_EQ(dto.request_status->approved, 4);
}
