#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Net/WebRequest.h"
#include "Engine/Routines/Routine.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/StepFrames.h"

using Engine::Net::WebRequest;
using TestSupport::LocalHttpServer;
using TestSupport::ScriptedReply;

namespace {

// Counts its own destruction: proof that the routine frame, and the request in it, were released.
struct FrameGuard {
    int* released;
    explicit FrameGuard(int* released) : released(released) {}
    FrameGuard(const FrameGuard&) = delete;
    ~FrameGuard() { ++*released; }
};

class Fetcher : public Engine::Component {
public:
    std::string url;
    Engine::RoutineHandle handle;
    std::optional<std::string>* body = nullptr;
    int* released = nullptr;

    Engine::Routine Fetch() {
        FrameGuard guard(released);
        WebRequest request = WebRequest::Get(url);
        request.timeout = 5;
        co_await request.SendWebRequest();
        *body = request.DownloadText();
    }
};

// Holds a request that another component's routine waits on.
class RequestHolder : public Engine::Component {
public:
    Engine::Transient<std::optional<WebRequest>> request;
};

class RequestWaiter : public Engine::Component {
public:
    bool resumed = false;

    Engine::Routine Await(WebRequest& request) {
        co_await request;
        resumed = true;
    }
};

class WebRequestRoutineTest : public TestSupport::RuntimeFixture {
protected:
    // What one fetch left behind, kept outside the component so it can be read after its death.
    struct Outcome {
        std::optional<std::string> body;
        int released = 0;
    };

    Fetcher& StartFetch(const std::string& url, Outcome& outcome) {
        Engine::SceneObject& object = ActiveScene().CreateObject("fetcher");
        Fetcher& fetcher = object.AddComponent<Fetcher>();
        fetcher.url = url;
        fetcher.body = &outcome.body;
        fetcher.released = &outcome.released;
        fetcher.handle = fetcher.StartRoutine(fetcher.Fetch());
        return fetcher;
    }

    LocalHttpServer server;
};

TEST_F(WebRequestRoutineTest, RoutineResumesOnceTheReplyHasArrived) {
    server.Reply("GET", "/data", ScriptedReply::Of(200, "{\"ok\":true}"));
    Outcome outcome;
    Fetcher& fetcher = StartFetch(server.Url("/data"), outcome);
    EXPECT_TRUE(fetcher.handle.IsRunning());
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return outcome.body.has_value(); }));
    EXPECT_EQ(*outcome.body, "{\"ok\":true}");
    EXPECT_FALSE(fetcher.handle.IsRunning());
    EXPECT_EQ(outcome.released, 1);
}

TEST_F(WebRequestRoutineTest, StoppingOrDestroyingTheOwnerReleasesTheRequestAtOnce) {
    using namespace std::chrono_literals;
    server.Reply("GET", "/slow", ScriptedReply::Of(200, "late", 10s));
    Outcome stoppedOutcome, destroyedOutcome;
    Fetcher& stopped = StartFetch(server.Url("/slow"), stoppedOutcome);
    Fetcher& destroyed = StartFetch(server.Url("/slow"), destroyedOutcome);
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return server.ReceivedCount() == 2; }));

    stopped.handle.Stop();
    EXPECT_EQ(stoppedOutcome.released, 1);
    EXPECT_FALSE(stopped.handle.IsRunning());

    Engine::Destroy(&destroyed.GetSceneObject());
    EXPECT_EQ(destroyedOutcome.released, 0);  // still there until the frame ends
    Step();
    EXPECT_EQ(destroyedOutcome.released, 1);

    // Nothing of either routine runs later, and new requests still go through.
    server.Reply("GET", "/quick", ScriptedReply::Of(200, "quick"));
    Outcome next;
    StartFetch(server.Url("/quick"), next);
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return next.body.has_value(); }));
    EXPECT_EQ(*next.body, "quick");
    EXPECT_FALSE(stoppedOutcome.body.has_value());
    EXPECT_FALSE(destroyedOutcome.body.has_value());
}


// The wait must not read the request (or its holder) once the holder is freed: it ends instead.
TEST_F(WebRequestRoutineTest, WaitOnARequestHeldByAnotherComponentEndsWhenTheHolderDies) {
    using namespace std::chrono_literals;
    server.Reply("GET", "/slow", ScriptedReply::Of(200, "late", 10s));
    auto& holder = ActiveScene().CreateObject("holder").AddComponent<RequestHolder>();
    std::optional<WebRequest>& request = holder.request.Get();
    request.emplace(WebRequest::Get(server.Url("/slow")));
    request->SendWebRequest();
    auto& waiter = ActiveScene().CreateObject("waiter").AddComponent<RequestWaiter>();
    const Engine::RoutineHandle waiting = waiter.StartRoutine(waiter.Await(*request));
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return server.ReceivedCount() == 1; }));
    EXPECT_TRUE(waiting.IsRunning());

    Engine::Destroy(&holder.GetSceneObject());
    Step();  // the holder and its request go at the end of this frame
    Step();
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_TRUE(waiter.resumed);
}

}  // namespace
