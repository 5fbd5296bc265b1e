#pragma once

#include <string_view>

namespace Engine {

class Object;

// Bad numbers from authored values or callers: each is treated as 0 and the owner warns once (its
// warned flag), so a layout never goes non-finite and a log is not flooded frame after frame.
class SafeValue {
public:
    // 0 for a value that is not finite.
    static float Finite(float value, const Object& owner, bool& warned, std::string_view what);
    // 0 for a value that is negative or not finite.
    static float Size(float value, const Object& owner, bool& warned, std::string_view what);
};

}  // namespace Engine
