#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "DataViz/Data/Sources/Session/SignInResponse.h"
#include "Engine/Json/JsonMapper.h"
#include "Tests/DataViz/Data/Sources/ApiSourceFixture.h"
#include "Tests/Support/RecordingProxy.h"

using ApiSourceTesting::ApiSourceTest;
using ApiSourceTesting::HeaderIndex;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Data::Sources::ApiDataSource;
using ApiSourceTesting::Reply;

namespace {

constexpr const char* SignInPath = "/api/v1/auth/signin";
// Leading blanks, a quote, a backslash and a non-ASCII letter: all sent exactly as typed.
constexpr const char* Password = "  p\"a\\ss wörd";

class SignInTest : public ApiSourceTest {
protected:
    void SignInWith(const std::string& username, const std::string& password) {
        ASSERT_TRUE(Run(source->SignInAsync(
            username, password, [this] { journal.push_back("success"); }, OnError())));
    }

    // Neither the password nor the token ever reaches the log.
    void ExpectNoSecretsLogged() {
        const std::string all = log.AllText();
        EXPECT_EQ(all.find("p\"a\\ss"), std::string::npos) << all;
        EXPECT_EQ(all.find(Token), std::string::npos) << all;
    }
};

}  // namespace

TEST_F(SignInTest, PostsTheCredentialsAndStartsTheSession) {
    server.Reply("POST", SignInPath,
                 Reply(200, std::string(R"({"access_token": ")") + Token + R"(", "expires_in": 3600})"));
    RecordSessionEvents();
    SignInWith("  alice  ", Password);

    EXPECT_EQ(journal, (std::vector<std::string>{"changed", "success"}));
    ASSERT_EQ(server.ReceivedCount(), 1u);
    const auto request = server.Received().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, SignInPath);
    EXPECT_EQ(request.body, R"({"username":"alice","password":"  p\"a\\ss wörd"})");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Accept"), "application/json");
    EXPECT_LT(HeaderIndex(request, "Content-Type"), HeaderIndex(request, "Accept"));
    EXPECT_EQ(request.Header("Authorization"), std::nullopt);

    EXPECT_EQ(ApiAuthSession::AuthorizationHeader(), std::string("Bearer ") + Token);
    EXPECT_EQ(ApiAuthSession::TokenType(), "bearer");  // none in the reply
    EXPECT_EQ(source->LastError(), std::nullopt);
    ExpectNoSecretsLogged();
}

TEST_F(SignInTest, AnAlreadySignedInSessionSendsNoAuthorization) {
    SignIn();
    server.Reply("POST", SignInPath, Reply(200, R"({"access_token": "other", "expires_in": 600})"));
    SignInWith("alice", Password);
    ASSERT_EQ(server.ReceivedCount(), 1u);
    EXPECT_EQ(server.Received().front().Header("Authorization"), std::nullopt);
    EXPECT_EQ(ApiAuthSession::AuthorizationHeader(), "Bearer other");
}

TEST_F(SignInTest, ATokenThatExpiresAtOnceEndsTheSessionAndStillReportsTheError) {
    for (const char* reply : {R"({"access_token": "short", "expires_in": 5})", R"({"access_token": "short"})",
                              R"({"access_token": "short", "expires_in": 10})"}) {
        SCOPED_TRACE(reply);
        TestSupport::LocalHttpServer server;
        server.Reply("POST", SignInPath, Reply(200, reply));
        source->baseUrl = server.BaseUrl();
        journal.clear();
        RecordSessionEvents();
        // As the catalog does when a session ends: this also clears LastError.
        subscriptions.push_back(ApiAuthSession::SessionEnded().Subscribe([this](const std::string&) { source->ClearCache(); }));

        SignInWith("alice", Password);

        EXPECT_EQ(journal, (std::vector<std::string>{"changed", "changed", "ended:Access token expired immediately.",
                                                     "error:Access token expired immediately."}));
        EXPECT_EQ(source->LastError(), "Access token expired immediately.");
        EXPECT_FALSE(ApiAuthSession::HasStoredToken());
        subscriptions.clear();
    }
    ExpectNoSecretsLogged();
}

