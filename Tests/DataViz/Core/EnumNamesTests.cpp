#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Core/EnumNames.h"
#include "DataViz/Data/AggregateMode.h"
#include "DataViz/Data/ApiQueryKey.h"
#include "DataViz/Visualization/Host/GlyphKind.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"

namespace {

using DataViz::EnumNames;

enum class Shade : std::int32_t { Light, Dark };
constexpr EnumNames<Shade, 2> ShadeNames{{"Light", "Dark"}};

TEST(EnumNamesTest, NamesAndParsesTheMembersOnly) {
    static_assert(ShadeNames.Find(Shade::Dark) == std::string_view("Dark"), "usable at compile time");
    EXPECT_EQ(ShadeNames.Find(Shade::Light), std::optional<std::string_view>("Light"));
    EXPECT_EQ(ShadeNames.Find(static_cast<Shade>(2)), std::nullopt);
    EXPECT_EQ(ShadeNames.Find(static_cast<Shade>(-1)), std::nullopt);
    EXPECT_EQ(ShadeNames.Parse("Dark"), Shade::Dark);
    EXPECT_EQ(ShadeNames.Parse("dark"), std::nullopt) << "letter case counts";
    EXPECT_EQ(ShadeNames.Parse(""), std::nullopt);
    EXPECT_EQ(ShadeNames.Parse("Dark "), std::nullopt);
}

// Each enumeration's two functions: every member's name reads back as the member, values outside
// give the enumeration's own "no name", and near misses parse to nothing.
TEST(EnumNamesTest, EveryEnumerationReadsBackWhatItWrites) {
    using namespace DataViz::Data;
    using namespace DataViz::Visualization;
    struct Case {
        const char* enumeration;
        std::vector<std::string> names;
        std::function<std::string(std::int32_t)> name;
        std::function<std::optional<std::int32_t>(std::string_view)> parse;
        std::string outside;
    };
    const auto asInt = [](auto parsed) -> std::optional<std::int32_t> {
        if (!parsed) return std::nullopt;
        return static_cast<std::int32_t>(*parsed);
    };
    const Case cases[] = {
        {"VisualizationKind",
         {"Line", "Bar", "Pie", "Funnel", "Table", "Summary", "Environment", "Pictograph"},
         [](std::int32_t v) { return VisualizationKindName(static_cast<VisualizationKind>(v)); },
         [&](std::string_view n) { return asInt(ParseVisualizationKind(n)); },
         "8"},
        {"ApiQueryKey",
         {"country", "province", "city", "gender", "date_from", "date_to", "group_by", "period", "event_name", "age",
          "age_min", "age_max", "proximity_distance", "status"},
         [](std::int32_t v) { return std::string(QueryName(static_cast<ApiQueryKey>(v))); },
         [&](std::string_view n) { return asInt(ParseQueryName(n)); },
         ""},
        {"AggregateMode",
         {"First", "Latest", "Average", "Sum", "Min", "Max"},
         [](std::int32_t v) { return std::string(AggregateModeName(static_cast<AggregateMode>(v))); },
         [&](std::string_view n) { return asInt(ParseAggregateMode(n)); },
         ""},
        {"GlyphKind",
         {"Cylinder", "Cube", "Sphere"},
         [](std::int32_t v) { return std::string(GlyphKindName(static_cast<GlyphKind>(v))); },
         [&](std::string_view n) { return asInt(ParseGlyphKind(n)); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enumeration);
        const auto count = static_cast<std::int32_t>(c.names.size());
        for (std::int32_t value = 0; value < count; ++value) {
            const std::string& expected = c.names[static_cast<std::size_t>(value)];
            EXPECT_EQ(c.name(value), expected);
            EXPECT_EQ(c.parse(expected), value) << expected;
            std::string otherCase = expected;
            otherCase[0] = static_cast<char>(otherCase[0] ^ 0x20);  // every name starts with a letter
            EXPECT_EQ(c.parse(otherCase), std::nullopt) << otherCase;
        }
        EXPECT_EQ(c.name(count), c.outside);
        EXPECT_EQ(c.parse("Unknown"), std::nullopt);
    }
}

}  // namespace
