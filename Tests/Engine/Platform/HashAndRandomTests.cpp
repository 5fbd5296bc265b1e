/*
 * Pins the text hash and the random generator to exact values, since a seed made by Hash::Text
 * must give the same numbers on each run. Later loops check the bounds and spread of the draws.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Platform/Hash.h"
#include "Engine/Platform/Random.h"

using Engine::Hash;
using Engine::Random;

TEST(Hash, TextHashIsFixed) {
    // FNV-1a reference values; a change here would move every seeded layout.
    struct Case {
        const char* text;
        std::uint32_t expected;
    };
    // The last literal is split before its final e because a hex escape takes every hex digit that
    // follows, so \x9Fe would be read as one character.
    const Case cases[] = {
        {"", 0x811c9dc5u},    {"a", 0xe40c292cu},           {"foobar", 0xbf9cf968u},
        {"env", 0x788e8bb4u}, {"Gr\xC3\xBC\xC3\x9F" "e", 0xb8226e38u},  // UTF-8 bytes of "Grüße"
    };
    for (const auto& c : cases) EXPECT_EQ(Hash::Text(c.text), c.expected) << c.text;
}

TEST(Random, SameSeedSameSequenceInRange) {
    // The SplitMix64 reference sequence for seed 0.
    Random reference(0);
    EXPECT_EQ(reference.NextUInt64(), 0xe220a8397b1dcdafull);
    EXPECT_EQ(reference.NextUInt64(), 0x6e789e6aa1b965f4ull);
    Random seeded(1234567);
    EXPECT_DOUBLE_EQ(seeded.NextDouble(), 0.3500795420214081);
    EXPECT_DOUBLE_EQ(seeded.NextDouble(), 0.17364409667091263);

    Random a(Hash::Text("food-security")), b(Hash::Text("food-security")), other(Hash::Text("citizen-reports"));
    bool differs = false;
    double low = 1, high = 0;
    for (int i = 0; i < 10000; ++i) {
        const double x = a.NextDouble();
        const double y = b.NextDouble();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        EXPECT_EQ(x, y);
        differs = differs || other.NextDouble() != x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_TRUE(differs);
    // A fair source would miss this hundredth in all 10000 draws with a chance near 0.99^10000,
    // and the seed is fixed, so the outcome can't vary between runs.
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);

    Random ints(7);
    for (int i = 0; i < 1000; ++i) {
        const int v = ints.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
    }
    // An empty range gives back its bound.
    EXPECT_EQ(ints.Range(5, 5), 5);
}
