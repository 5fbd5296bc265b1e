#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Tests/DataViz/Data/Sources/ApiSourceFixture.h"

using ApiSourceTesting::ApiSourceTest;
using ApiSourceTesting::HeaderIndex;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Data::Sources::ApiDataSource;
using ApiSourceTesting::Reply;

namespace {

class FetchJsonTest : public ApiSourceTest {
protected:
    // Runs FetchJson on the URL; the body handed to onJson goes to the journal as "json:<body>".
    void Fetch(const std::string& url) {
        ASSERT_TRUE(Run(source->FetchJson(
            url, [this](const std::string& json) { journal.push_back("json:" + json); }, OnError())));
    }

    // Signs in and starts a fetch that the server answers only after the delay.
    Engine::RoutineHandle StartSlowFetch(std::chrono::milliseconds delay) {
        auto slow = Reply(200, "{}");
        slow.delay = delay;
        server.Reply("GET", "/slow", slow);
        SignIn();
        return runner->StartRoutine(source->FetchJson(
            server.Url("/slow"), [this](const std::string&) { journal.push_back("json"); }, OnError()));
    }
};

}  // namespace

TEST_F(FetchJsonTest, Outcomes) {
    enum class Session { None, Expired, Valid };
    struct Case {
        const char* name;
        Session session;
        int status;
        std::string body;
        std::vector<std::string> journal;
        bool requested;
        bool warned;  // the warning is the message, a line break and the URL
        bool signedInAfter;
    } cases[] = {
        {"no session", Session::None, 200, "{}", {"error:Not signed in."}, false, false, false},
        {"expired token", Session::Expired, 200, "{}",
         {"changed", "ended:Session expired.", "error:Session expired."}, false, false, false},
        {"json", Session::Valid, 200, R"({"a": 1})", {R"(json:{"a": 1})"}, true, false, true},
        {"401 with detail", Session::Valid, 401, R"({"detail": " Token revoked "})",
         {"changed", "ended:Token revoked", "error:Token revoked"}, true, false, false},
        {"401 without body", Session::Valid, 401, "",
         {"changed", "ended:Session expired.", "error:Session expired."}, true, false, false},
        {"blank 200", Session::Valid, 200, " \r\n\t ", {"error:API returned an empty body."}, true, false, true},
        {"500 not json", Session::Valid, 500, "<html>oops</html>",
         {"error:API request failed (500): HTTP/1.1 500 Internal Server Error"}, true, true, true},
        {"400 blank detail", Session::Valid, 400, R"({"detail": ""})",
         {"error:API request failed (400): HTTP/1.1 400 Bad Request"}, true, true, true},
        {"422 msg first", Session::Valid, 422,
         R"({"detail": [{"msg": "value is not a valid date", "loc": ["query", "date_from"]}]})",
         {"error:value is not a valid date"}, true, true, true},
        {"422 loc first", Session::Valid, 422,
         R"({"detail": [{"loc": ["query", "date_from"], "msg": "value is not a valid date"}]})",
         {"error:Request validation failed."}, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LocalHttpServer server;
        server.Reply("GET", "/api/v1/data", Reply(c.status, c.body));
        source->baseUrl = server.BaseUrl();
        ApiAuthSession::ResetForTests();
        if (c.session != Session::None) SignIn(3600);
        if (c.session == Session::Expired) clock.AdvanceSeconds(3590);
        journal.clear();
        log.Clear();
        RecordSessionEvents();

        const std::string url = server.Url("/api/v1/data?country=CA");
        Fetch(url);

        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(server.ReceivedCount(), c.requested ? 1u : 0u);
        EXPECT_EQ(ApiAuthSession::IsAuthenticated(), c.signedInAfter);
        if (c.warned) {
            const std::string message = journal.back().substr(std::string("error:").size());
            EXPECT_EQ(log.Warnings(), std::vector<std::string>{"ApiDataSource 'TestSource': " + message + "\n" + url});
        } else {
            EXPECT_TRUE(log.Warnings().empty()) << log.AllText();
        }
        EXPECT_EQ(log.AllText().find(Token), std::string::npos);
        // Only the session checks before the request set the last error.
        if (!c.requested) {
            EXPECT_EQ(source->LastError(), c.journal.back().substr(std::string("error:").size()));
        }
        subscriptions.clear();
    }
}

TEST_F(FetchJsonTest, AnErrorTextThatRepeatsTheTokenIsNeitherShownNorLogged) {
    const std::string echo = std::string(R"({"detail": "Bad header: Authorization: Bearer )") + Token + R"("})";
    struct Case {
        int status;
        std::vector<std::string> journal;
    } cases[] = {
        {401, {"changed", "ended:Session expired.", "error:Session expired."}},
        {500, {"error:API request failed (500): HTTP/1.1 500 Internal Server Error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server.Reply("GET", "/api/v1/data", Reply(c.status, echo));
        ApiAuthSession::ResetForTests();
        SignIn();
        journal.clear();
        RecordSessionEvents();
        Fetch(server.Url("/api/v1/data"));
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(log.AllText().find(Token), std::string::npos) << log.AllText();
        subscriptions.clear();
    }
}

TEST_F(FetchJsonTest, SendsTheBearerTokenThenAccept) {
    server.Reply("GET", "/api/v1/data", Reply(200, "[]"));
    SignIn();
    Fetch(server.Url("/api/v1/data?period=week"));

    ASSERT_EQ(server.ReceivedCount(), 1u);
    const auto request = server.Received().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query, "period=week");
    EXPECT_EQ(request.Header("Authorization"), std::string("Bearer ") + Token);
    EXPECT_EQ(request.Header("Accept"), "application/json");
    EXPECT_LT(HeaderIndex(request, "Authorization"), HeaderIndex(request, "Accept"));
    EXPECT_EQ(journal, std::vector<std::string>{"json:[]"});
}

TEST_F(FetchJsonTest, NoResponseReportsTheClientError) {
    std::string url;
    {
        TestSupport::LocalHttpServer closed;
        url = closed.Url("/api/v1/data");
    }  // nothing listens on that port any more
    source->baseUrl = url.substr(0, url.find("/api"));
    SignIn();
    Fetch(url);

    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].rfind("error:API request failed (0): ", 0), 0u) << journal[0];
    EXPECT_GT(journal[0].size(), std::string("error:API request failed (0): ").size());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Warnings()[0].ends_with("\n" + url));
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
}

