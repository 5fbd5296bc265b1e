#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "DataViz/Visualization/Host/PaletteUtility.h"

namespace {

using DataViz::Visualization::PaletteUtility;

std::string Hex(const Engine::Color& color) {
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

TEST(PaletteUtility, TheTenColoursInOrder) {
    const char* expected[] = {"#4E79A7", "#F28E2B", "#E15759", "#76B7B2", "#59A14F",
                              "#EDC948", "#B07AA1", "#FF9DA7", "#9C755F", "#BAB0AC"};
    ASSERT_EQ(PaletteUtility::Default.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(Hex(PaletteUtility::Default[i]), expected[i]) << i;
        EXPECT_EQ(PaletteUtility::Default[i].a, 1.0f) << i;
        EXPECT_EQ(PaletteUtility::ColorAt(static_cast<int>(i)), PaletteUtility::Default[i]) << i;
    }
    EXPECT_EQ(PaletteUtility::Default[0], Engine::Color(0.306f, 0.475f, 0.655f, 1.0f));
}

TEST(PaletteUtility, ColorAtWrapsAnyIndex) {
    const struct {
        int index;
        std::size_t entry;
    } cases[] = {{10, 0}, {23, 3}, {-3, 3}, {-10, 0}, {-17, 7}, {INT_MAX, 7}, {INT_MIN, 8}};
    for (const auto& c : cases) EXPECT_EQ(PaletteUtility::ColorAt(c.index), PaletteUtility::Default[c.entry]) << c.index;
}

}  // namespace