TEST_F(SignInTest, Failures) {
    const std::string notJson = Engine::Json::JsonMapper::Read<DataViz::Data::Sources::SignInResponse>("<html>").error;
    ASSERT_FALSE(notJson.empty());
    struct Case {
        const char* username;
        const char* password;
        int status;
        std::string body;
        std::string error;
    } cases[] = {
        {"   ", Password, 200, "{}", "Username and password are required."},
        {"alice", " \t ", 200, "{}", "Username and password are required."},
        {"alice", Password, 401, R"({"detail": "Invalid credentials"})", "Invalid credentials"},
        {"alice", Password, 401, "", "Sign-in failed (401): HTTP/1.1 401 Unauthorized"},
        {"alice", Password, 500, "oops", "Sign-in failed (500): HTTP/1.1 500 Internal Server Error"},
        {"alice", Password, 422, R"({"detail": [{"msg": "field required", "loc": ["body"]}]})", "field required"},
        {"alice", Password, 200, "<html>", notJson},
        {"alice", Password, 200, "", "Sign-in response did not include an access token."},
        {"alice", Password, 200, "null", "Sign-in response did not include an access token."},
        {"alice", Password, 200, R"({"access_token": "  ", "expires_in": 3600})",
         "Sign-in response did not include an access token."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error + " / " + c.body);
        const bool sends = !std::string(c.error).starts_with("Username");
        const std::size_t before = server.ReceivedCount();
        server.Reply("POST", SignInPath, Reply(c.status, c.body));
        journal.clear();
        RecordSessionEvents();

        SignInWith(c.username, c.password);

        EXPECT_EQ(journal, std::vector<std::string>{"error:" + c.error});  // no session event either
        EXPECT_EQ(source->LastError(), c.error);
        EXPECT_EQ(server.ReceivedCount(), before + (sends ? 1 : 0));
        EXPECT_FALSE(ApiAuthSession::HasStoredToken());
        subscriptions.clear();
    }
    EXPECT_TRUE(log.Entries().empty()) << log.AllText();
}

TEST_F(SignInTest, AFailedSignInLeavesTheCurrentSessionAlone) {
    SignIn();
    server.Reply("POST", SignInPath, Reply(401, R"({"detail": "Invalid credentials"})"));
    RecordSessionEvents();
    SignInWith("alice", Password);
    EXPECT_EQ(journal, std::vector<std::string>{"error:Invalid credentials"});
    EXPECT_EQ(ApiAuthSession::AuthorizationHeader(), std::string("Bearer ") + Token);
}

TEST_F(SignInTest, ARedirectedSignInNeverCarriesThePasswordElsewhere) {
    TestSupport::LocalHttpServer elsewhere;
    elsewhere.SetCatchAll([](const TestSupport::ReceivedRequest&) { return Reply(200, "{}"); });
    server.Reply("POST", SignInPath, TestSupport::ScriptedReply::Redirect(elsewhere.Url(SignInPath), 307));
    SignInWith("alice", Password);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_TRUE(journal[0].starts_with("error:Sign-in failed (307): ")) << journal[0];
    EXPECT_EQ(elsewhere.ReceivedCount(), 0u);
    EXPECT_FALSE(ApiAuthSession::HasStoredToken());
    ExpectNoSecretsLogged();
}

TEST_F(SignInTest, PlainHttpToAnotherHostIsRefusedWithoutARequest) {
    source->baseUrl = "http://127.0.0.1.evil.test:" + std::to_string(server.Port());
    const auto expected = ApiDataSource::TransportProblem(source->BuildAuthUrl());
    ASSERT_TRUE(expected.has_value());
    EXPECT_TRUE(EndsAtOnce(source->SignInAsync("alice", Password, nullptr, OnError())));
    EXPECT_EQ(journal, std::vector<std::string>{"error:" + *expected});
    EXPECT_EQ(source->LastError(), *expected);
    EXPECT_EQ(server.ReceivedCount(), 0u);

    // The same source over https is allowed to try (and here fails on the self-signed certificate).
    TestSupport::LocalHttpServer secure(TestSupport::LocalHttpServer::Transport::Https);
    source->baseUrl = secure.BaseUrl();
    journal.clear();
    SignInWith("alice", Password);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_TRUE(journal[0].starts_with("error:Sign-in failed (0): ")) << journal[0];
    ExpectNoSecretsLogged();
}

