#include "Tests/Support/FakeXrRuntime/FakeXrWorld.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "Tests/Support/FakeXrRuntime/FakeXrCalls.h"
#include "Tests/Support/FakeXrRuntime/FakeXrPose.h"

namespace TestSupport::FakeXr {

namespace {

constexpr XrTime FirstDisplayTime = 1'000'000'000;
constexpr XrTime FramePeriod = 11'111'111;  // 90 Hz

int NumberFrom(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr) return 0;
    int value = 0;
    const std::string_view view(text);
    std::from_chars(view.data(), view.data() + view.size(), value);
    return value;
}

}  // namespace

FakeXrWorld& FakeXrWorld::Get() {
    // Goes with the library, which the loader unloads with the last instance.
    static FakeXrWorld world = [] {
        FakeXrWorld made;
        made.ReadEnvironment();
        made.Reset();
        return made;
    }();
    return world;
}

void FakeXrWorld::ReadEnvironment() {
    fromEnvironment_ = FakeXrScript{};
    if (const char* openGl = std::getenv("FAKE_XR_OPENGL")) {
        const std::string_view value(openGl);
        if (value == "absent") fromEnvironment_.openGl = FakeXrScript::OpenGl::Absent;
        if (value == "refused") fromEnvironment_.openGl = FakeXrScript::OpenGl::SessionRefused;
        if (value == "newer") fromEnvironment_.openGl = FakeXrScript::OpenGl::NeedsNewerContext;
    }
    fromEnvironment_.exitAfterFrames = NumberFrom("FAKE_XR_EXIT_AFTER_FRAMES");
    fromEnvironment_.loseAfterFrames = NumberFrom("FAKE_XR_LOSE_AFTER_FRAMES");
}

void FakeXrWorld::Reset() {
    script = fromEnvironment_;
    record = FakeXrRecord{};
    hasInstance = false;
    requirementsQueried = false;
    session.reset();
    spaces.clear();
    swapchains.clear();
    actionSets.clear();
    actions.clear();
    bindings.clear();
    events.clear();
    origins = {{XR_REFERENCE_SPACE_TYPE_STAGE, IdentityPose},
               {XR_REFERENCE_SPACE_TYPE_LOCAL, XrPosef{{0, 0, 0, 1}, {0, 1.6f, 0}}}};
    synced[0] = synced[1] = previous[0] = previous[1] = FakeXrScript::Hand{};
    inputActive = false;
    syncTime = 0;
    paths_.clear();
}

XrResult FakeXrWorld::Misuse(std::string_view what, XrResult result) {
    record.misuses.emplace_back(what);
    return result;
}

void FakeXrWorld::Report(XrSessionState state) {
    if (!session) return;
    session->state = state;
    record.states.push_back(state);
    auto buffer = Typed<XrEventDataBuffer>(XR_TYPE_EVENT_DATA_BUFFER);
    auto& changed = *reinterpret_cast<XrEventDataSessionStateChanged*>(&buffer);
    changed = Typed<XrEventDataSessionStateChanged>(XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED);
    changed.session = ToHandle<XrSession>(SessionId);
    changed.state = state;
    changed.time = Now();
    Queue(buffer);
}

void FakeXrWorld::WalkDownToStopping() {
    if (!session || session->lost) return;
    session->exitRequested = true;
    if (!session->running) {
        Report(XR_SESSION_STATE_EXITING);
        return;
    }
    if (session->state == XR_SESSION_STATE_FOCUSED) Report(XR_SESSION_STATE_VISIBLE);
    if (session->state == XR_SESSION_STATE_VISIBLE || session->state == XR_SESSION_STATE_READY)
        Report(XR_SESSION_STATE_SYNCHRONIZED);
    if (session->state == XR_SESSION_STATE_SYNCHRONIZED) Report(XR_SESSION_STATE_STOPPING);
}

void FakeXrWorld::LoseSession() {
    if (!session || session->lost) return;
    session->lost = true;
    inputActive = false;
    Report(XR_SESSION_STATE_LOSS_PENDING);
}

XrTime FakeXrWorld::Now() const { return FirstDisplayTime + record.framesWaited * FramePeriod; }

XrPath FakeXrWorld::PathOf(std::string_view text) {
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == text) return static_cast<XrPath>(i + 1);
    paths_.emplace_back(text);
    return static_cast<XrPath>(paths_.size());
}

std::string FakeXrWorld::TextOf(XrPath path) const {
    if (path == XR_NULL_PATH || path > paths_.size()) return {};
    return paths_[path - 1];
}

std::optional<XrPosef> FakeXrWorld::Locate(const Space& space) const {
    if (!space.isAction) {
        if (space.type == XR_REFERENCE_SPACE_TYPE_VIEW) return Compose(script.head, space.offset);
        const auto origin = origins.find(space.type);
        if (origin == origins.end()) return std::nullopt;
        return Compose(origin->second, space.offset);
    }
    const int hand = HandOf(*this, space.subaction);
    if (hand < 0 || !inputActive || !script.hands[hand].tracked) return std::nullopt;
    const auto input = BoundInput(space.action, hand);
    if (!input || input->kind != FakeXrProfiles::Kind::Pose) return std::nullopt;
    const FakeXrScript::Hand& scripted = script.hands[hand];
    const XrPosef& pose = input->source == FakeXrProfiles::Source::Grip ? scripted.grip : scripted.aim;
    return Compose(pose, space.offset);
}

XrPosef FakeXrWorld::EyePose(int eye) const {
    const float half = script.eyeSeparation * 0.5f;
    return Compose(script.head, XrPosef{{0, 0, 0, 1}, {eye == 0 ? -half : half, 0, 0}});
}

std::optional<FakeXrProfiles::Input> FakeXrWorld::BoundInput(std::uint64_t action, int hand) const {
    const auto found = bindings.find(script.interactionProfile);
    if (found == bindings.end()) return std::nullopt;
    for (const Binding& binding : found->second) {
        if (binding.action != action) continue;
        const auto input = FakeXrProfiles::Find(script.interactionProfile, binding.path);
        if (input && input->hand == hand) return input;
    }
    return std::nullopt;
}

int HandOf(const FakeXrWorld& world, XrPath subaction) {
    const std::string text = world.TextOf(subaction);
    if (text == "/user/hand/left") return 0;
    if (text == "/user/hand/right") return 1;
    return -1;
}

}  // namespace TestSupport::FakeXr
