/*
 * Checks which columns a table gets for a data set and what text each cell shows. Set builds a
 * one-series data set from literal rows, Columns hands it to TableColumns::Build, and Headers and
 * Cells turn the result into plain strings to compare. The outcome depends on the set's id, the
 * series' unit and the extras of its points, so each test varies one or more of these. No scene is
 * needed.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Views/TableColumns.h"
#include "Tests/Support/CultureScope.h"

namespace {

using DataViz::Data::DataSet;
using DataViz::Visualization::Views::TableColumn;
using DataViz::Visualization::Views::TableColumns;
using Strings = std::vector<std::string>;
using Extras = std::vector<std::pair<std::string, std::string>>;

struct Row {
    std::string label;
    float value;
    Extras extras;
};

class TableColumnsTest : public ::testing::Test {
protected:
    // The id is more than a name here, since some ids select their own columns. An empty unit
    // makes "Value" the header of the value column. The points share the id "id", which no test
    // looks at.
    std::shared_ptr<DataSet> Set(std::string id, std::initializer_list<Row> rows, std::string unit = "") {
        auto set = std::make_shared<DataSet>();
        set->id = std::move(id);
        auto& series = set->series.emplace_back();
        series.unit = std::move(unit);
        for (const Row& row : rows) {
            auto& point = series.points.emplace_back("id", row.label, row.value);
            for (const auto& [key, text] : row.extras) point.SetExtra(key, text);
        }
        return set;
    }

    // Build gets raw pointers into the set. A temporary set, as in Headers(Columns(Set(...))),
    // lives until the end of that full expression, long enough for reading headers; tests that
    // read cells keep the set in a variable.
    std::vector<TableColumn> Columns(const std::shared_ptr<DataSet>& set) { return TableColumns::Build(set.get(), &set->series[0]); }

    static Strings Headers(const std::vector<TableColumn>& columns) {
        Strings headers;
        for (const auto& column : columns) headers.push_back(column.Header);
        return headers;
    }

    // The texts of one row, column by column.
    static Strings Cells(const std::vector<TableColumn>& columns, const std::shared_ptr<DataSet>& set, std::size_t row) {
        Strings cells;
        for (const auto& column : columns) cells.push_back(column.CellText(set->series[0].points[row]));
        return cells;
    }

    // Fixes how group marks are read and written, so that "1,234" stands for 1234 on every
    // machine.
    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
};

TEST_F(TableColumnsTest, ExtrasThatRepeatTheLabelOrTheValueAddNoColumn) {
    // Genders that are the labels, and request counts that are the values, say nothing new.
    const auto set = Set("food-security-demographics", {{"Female", 12, {{"gender", "female"}, {"requests", "12"}}},
                                                        {"Male", 1234, {{"gender", " MALE "}, {"requests", "1,234"}}}});
    // " MALE " equals "Male" once outer spaces and case are ignored, and "1,234" equals 1234
    // despite its group mark, so both extras repeat what their rows already show.
    auto columns = Columns(set);
    EXPECT_EQ(Headers(columns), (Strings{"Label", "Value"}));

    // When one of them differs the extra is shown: requests as they are, words title-cased.
    const auto differing = Set("food-security-demographics", {{"Female", 12, {{"gender", "female"}, {"requests", "13"}}},
                                                              {"Adults", 1234, {{"gender", "male"}, {"requests", "1,234"}}}});
    // One differing row brings back the whole column. Requests differ only in the first row, 13
    // against 12, and gender only in the second, "male" against "Adults"; the matching rows are
    // then filled in as well.
    columns = Columns(differing);
    EXPECT_EQ(Headers(columns), (Strings{"Label", "Value", "Gender", "Requests"}));
    EXPECT_EQ(Cells(columns, differing, 1), (Strings{"Adults", DataViz::Data::DataFormat::Value(1234, ""), "Male", "1,234"}));
}

TEST_F(TableColumnsTest, ExtraColumnsComeInTheirOrderAndTheRestGoesToTheDetails) {
    const auto set = Set("citizen-reporter-trends",
                         {{"March", 4, {{"note", "late reports"}, {"status", "open"}, {"children", "3"}, {"period", "monthly"},
                                        {"unique_households", "40"}, {"water_level", "high"}}},
                          {"April", 6, {{"status", "closed"}, {"represents", "wards"}}}},
                         "reports");
    const auto columns = Columns(set);
    // The order is fixed and not that of the extras, where note came first. One row with an extra
    // is enough for its column: only April has represents, so March is blank there. An extra
    // without a column of its own, water_level, ends up in the details as "Water Level: High".
    EXPECT_EQ(Headers(columns), (Strings{"Label", "Reports", "Period", "Status", "Households", "Children", "Represents", "Note", "Details"}));
    EXPECT_EQ(Cells(columns, set, 0), (Strings{"March", "4", "Monthly", "Open", "40", "3", "", "Late Reports", "Water Level: High"}));
    EXPECT_EQ(Cells(columns, set, 1), (Strings{"April", "6", "", "Closed", "", "", "Wards", "", ""}));

    // Without anything left over there is no details column.
    const auto plain = Set("citizen-reporter-trends", {{"March", 4, {{"status", "open"}}}});
    EXPECT_EQ(Headers(Columns(plain)), (Strings{"Label", "Value", "Status"}));
}

TEST_F(TableColumnsTest, ALocationColumnOnlyWhenTheLabelsAreNotTheLocations) {
    const auto byPlace = Set("food-security-geography", {{"Nairobi, Kenya", 5, {{"city", "nairobi"}, {"country", "Kenya"}}},
                                                         {"Kampala", 7, {{"city", "Kampala"}}}});
    // The location then stays among the details.
    const auto placed = Columns(byPlace);
    EXPECT_EQ(Headers(placed), (Strings{"Label", "Value", "Details"}));
    // Details are joined by "; " with the country ahead of the city, although the row names the
    // city first.
    EXPECT_EQ(Cells(placed, byPlace, 0)[2], "Country: Kenya; City: Nairobi");

    const auto byMonth = Set("food-security-trends", {{"March", 5, {{"city", "nairobi"}, {"country", "kenya"}}}});
    const auto columns = Columns(byMonth);
    EXPECT_EQ(Headers(columns), (Strings{"Label", "Value", "Location"}));
    EXPECT_EQ(Cells(columns, byMonth, 0)[2], "Nairobi\nKenya");
}

TEST_F(TableColumnsTest, AspectsOfASplitShowTheirOwnFirstColumnsAndNoDetails) {
    const Extras extras = {{"event_name", "flood"}, {"health_outcome", "cholera"}, {"vulnerability", "high"},
                           {"feature_name", "river"}, {"status", "open"}, {"water_level", "high"}};
    struct Case {
        const char* id;
        Strings headers;
    };
    // Extras and unit are the same for every case, so the id alone makes the difference; the
    // capitals in one id show that case is ignored. "people" heads the value column except for the
    // landscape id. Only climate-events ends in details, where just water_level is left over.
    const std::vector<Case> cases = {
        {"climate-health", {"Event", "Health outcome", "People"}},
        {"Deforestation-Vulnerability", {"Event", "Vulnerability", "People"}},
        {"deforestation-landscape", {"Event", "Feature", "Value"}},
        {"food-security-supported", {"Label", "People"}},
        {"climate-events", {"Label", "People", "Details"}},
    };
    for (const auto& c : cases) {
        const auto set = Set(c.id, {{"A", 2, extras}}, "people");
        const auto columns = Columns(set);
        EXPECT_EQ(Headers(columns), c.headers) << c.id;
        if (c.headers.back() == "Details") {
            EXPECT_EQ(Cells(columns, set, 0).back(), "Water Level: High") << c.id;
        }
    }
    // Without the extra, a split aspect has no first column of it.
    EXPECT_EQ(Headers(Columns(Set("climate-health", {{"A", 2, {}}}))), (Strings{"Value"}));
    // An event roll-up shows no details when nothing is left.
    EXPECT_EQ(Headers(Columns(Set("climate-events", {{"A", 2, {{"event_occurrence", "4"}, {"status", "open"}}}}))),
              (Strings{"Label", "Value"}));
}

TEST_F(TableColumnsTest, TurnaroundValuesCarryTheirUnit) {
    const auto set = Set("food-security-turnaround", {{"Clinic A", 5, {{"period", "Days"}}},
                                                      {"Clinic B", 2, {{"period", "weeks"}}},
                                                      {"Clinic C", 3, {{"period", "days"}, {"feature_unit", "hours"}}}},
                         "cases");
    const auto columns = Columns(set);
    // The period is shown as well: its unit was only taken from it.
    EXPECT_EQ(Headers(columns), (Strings{"Label", "Value", "Period"}));
    // Clinic A takes "days" from its period, in lower case. Clinic B's "weeks" is not taken, so
    // the series' unit "cases" is used. Clinic C has a feature_unit, and its "hours" goes before
    // the period.
    const std::vector<std::string> values = {"5 days", "2 cases", "3 hours"};
    for (std::size_t row = 0; row < values.size(); ++row) EXPECT_EQ(Cells(columns, set, row)[1], values[row]);
}

TEST_F(TableColumnsTest, TheValueColumnIsNamedAfterTheUnit) {
    EXPECT_EQ(Headers(Columns(Set("x", {{"A", 1, {}}}, "households")))[1], "Households");
    EXPECT_EQ(Headers(Columns(Set("x", {{"A", 1, {}}})))[1], "Value");
    // Both pointers may be null; the result is then the two basic columns, not an empty list.
    EXPECT_EQ(TableColumns::Build(nullptr, nullptr).size(), 2u) << "a label and a value column for nothing";
}

}  // namespace