TEST_F(SignInTest, ATokenThatNoRequestCouldCarryStartsNoSession) {
    struct Case {
        const char* reply;
        const char* error;  // null: accepted
        const char* header = nullptr;  // when accepted
    } cases[] = {
        {R"({"access_token": "tok\r\nX-Injected: 1", "expires_in": 3600})",
         "Sign-in response included an access token with control characters."},
        {R"({"access_token": "tok\nen", "expires_in": 3600})",
         "Sign-in response included an access token with control characters."},
        {R"({"access_token": "tok\u0000en", "expires_in": 3600})",
         "Sign-in response included an access token with control characters."},
        {R"({"access_token": "tok\u0007en", "expires_in": 3600})",
         "Sign-in response included an access token with control characters."},
        {R"({"access_token": "tok\ten", "expires_in": 3600})",
         "Sign-in response included an access token with control characters."},
        {R"({"access_token": "tok\u007fen", "expires_in": 3600})",
         "Sign-in response included an access token with control characters."},
        {R"({"access_token": "token", "token_type": "bearer\r\nX-Injected: 1", "expires_in": 3600})",
         "Sign-in response included a token type with control characters."},
        // White space around the token is trimmed away, as for any token.
        {R"({"access_token": "token\r\n", "expires_in": 3600})", nullptr, "Bearer token"},
        // Not a control character: U+0105, whose UTF-8 holds the byte 0x85.
        {R"({"access_token": "tok\u0105en", "expires_in": 3600})", nullptr, "Bearer tok\u0105en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        ApiAuthSession::ResetForTests();
        server.Reply("POST", SignInPath, Reply(200, c.reply));
        journal.clear();
        RecordSessionEvents();
        SignInWith("alice", Password);
        if (c.error == nullptr) {
            EXPECT_EQ(journal, (std::vector<std::string>{"changed", "success"}));
            EXPECT_EQ(ApiAuthSession::AuthorizationHeader(), c.header);
        } else {
            EXPECT_EQ(journal, std::vector<std::string>{std::string("error:") + c.error});
            EXPECT_EQ(source->LastError(), c.error);
            EXPECT_FALSE(ApiAuthSession::HasStoredToken());
        }
        subscriptions.clear();
    }
}

TEST_F(SignInTest, AnErrorTextThatRepeatsThePasswordIsNeitherShownNorLogged) {
    server.Reply("POST", SignInPath, Reply(422, nlohmann::json{{"detail", std::string("Bad password: ") + Password}}.dump()));
    SignInWith("alice", Password);
    EXPECT_EQ(journal, std::vector<std::string>{"error:Sign-in failed (422): HTTP/1.1 422 Unprocessable Entity"});
    EXPECT_EQ(source->LastError(), "Sign-in failed (422): HTTP/1.1 422 Unprocessable Entity");
    ExpectNoSecretsLogged();
}

TEST_F(SignInTest, AProxyInTheEnvironmentSeesNeitherThePasswordNorTheToken) {
    TestSupport::RecordingProxy proxy;
    const TestSupport::ProxyEnvironment environment(proxy.Url());
    server.Reply("POST", SignInPath,
                 Reply(200, std::string(R"({"access_token": ")") + Token + R"(", "expires_in": 3600})"));
    server.Reply("GET", "/api/v1/data", Reply(200, "{}"));
    SignInWith("alice", Password);
    ASSERT_TRUE(Run(source->FetchJson(server.Url("/api/v1/data"), [this](std::string) { journal.push_back("json"); },
                                      OnError())));

    EXPECT_EQ(journal, (std::vector<std::string>{"success", "json"}));
    EXPECT_EQ(server.ReceivedCount(), 2u);
    EXPECT_EQ(server.Received().back().Header("Authorization"), std::string("Bearer ") + Token);
    EXPECT_EQ(proxy.ConnectionCount(), 0);
    EXPECT_EQ(proxy.Received(), "");
}
