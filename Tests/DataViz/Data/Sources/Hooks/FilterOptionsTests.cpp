#include <gtest/gtest.h>

#include "DataViz/Data/Sources/Hooks/FilterOptions.h"
#include "Engine/Json/JsonMapper.h"

using DataViz::Data::Sources::FilterOptions;
using Engine::Json::JsonMapper;

using Texts = std::vector<std::string>;

TEST(FilterOptions, EmptyOffersTheDefaultGroupings) {
    const FilterOptions options = FilterOptions::Empty();
    EXPECT_EQ(options.group_by_options, (Texts{"", "country", "province", "city", "status", "gender"}));
    EXPECT_TRUE(options.countries.empty() && options.provinces.empty() && options.cities.empty() &&
                options.statuses.empty() && options.genders.empty());
    EXPECT_TRUE(FilterOptions().group_by_options.empty());
}

TEST(FilterOptions, ReadsTheReplyByMemberName) {
    const auto read = JsonMapper::Read<FilterOptions>(
        R"({"countries":["CA","US"],"cities":{"a":1},"genders":["female"],"Provinces":["ON"],"extra":true,)"
        R"("statuses":["placed"]})");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.value.countries, (Texts{"CA", "US"}));
    EXPECT_TRUE(read.value.provinces.empty());  // names match exactly
    EXPECT_TRUE(read.value.cities.empty());     // an object where a list belongs
    EXPECT_EQ(read.value.statuses, (Texts{"placed"}));
    EXPECT_EQ(read.value.genders, (Texts{"female"}));
    EXPECT_TRUE(read.value.group_by_options.empty());  // missing member

    EXPECT_EQ(JsonMapper::Write(FilterOptions::Empty()),
              R"({"countries":[],"provinces":[],"cities":[],"statuses":[],"genders":[],)"
              R"("group_by_options":["","country","province","city","status","gender"]})");
    EXPECT_FALSE(JsonMapper::Read<FilterOptions>("{\"countries\":[").ok);
}
