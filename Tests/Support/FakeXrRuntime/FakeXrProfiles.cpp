#include "Tests/Support/FakeXrRuntime/FakeXrProfiles.h"

#include <array>
#include <string>
#include <vector>

namespace TestSupport::FakeXr {

namespace {

using Kind = FakeXrProfiles::Kind;
using Source = FakeXrProfiles::Source;

struct Component {
    std::string path;  // below /user/hand/<side>
    Kind kind;
    Source source;
    int onlyHand = -1;  // -1: both
};

struct Profile {
    const char* path;
    std::vector<Component> components;
};

// The poses and haptics every profile has.
std::vector<Component> With(std::vector<Component> inputs) {
    inputs.push_back({"/input/grip/pose", Kind::Pose, Source::Grip});
    inputs.push_back({"/input/aim/pose", Kind::Pose, Source::Aim});
    inputs.push_back({"/output/haptic", Kind::Haptic, Source::Unscripted});
    return inputs;
}

// A stick or pad: its two axes together and apart, its click and its touch.
std::vector<Component> Thumbstick(const std::string& name) {
    const std::string base = "/input/" + name;
    return {{base, Kind::Vector2, Source::Thumbstick},
            {base + "/x", Kind::Float, Source::Unscripted},
            {base + "/y", Kind::Float, Source::Unscripted},
            {base + "/click", Kind::Boolean, Source::Unscripted},
            {base + "/touch", Kind::Boolean, Source::Unscripted}};
}

std::vector<Component> Join(std::vector<Component> a, const std::vector<Component>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Profile>& Profiles() {
    static const std::vector<Profile> profiles = [] {
        std::vector<Profile> all;
        all.push_back({"/interaction_profiles/khr/simple_controller",
                       With({{"/input/select/click", Kind::Boolean, Source::Trigger},
                             {"/input/menu/click", Kind::Boolean, Source::Primary}})});
        all.push_back({"/interaction_profiles/oculus/touch_controller",
                       With(Join({{"/input/x/click", Kind::Boolean, Source::Primary, 0},
                                  {"/input/x/touch", Kind::Boolean, Source::Unscripted, 0},
                                  {"/input/y/click", Kind::Boolean, Source::Unscripted, 0},
                                  {"/input/y/touch", Kind::Boolean, Source::Unscripted, 0},
                                  {"/input/menu/click", Kind::Boolean, Source::Unscripted, 0},
                                  {"/input/a/click", Kind::Boolean, Source::Primary, 1},
                                  {"/input/a/touch", Kind::Boolean, Source::Unscripted, 1},
                                  {"/input/b/click", Kind::Boolean, Source::Unscripted, 1},
                                  {"/input/b/touch", Kind::Boolean, Source::Unscripted, 1},
                                  {"/input/system/click", Kind::Boolean, Source::Unscripted, 1},
                                  {"/input/squeeze/value", Kind::Float, Source::Squeeze},
                                  {"/input/trigger/value", Kind::Float, Source::Trigger},
                                  {"/input/trigger/touch", Kind::Boolean, Source::Unscripted},
                                  {"/input/thumbrest/touch", Kind::Boolean, Source::Unscripted}},
                                 Thumbstick("thumbstick")))});
        all.push_back({"/interaction_profiles/valve/index_controller",
                       With(Join(Join({{"/input/system/click", Kind::Boolean, Source::Unscripted},
                                       {"/input/system/touch", Kind::Boolean, Source::Unscripted},
                                       {"/input/a/click", Kind::Boolean, Source::Primary},
                                       {"/input/a/touch", Kind::Boolean, Source::Unscripted},
                                       {"/input/b/click", Kind::Boolean, Source::Unscripted},
                                       {"/input/b/touch", Kind::Boolean, Source::Unscripted},
                                       {"/input/squeeze/value", Kind::Float, Source::Squeeze},
                                       {"/input/squeeze/force", Kind::Float, Source::Unscripted},
                                       {"/input/trigger/click", Kind::Boolean, Source::Trigger},
                                       {"/input/trigger/value", Kind::Float, Source::Trigger},
                                       {"/input/trigger/touch", Kind::Boolean, Source::Unscripted},
                                       {"/input/trackpad/force", Kind::Float, Source::Unscripted}},
                                      Thumbstick("thumbstick")),
                                 Thumbstick("trackpad")))});
        // A pad reads the scripted stick as where the thumb lies on it.
        all.push_back({"/interaction_profiles/htc/vive_controller",
                       With(Join({{"/input/system/click", Kind::Boolean, Source::Unscripted},
                                  {"/input/squeeze/click", Kind::Boolean, Source::Squeeze},
                                  {"/input/menu/click", Kind::Boolean, Source::Primary},
                                  {"/input/trigger/click", Kind::Boolean, Source::Trigger},
                                  {"/input/trigger/value", Kind::Float, Source::Trigger}},
                                 Thumbstick("trackpad")))});
        return all;
    }();
    return profiles;
}

const Profile* FindProfile(std::string_view path) {
    for (const Profile& profile : Profiles())
        if (path == profile.path) return &profile;
    return nullptr;
}

}  // namespace

bool FakeXrProfiles::IsProfile(std::string_view profile) { return FindProfile(profile) != nullptr; }

std::optional<FakeXrProfiles::Input> FakeXrProfiles::Find(std::string_view profile, std::string_view bindingPath) {
    const Profile* found = FindProfile(profile);
    if (found == nullptr) return std::nullopt;
    constexpr std::array<std::string_view, 2> sides{"/user/hand/left", "/user/hand/right"};
    for (int hand = 0; hand < 2; ++hand) {
        if (!bindingPath.starts_with(sides[hand])) continue;
        const std::string_view rest = bindingPath.substr(sides[hand].size());
        for (const Component& component : found->components)
            if ((component.onlyHand < 0 || component.onlyHand == hand) && rest == component.path)
                return Input{hand, component.kind, component.source};
    }
    return std::nullopt;
}

}  // namespace TestSupport::FakeXr
