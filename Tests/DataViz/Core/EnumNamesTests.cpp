#include <gtest/gtest.h>

#include <array>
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

using DataViz::EnumName;
using DataViz::ParseEnum;

enum class Shade : std::int32_t { Light = 0, Dark = 1 };
constexpr std::array<std::string_view, 2> EnumNamesOf(Shade) { return {"Light", "Dark"}; }

TEST(EnumNamesTest, NamesAndParsesTheMembersOnly) {
    static_assert(EnumName(Shade::Dark) == std::string_view("Dark"), "usable at compile time");
    EXPECT_EQ(EnumName(Shade::Light), std::optional<std::string_view>("Light"));
    EXPECT_EQ(EnumName(static_cast<Shade>(2)), std::nullopt);
    EXPECT_EQ(EnumName(static_cast<Shade>(-1)), std::nullopt);
    EXPECT_EQ(ParseEnum<Shade>("Dark"), Shade::Dark);
    EXPECT_EQ(ParseEnum<Shade>("dark"), std::nullopt) << "letter case counts";
    EXPECT_EQ(ParseEnum<Shade>(""), std::nullopt);
    EXPECT_EQ(ParseEnum<Shade>("Dark "), std::nullopt);
}

template <typename E>
std::optional<std::int32_t> Parsed(std::string_view name) {
    const auto parsed = ParseEnum<E>(name);
    if (!parsed) return std::nullopt;
    return static_cast<std::int32_t>(*parsed);
}

template <typename E>
std::string Named(std::int32_t value) {
    return std::string(EnumName(static_cast<E>(value)).value_or("(none)"));
}

// Every member's text reads back as the member; values outside name nothing; near misses parse to
// nothing.
TEST(EnumNamesTest, EveryEnumerationReadsBackWhatItWrites) {
    using namespace DataViz::Data;
    using namespace DataViz::Visualization;
    struct Case {
        const char* enumeration;
        std::vector<std::string> names;
        std::function<std::string(std::int32_t)> name;
        std::function<std::optional<std::int32_t>(std::string_view)> parse;
    };
    const Case cases[] = {
        {"VisualizationKind",
         {"Line", "Bar", "Pie", "Funnel", "Table", "Summary", "Environment", "Pictograph"},
         Named<VisualizationKind>, Parsed<VisualizationKind>},
        {"ApiQueryKey",
         {"country", "province", "city", "gender", "date_from", "date_to", "group_by", "period", "event_name", "age",
          "age_min", "age_max", "proximity_distance", "status"},
         Named<ApiQueryKey>, Parsed<ApiQueryKey>},
        {"AggregateMode", {"First", "Latest", "Average", "Sum", "Min", "Max"}, Named<AggregateMode>, Parsed<AggregateMode>},
        {"GlyphKind", {"Cylinder", "Cube", "Sphere"}, Named<GlyphKind>, Parsed<GlyphKind>},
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
        EXPECT_EQ(c.name(count), "(none)");
        EXPECT_EQ(c.name(-1), "(none)");
        EXPECT_EQ(c.parse("Unknown"), std::nullopt);
    }
    // The wrappers that keep their own fallbacks.
    EXPECT_EQ(VisualizationKindName(static_cast<VisualizationKind>(8)), "8");
    EXPECT_EQ(QueryName(static_cast<ApiQueryKey>(14)), "");
    EXPECT_EQ(ParseVisualizationKind("Pie"), VisualizationKind::Pie);
}

}  // namespace
