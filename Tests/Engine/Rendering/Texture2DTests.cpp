#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Rendering/Texture2D.h"

using Engine::Color;
using Engine::Texture2D;

namespace {

const std::string Meadow = std::string(DATAVIZ_FIXTURES_DIR) + "/images/meadow.png";

std::string ErrorOf(const std::string& path) {
    try {
        Texture2D::Load(path);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(Texture2D, HoldsItsPixelsRowsFromTheTopCountedFromTheBottom) {
    // 2 x 2: red and green on top, blue and white below.
    const Texture2D texture("Four", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    EXPECT_EQ(texture.GetPixel(0, 1), Color::Red);
    EXPECT_EQ(texture.GetPixel(1, 1), Color::Green);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::Blue);
    EXPECT_EQ(texture.GetPixel(1, 0), Color::FromBytes(255, 255, 255, 128));
    EXPECT_NEAR(texture.GetColor().r, 0.5f, 1e-6f);
    EXPECT_THROW(texture.GetPixel(2, 0), std::out_of_range);
    EXPECT_THROW(Texture2D("Short", 2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);

    const Texture2D plain("Plain", 3, 1, Color(1, 0.5f, 2, -1));
    EXPECT_EQ(plain.GetPixels().size(), 12u);
    EXPECT_EQ(plain.GetPixel(2, 0), Color::FromBytes(255, 128, 255, 0)) << "channels clamped to bytes";
}

TEST(Texture2D, LoadsAnImageFileOrSaysWhyItCannot) {
    const auto meadow = Texture2D::Load(Meadow);
    EXPECT_EQ(meadow->GetName(), "meadow");
    EXPECT_EQ(meadow->GetWidth(), 48);
    EXPECT_EQ(meadow->GetHeight(), 32);
    EXPECT_EQ(meadow->GetPixel(0, 0), Color::FromBytes(40, 140, 60)) << "meadow at the bottom";
    EXPECT_EQ(meadow->GetPixel(0, 31), Color::FromBytes(90, 150, 230)) << "sky at the top";
    EXPECT_EQ(meadow->GetPixel(36, 23), Color::FromBytes(250, 215, 60)) << "the sun";

    const std::string missing = ErrorOf("/nonexistent/forest.png");
    EXPECT_NE(missing.find("'/nonexistent/forest.png' cannot be read"), std::string::npos) << missing;
    const std::string notAnImage = ErrorOf(std::string(DATAVIZ_FIXTURES_DIR) + "/food-security/summary.json");
    EXPECT_NE(notAnImage.find("summary.json' cannot be read"), std::string::npos) << notAnImage;
}
