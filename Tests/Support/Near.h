#pragma once

#include <gtest/gtest.h>

#include "Engine/Math/Vector3.h"

namespace TestSupport {

// EXPECT_TRUE(Near(actual, expected)) with both vectors in the failure message.
inline ::testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
    if (Engine::Vector3::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

}  // namespace TestSupport
