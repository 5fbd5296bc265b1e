#include "Tests/Support/FakeXrRuntime/FakeXrRuntime.h"

#include <sstream>

#include "Tests/Support/FakeXrRuntime/FakeXrCalls.h"
#include "Tests/Support/FakeXrRuntime/FakeXrWorld.h"

namespace TestSupport {

using FakeXr::FakeXrWorld;

void FakeXrRuntime::Reset() { FakeXrWorld::Get().Reset(); }

FakeXrScript& FakeXrRuntime::Script() { return FakeXrWorld::Get().script; }

const FakeXrRecord& FakeXrRuntime::Record() { return FakeXrWorld::Get().record; }

void FakeXrRuntime::RequestExit() { FakeXrWorld::Get().WalkDownToStopping(); }

void FakeXrRuntime::LoseSession() { FakeXrWorld::Get().LoseSession(); }

void FakeXrRuntime::SetFocused(bool focused) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.session || world.session->lost) return;
    const XrSessionState state = world.session->state;
    if (!focused && state == XR_SESSION_STATE_FOCUSED) world.Report(XR_SESSION_STATE_VISIBLE);
    if (focused && state == XR_SESSION_STATE_VISIBLE) world.Report(XR_SESSION_STATE_FOCUSED);
}

void FakeXrRuntime::Recentre(XrReferenceSpaceType space, XrPosef newOriginInStage) {
    FakeXrWorld& world = FakeXrWorld::Get();
    world.origins[space] = newOriginInStage;
    if (!world.session) return;
    auto buffer = FakeXr::Typed<XrEventDataBuffer>(XR_TYPE_EVENT_DATA_BUFFER);
    auto& pending = *reinterpret_cast<XrEventDataReferenceSpaceChangePending*>(&buffer);
    pending = FakeXr::Typed<XrEventDataReferenceSpaceChangePending>(XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING);
    pending.session = FakeXrWorld::ToHandle<XrSession>(FakeXrWorld::SessionId);
    pending.referenceSpaceType = space;
    pending.changeTime = world.Now();
    pending.poseValid = XR_FALSE;
    world.Queue(buffer);
}

std::string FakeXrRuntime::Summary() {
    const FakeXrRecord& record = Record();
    std::ostringstream out;
    out << "states";
    for (XrSessionState state : record.states) out << ' ' << static_cast<int>(state);
    out << "\nsessionsBegun " << record.sessionsBegun << "\nsessionsEnded " << record.sessionsEnded
        << "\nframesEnded " << record.framesEnded << "\nframesWithLayers " << record.framesWithLayers
        << "\nliveInstances " << record.liveInstances << "\nliveSessions " << record.liveSessions
        << "\nliveSpaces " << record.liveSpaces << "\nliveSwapchains " << record.liveSwapchains
        << "\nliveActionSets " << record.liveActionSets << "\nliveTextures " << record.liveTextures
        << "\nchildrenLeftAtSessionEnd " << record.childrenLeftAtSessionEnd << "\nmisuses " << record.misuses.size()
        << '\n';
    for (const std::string& misuse : record.misuses) out << "misuse " << misuse << '\n';
    return out.str();
}

}  // namespace TestSupport
