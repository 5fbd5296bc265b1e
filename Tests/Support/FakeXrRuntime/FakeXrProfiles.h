#pragma once

#include <optional>
#include <string_view>

namespace TestSupport::FakeXr {

// The interaction profiles the fake runtime knows and the input paths each has on each hand, with
// what a path reads from a scripted hand. A path a profile does not have is refused when suggested.
class FakeXrProfiles {
public:
    enum class Kind { Boolean, Float, Vector2, Pose, Haptic };
    enum class Source { Trigger, Squeeze, Primary, Thumbstick, Grip, Aim, Unscripted };
    struct Input {
        int hand = 0;  // 0 left, 1 right
        Kind kind = Kind::Boolean;
        Source source = Source::Unscripted;
    };

    static bool IsProfile(std::string_view profile);
    // The input at a full binding path ("/user/hand/right/input/trigger/value") of that profile.
    static std::optional<Input> Find(std::string_view profile, std::string_view bindingPath);
};

}  // namespace TestSupport::FakeXr
