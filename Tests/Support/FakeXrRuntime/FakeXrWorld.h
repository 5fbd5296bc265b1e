#pragma once

#include <openxr/openxr.h>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tests/Support/FakeXrRuntime/FakeXrProfiles.h"
#include "Tests/Support/FakeXrRuntime/FakeXrRecord.h"
#include "Tests/Support/FakeXrRuntime/FakeXrScript.h"

namespace TestSupport::FakeXr {

// Everything the fake runtime holds: its script and record, the one instance and session it allows
// at a time, their child objects by handle, the path strings, the queued events and the inputs as
// last synchronised. Handles are small numbers, never pointers; a handle the world does not hold is
// answered with XR_ERROR_HANDLE_INVALID.
class FakeXrWorld {
public:
    static FakeXrWorld& Get();

    struct Session {
        XrSessionState state = XR_SESSION_STATE_UNKNOWN;
        bool running = false;
        bool exitRequested = false;
        bool lost = false;
        bool frameWaited = false;
        bool frameBegun = false;
        bool attached = false;
        // Walks up to focused after the first frame of a running session.
        bool raisedToFocus = false;
        XrTime predictedTime = 0;
    };
    struct Space {
        bool isAction = false;
        XrReferenceSpaceType type = XR_REFERENCE_SPACE_TYPE_VIEW;
        std::uint64_t action = 0;
        XrPath subaction = XR_NULL_PATH;
        XrPosef offset{{0, 0, 0, 1}, {0, 0, 0}};
    };
    struct Swapchain {
        std::uint32_t width = 0, height = 0;
        std::int64_t format = 0;
        std::vector<std::uint32_t> textures;
        std::deque<std::uint32_t> acquired;
        bool waited = false;
        std::uint32_t nextImage = 0;
        // The image released last, if one was released since the frame began.
        std::optional<std::uint32_t> releasedThisFrame;
    };
    struct Action {
        std::uint64_t set = 0;
        std::string name;
        XrActionType type = XR_ACTION_TYPE_BOOLEAN_INPUT;
        std::vector<XrPath> subactions;
    };
    struct Binding {
        std::uint64_t action = 0;
        std::string path;
    };

    FakeXrScript script;
    FakeXrRecord record;

    bool hasInstance = false;
    bool requirementsQueried = false;
    std::optional<Session> session;
    std::map<std::uint64_t, Space> spaces;
    std::map<std::uint64_t, Swapchain> swapchains;
    std::map<std::uint64_t, std::string> actionSets;
    std::map<std::uint64_t, Action> actions;
    // By interaction profile.
    std::map<std::string, std::vector<Binding>> bindings;
    std::deque<XrEventDataBuffer> events;
    // Where each reference space's origin lies in the stage.
    std::map<XrReferenceSpaceType, XrPosef> origins;
    // The hands as the last two syncs saw them; inactive before the first focused sync.
    FakeXrScript::Hand synced[2];
    FakeXrScript::Hand previous[2];
    bool inputActive = false;
    XrTime syncTime = 0;

    // Ids for handles; 0 is never one.
    std::uint64_t NewId() { return ++lastId_; }
    template <typename Handle>
    static Handle ToHandle(std::uint64_t id) {
        return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(id));
    }
    template <typename Handle>
    static std::uint64_t IdOf(Handle handle) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    }
    static constexpr std::uint64_t InstanceId = 1;
    static constexpr std::uint64_t SessionId = 2;
    static constexpr XrSystemId SystemId = 7;

    bool IsInstance(XrInstance instance) const { return hasInstance && IdOf(instance) == InstanceId; }
    bool IsSession(XrSession handle) const { return session.has_value() && IdOf(handle) == SessionId; }

    // Answers result after noting the misuse.
    XrResult Misuse(std::string_view what, XrResult result);
    // Reports a new session state (queued as an event, recorded).
    void Report(XrSessionState state);
    // The session is to end: a running one walks down to stopping, one not running to exiting.
    void WalkDownToStopping();
    // Loss pending is reported; the session's frame and input calls fail from now on.
    void LoseSession();
    void Queue(const XrEventDataBuffer& event) { events.push_back(event); }
    XrTime Now() const;

    XrPath PathOf(std::string_view text);
    // Empty for a path never made.
    std::string TextOf(XrPath path) const;

    // The world pose of a space's origin at present, in the stage; none when it cannot be tracked.
    std::optional<XrPosef> Locate(const Space& space) const;
    // Where the view of that eye (0 left, 1 right) is, in the stage.
    XrPosef EyePose(int eye) const;
    // What an action reads for a hand: the first binding path of the current profile for that
    // hand, if any.
    std::optional<FakeXrProfiles::Input> BoundInput(std::uint64_t action, int hand) const;

    // Back to the script's start: nothing alive.
    void Reset();
    void ReadEnvironment();

private:
    std::uint64_t lastId_ = 100;
    std::vector<std::string> paths_;
    FakeXrScript fromEnvironment_;
};

// The hand of a subaction path: 0 left, 1 right, -1 none or another.
int HandOf(const FakeXrWorld& world, XrPath subaction);

}  // namespace TestSupport::FakeXr
