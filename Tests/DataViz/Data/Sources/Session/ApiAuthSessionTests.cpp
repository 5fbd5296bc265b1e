#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/FakeClock.h"

using DataViz::Data::Sources::ApiAuthSession;
using Engine::Clock;
using Engine::Subscription;

namespace {

class ApiAuthSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ApiAuthSession::ResetForTests(); }
    void TearDown() override { ApiAuthSession::ResetForTests(); }

    // Records every raising of both events as "changed" or "ended:<reason>".
    void Record() {
        subscriptions.push_back(ApiAuthSession::SessionChanged().Subscribe([this] { calls.push_back("changed"); }));
        subscriptions.push_back(
            ApiAuthSession::SessionEnded().Subscribe([this](const std::string& reason) { calls.push_back("ended:" + reason); }));
    }

    TestSupport::FakeClock clock{Clock::FromDate(2025, 3, 1)};
    std::vector<std::string> calls;
    std::vector<Subscription> subscriptions;
};

}  // namespace

TEST_F(ApiAuthSessionTest, ExpiresStrictlyTenSecondsEarly) {
    ApiAuthSession::SetSession("  abc.def  ", "", 3600);
    EXPECT_EQ(ApiAuthSession::AuthorizationHeader(), "Bearer abc.def");
    clock.AdvanceSeconds(3589.999999);
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
    clock.AdvanceSeconds(0.000001);  // now + 10 s equals the expiry
    EXPECT_FALSE(ApiAuthSession::IsAuthenticated());
    EXPECT_EQ(ApiAuthSession::AuthorizationHeader(), std::nullopt);
    EXPECT_TRUE(ApiAuthSession::HasStoredToken());
}

TEST_F(ApiAuthSessionTest, HeaderSchemes) {
    struct Case {
        const char* type;
        const char* header;
    } cases[] = {
        {"", "Bearer tok"},     {"  ", "Bearer tok"},    {"bearer", "Bearer tok"},
        {"BEARER", "Bearer tok"}, {" MAC ", "MAC tok"}, {"Token", "Token tok"},
    };
    for (const auto& c : cases) {
        ApiAuthSession::SetSession("tok", c.type, 60);
        EXPECT_EQ(ApiAuthSession::AuthorizationHeader(), c.header) << c.type;
    }
}

TEST_F(ApiAuthSessionTest, ShortSessionsAreHeldButNeverAuthenticated) {
    for (int seconds : {10, 0, -5, INT_MIN}) {
        ApiAuthSession::SetSession("tok", "bearer", seconds);
        EXPECT_TRUE(ApiAuthSession::HasStoredToken()) << seconds;
        EXPECT_FALSE(ApiAuthSession::IsAuthenticated()) << seconds;
    }
    ApiAuthSession::SetSession("tok", "bearer", 11);
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
    ApiAuthSession::SetSession("tok", "bearer", INT_MAX);
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
}

TEST_F(ApiAuthSessionTest, SignedOutStateIsSafeAtTheEarliestTime) {
    clock.Set(Clock::MinValue());
    EXPECT_FALSE(ApiAuthSession::IsAuthenticated());
    EXPECT_EQ(ApiAuthSession::ExpiresAtUtc(), Clock::MinValue());
    ApiAuthSession::SetSession("tok", "", 60);
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
}

TEST_F(ApiAuthSessionTest, EventOrder) {
    Record();
    ApiAuthSession::SetSession("   ", "bearer", 3600);  // blank token: changed, still signed out
    EXPECT_FALSE(ApiAuthSession::HasStoredToken());
    ApiAuthSession::Clear("ignored");  // nothing held: nothing raised
    ApiAuthSession::SetSession("one", "bearer", 3600);
    ApiAuthSession::SetSession("two", "bearer", 3600);  // replaced without ending
    ApiAuthSession::Clear("  ");
    ApiAuthSession::Clear("again");
    ApiAuthSession::SetSession("three", "MAC", 3600);
    ApiAuthSession::Clear("Signed out.");
    EXPECT_EQ(calls, (std::vector<std::string>{"changed", "changed", "changed", "changed", "ended:Session ended.",
                                               "changed", "changed", "ended:Signed out."}));
    EXPECT_FALSE(ApiAuthSession::HasStoredToken());
    EXPECT_EQ(ApiAuthSession::TokenType(), "bearer");
    EXPECT_EQ(ApiAuthSession::ExpiresAtUtc(), Clock::MinValue());
}

TEST_F(ApiAuthSessionTest, HandlersSeeTheNewStateAndMayCallBack) {
    std::vector<bool> seen;
    Subscription changed = ApiAuthSession::SessionChanged().Subscribe([&] { seen.push_back(ApiAuthSession::IsAuthenticated()); });
    // A handler of the end may sign in again at once.
    Subscription ended = ApiAuthSession::SessionEnded().Subscribe([&](const std::string&) {
        ApiAuthSession::SetSession("renewed", "bearer", 3600);
    });
    ApiAuthSession::SetSession("tok", "bearer", 3600);
    ApiAuthSession::Clear("Session expired.");
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(ApiAuthSession::AuthorizationHeader(), "Bearer renewed");
}

TEST_F(ApiAuthSessionTest, ThrowingHandlerIsLoggedAndTheNextStillRuns) {
    TestSupport::CapturedLog log;
    Subscription thrower = ApiAuthSession::SessionEnded().Subscribe([](const std::string&) {
        throw std::runtime_error("handler failed");
    });
    Record();
    ApiAuthSession::SetSession("secret-token", "bearer", 3600);
    ApiAuthSession::Clear("Signed out.");
    EXPECT_EQ(calls, (std::vector<std::string>{"changed", "changed", "ended:Signed out."}));
    ASSERT_EQ(log.Exceptions().size(), 1u);
    EXPECT_NE(log.Exceptions()[0].find("handler failed"), std::string::npos);
    EXPECT_EQ(log.AllText().find("secret-token"), std::string::npos);
}

// A removed handler could work on what was freed with its subscription: it does not run again.
TEST_F(ApiAuthSessionTest, HandlerRemovedWhileRaisingDoesNotRunThatTime) {
    Subscription second;
    Subscription first = ApiAuthSession::SessionChanged().Subscribe([&] {
        calls.push_back("first");
        second.Unsubscribe();
    });
    second = ApiAuthSession::SessionChanged().Subscribe([&] { calls.push_back("second"); });
    ApiAuthSession::SetSession("tok", "", 60);
    ApiAuthSession::SetSession("tok", "", 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST_F(ApiAuthSessionTest, DeadOwnersHandlerIsDropped) {
    auto owner = std::make_unique<Engine::Object>("ControlPanel");
    ApiAuthSession::SessionEnded().Subscribe(*owner, [&](const std::string&) { calls.push_back("owned"); }).Detach();
    Record();
    ApiAuthSession::SetSession("tok", "", 60);
    ApiAuthSession::Clear("first");
    owner.reset();
    ApiAuthSession::SetSession("tok", "", 60);
    ApiAuthSession::Clear("second");
    EXPECT_EQ(calls, (std::vector<std::string>{"changed", "changed", "owned", "ended:first", "changed", "changed",
                                               "ended:second"}));
    EXPECT_EQ(ApiAuthSession::SessionEnded().HandlerCount(), 1u);
}
