#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "Tools/DemoApi/DemoData.h"
#include "Tools/DemoApi/DemoDate.h"
#include "Tools/DemoApi/DemoQuery.h"
#include "Tools/DemoApi/FoodSecuritySummary.h"

namespace {

using namespace std::chrono;
using Tools::DemoApi::DemoDate;
using Tools::DemoApi::Period;

TEST(DemoDateTests, ParsesOnlyRealCalendarDays) {
    EXPECT_EQ(DemoDate::Parse("2024-02-29"), sys_days{year{2024} / February / 29});
    for (const char* text : {"2025-02-29", "2025-1-01", "2025-01-1", "2025/01/01", "20250101", "2025-00-10",
                             "2025-01-32", " 2025-01-01", "+025-01-01", ""}) {
        EXPECT_FALSE(DemoDate::Parse(text)) << text;
    }
    EXPECT_EQ(DemoDate::Format(sys_days{year{987} / March / 4}), "0987-03-04");
}

TEST(DemoDateTests, WeeksFollowIsoNumbering) {
    struct Case {
        sys_days day;
        const char* week;
    };
    const Case cases[] = {
        {sys_days{year{2024} / December / 30}, "2025-W01"},  // Monday of the week holding 2 Jan
        {sys_days{year{2021} / January / 3}, "2020-W53"},    // Sunday ending the previous ISO year
        {sys_days{year{2026} / January / 1}, "2026-W01"},    // a Thursday
        {sys_days{year{2027} / January / 1}, "2026-W53"},    // a Friday
        {sys_days{year{2025} / March / 14}, "2025-W11"},
    };
    for (const Case& c : cases) EXPECT_EQ(DemoDate::PeriodLabel(c.day, Period::Week), c.week) << DemoDate::Format(c.day);
    EXPECT_EQ(DemoDate::PeriodLabel(sys_days{year{2025} / March / 14}, Period::Month), "2025-03");
    EXPECT_EQ(DemoDate::PeriodLabel(sys_days{year{2025} / March / 14}, Period::Day), "2025-03-14");
}

TEST(DemoDataTests, EveryGenerationIsTheSame) {
    using namespace Tools::DemoApi;
    DemoQuery query = DemoQuery::Parse({{"period", "day"}}, QuerySpec::FoodSecurity());
    EXPECT_EQ(FoodSecuritySummary::Build(DemoData::Generate(), query), FoodSecuritySummary::Build(DemoData::Generate(), query));
}

}  // namespace
