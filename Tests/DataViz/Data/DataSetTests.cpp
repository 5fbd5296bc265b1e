/*
 * Checks the small lookups on points and data sets: extras by key, tags by name, series by index
 * and the icon handle. Extras are an ordered list that may hold duplicates, and keys and tags
 * match without regard to case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataViz/Data/DataSet.h"

using namespace DataViz::Data;

TEST(DataExtras, LookupIgnoresCaseAndOverwriteKeepsTheFirstSpelling) {
    DataPoint point;
    // The list is filled directly to get two spellings of one key, and lookups answer with the
    // first.
    point.extra = {{"country", "US"}, {"COUNTRY", "second"}, {"city", ""}};
    EXPECT_EQ(point.GetExtra("COUNTRY"), "US");
    EXPECT_EQ(point.GetExtra("city"), "");  // present but empty
    EXPECT_EQ(point.GetExtra("ward"), std::nullopt);
    EXPECT_EQ(point.GetExtra(""), std::nullopt);

    // Only the first match changes, and it keeps its spelling. An empty key is ignored, but an
    // empty value is stored.
    point.SetExtra("Country", "CA");
    point.SetExtra("", "ignored");
    point.SetExtra("note", "");
    EXPECT_EQ(point.extra, (std::vector<DataAttribute>{{"country", "CA"}, {"COUNTRY", "second"}, {"city", ""}, {"note", ""}}));

    DataSet set;
    set.SetExtra("data_type", "food-security");
    set.SetExtra("DATA_TYPE", "climate");
    EXPECT_EQ(set.extra, (std::vector<DataAttribute>{{"data_type", "climate"}}));
}

TEST(DataSet, TagsCompareIgnoringCase) {
    DataSet set;
    set.tags = {"Categorical", "geo"};
    EXPECT_TRUE(set.HasTag("categorical"));
    EXPECT_TRUE(set.HasTag("GEO"));
    EXPECT_FALSE(set.HasTag("time"));
    EXPECT_FALSE(set.HasTag(""));
}

TEST(DataSet, GetSeriesFallsBackToTheFirst) {
    DataSet set;
    EXPECT_EQ(set.GetSeries(0), nullptr);
    set.series.resize(2);
    set.series[0].name = "first";
    set.series[1].name = "second";
    EXPECT_EQ(set.GetSeries(1)->name, "second");
    // An index out of range on either side gives the first series, so null comes back only when
    // there are none.
    EXPECT_EQ(set.GetSeries(5)->name, "first");
    EXPECT_EQ(set.GetSeries(-1)->name, "first");
}

TEST(DataSet, PictographTemplateIsAWeakHandle) {
    DataSet set;
    auto icon = std::make_unique<Engine::Object>("Icon");
    set.pictographTemplate = icon.get();
    EXPECT_EQ(set.pictographTemplate.Get(), icon.get());
    // The handle does not own the icon and must turn empty once the owner destroys it.
    icon.reset();
    EXPECT_FALSE(set.pictographTemplate);
}