TEST_F(FetchJsonTest, PlainHttpToAnotherHostIsRefusedWithoutARequest) {
    for (const std::string& base :
         {std::string("http://api.example.org"), "http://127.0.0.1.evil.test:" + std::to_string(server.Port())}) {
        SCOPED_TRACE(base);
        journal.clear();
        source->baseUrl = base;
        SignIn();
        const auto expected = ApiDataSource::TransportProblem(base);
        ASSERT_TRUE(expected.has_value());
        EXPECT_TRUE(EndsAtOnce(source->FetchJson(base + "/api/v1/data", nullptr, OnError())));
        EXPECT_EQ(journal, std::vector<std::string>{"error:" + *expected});
        EXPECT_EQ(source->LastError(), *expected);
        EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
    }
    EXPECT_EQ(server.ReceivedCount(), 0u);
}

TEST_F(FetchJsonTest, StoppingWhileWaitingCallsNothing) {
    Engine::RoutineHandle handle = StartSlowFetch(std::chrono::milliseconds(300));
    ASSERT_TRUE(handle.IsRunning());
    handle.Stop();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(FetchJsonTest, ASourceDestroyedWhileWaitingCallsNothing) {
    Engine::RoutineHandle handle = StartSlowFetch(std::chrono::milliseconds(100));
    ASSERT_TRUE(handle.IsRunning());
    // Waiting on the reply: the request has reached the server.
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return server.ReceivedCount() == 1; }));
    Engine::Destroy(source);
    Step();
    EXPECT_EQ(Engine::AssetRegistry::FindFirst<ApiDataSource>(), nullptr);  // and its memory is freed
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (handle.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(FetchJsonTest, EveryRoutineStoppedWhileWaitingIsReleasedAtOnceAndCallsNothing) {
    server.SetCatchAll([](const TestSupport::ReceivedRequest&) {
        auto slow = Reply(200, "{}");
        slow.delay = std::chrono::seconds(10);  // cut short when the server stops
        return slow;
    });
    // Callbacks that hold the guard: it dies with the routine's frame.
    const auto onError = [this](std::shared_ptr<int> guard) -> ApiDataSource::ErrorCallback {
        return [this, guard](const std::string& message) { journal.push_back("error:" + message); };
    };
    const auto onComplete = [this](std::shared_ptr<int> guard) {
        return [this, guard](const auto&) { journal.push_back("complete"); };
    };
    using Start = std::function<Engine::Routine(std::shared_ptr<int>)>;
    const std::pair<const char*, Start> routines[] = {
        {"sign-in",
         [&](std::shared_ptr<int> g) {
             return source->SignInAsync("alice", "secret", [this, g] { journal.push_back("success"); }, onError(g));
         }},
        {"full load",
         [&](std::shared_ptr<int> g) { return source->LoadAllAsync(std::nullopt, onComplete(g), onError(g)); }},
        {"query", [&](std::shared_ptr<int> g) { return source->FetchAsync(std::nullopt, onComplete(g), onError(g)); }},
        {"filter options",
         [&](std::shared_ptr<int> g) {
             return source->LoadFilterOptionsAsync(std::nullopt, onComplete(g), onError(g));
         }},
    };
    SignIn();
    for (const auto& [name, start] : routines) {
        SCOPED_TRACE(name);
        journal.clear();
        const std::size_t before = server.ReceivedCount();
        auto guard = std::make_shared<int>(0);
        const std::weak_ptr<int> held = guard;
        Engine::RoutineHandle handle = runner->StartRoutine(start(guard));
        guard.reset();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.ReceivedCount() == before && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(server.ReceivedCount(), before + 1);
        ASSERT_TRUE(handle.IsRunning());
        ASSERT_FALSE(held.expired());

        handle.Stop();
        // The routine's frame, with the request and the callbacks in it, is gone at once.
        EXPECT_TRUE(held.expired());
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
}
