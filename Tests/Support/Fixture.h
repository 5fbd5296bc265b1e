#pragma once

#include <string>
#include <string_view>

namespace TestSupport {

// The bytes of a file under Tests/Fixtures, e.g. Fixture("food-security/summary.json"). A missing
// file fails the calling test and gives an empty text.
std::string Fixture(std::string_view relativePath);

}  // namespace TestSupport
