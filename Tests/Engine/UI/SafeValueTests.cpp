#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/SafeValue.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::SafeValue;

namespace {

class SafeValueTest : public TestSupport::RuntimeFixture {};

}  // namespace

// Every value, at and around the limits and the ones that are not numbers at all: a good one comes
// back as it is (its sign of zero too) without a word, a bad one as the documented stand-in with a
// warning, and only the first warning of an owner is logged.
TEST_F(SafeValueTest, GoodValuesPassAsTheyAreAndBadOnesAreReplacedWithOneWarning) {
    constexpr float Inf = std::numeric_limits<float>::infinity();
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Limit = SafeValue::Limit;
    const float above = std::nextafter(Limit, Inf);
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float value;
        float finite;
        float size;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},    {-0.0f, -0.0f, -0.0f},   {tiny, tiny, tiny},    {-tiny, -tiny, 0.0f},
        {12.5f, 12.5f, 12.5f}, {-12.5f, -12.5f, 0.0f},  {Limit, Limit, Limit}, {-Limit, -Limit, 0.0f},
        {above, Limit, Limit}, {-above, -Limit, 0.0f},  {Inf, 0.0f, 0.0f},     {-Inf, 0.0f, 0.0f},
        {NaN, 0.0f, 0.0f},     {-NaN, 0.0f, 0.0f},
    };
    const Engine::SceneObject& owner = Engine::SceneObject::Create("Owner");
    for (const Case& c : cases) {
        for (const bool asSize : {false, true}) {
            TestSupport::CapturedLog log;
            bool warned = false;
            const float got = asSize ? SafeValue::Size(c.value, owner, warned, "a value")
                                     : SafeValue::Finite(c.value, owner, warned, "a value");
            const float expected = asSize ? c.size : c.finite;
            EXPECT_EQ(got, expected) << c.value << (asSize ? " as a size" : "");
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << c.value;
            const bool bad = asSize ? !(c.value >= 0 && c.value <= Limit) : !(std::fabs(c.value) <= Limit);
            EXPECT_EQ(warned, bad) << c.value << (asSize ? " as a size" : "");
            EXPECT_EQ(log.Warnings().size(), bad ? 1u : 0u) << c.value;
            // Warned once, an owner says no more.
            if (asSize) SafeValue::Size(c.value, owner, warned, "a value");
            else SafeValue::Finite(c.value, owner, warned, "a value");
            EXPECT_EQ(log.Warnings().size(), bad ? 1u : 0u) << c.value;
        }
    }
}
