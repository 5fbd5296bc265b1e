/*
 * Sends one request for each kind of address while the environment names a recording proxy, and
 * checks both the outcome and what the proxy saw. The proxy and the environment setting are
 * created before the first request and last for the whole test. Both local servers offer the same
 * reply, so a difference in outcome comes from the address and not from the content. Totals at the
 * end catch a leaked token or a request that reached the wrong server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Net/WebRequest.h"
#include "Engine/Text/Text.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/PollUntil.h"
#include "Tests/Support/RecordingProxy.h"

using Engine::Net::WebRequest;
using TestSupport::LocalHttpServer;
using TestSupport::ScriptedReply;
using Result = WebRequest::Result;

namespace {

constexpr const char* Token = "Bearer proxy-secret-token";

}  // namespace

// Only https to another host may use the environment's proxy, and then only through a tunnel in
// which TLS is still verified against the real server: the proxy sees neither token nor data.
TEST(WebRequestProxy, OnlyHttpsElsewhereGoesThroughTheEnvironmentsProxy) {
    TestSupport::RecordingProxy proxy;
    const TestSupport::ProxyEnvironment environment(proxy.Url());
    LocalHttpServer plain;
    LocalHttpServer secure(LocalHttpServer::Transport::Https);
    plain.Reply("GET", "/data", ScriptedReply::Of(200, "from the server"));
    secure.Reply("GET", "/data", ScriptedReply::Of(200, "from the server"));
    const std::string securePort = std::to_string(secure.Port());

    struct Case {
        std::string url;
        Result result;
        std::string errorHas;  // empty: the server's reply arrived
        std::string tunnelled;  // the CONNECT line the proxy saw; empty: it saw nothing
    };
    const std::vector<Case> cases = {
        {plain.Url("/data"), Result::Success, "", ""},
        {"http://localhost:" + std::to_string(plain.Port()) + "/data", Result::Success, "", ""},
        {"http://proxy-check.invalid:1/data", Result::ConnectionError, "resolv", ""},
        {secure.Url("/data"), Result::ConnectionError, "certificate", ""},
        {"https://api.example.test:" + securePort + "/data", Result::ConnectionError, "certificate",
         "CONNECT api.example.test:" + securePort + " HTTP/1.1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const int connectionsBefore = proxy.ConnectionCount();
        // The proxy's record grows over the whole loop, so its length and connection count are
        // noted before each request. What lies beyond them afterwards belongs to this case alone.
        const std::string receivedBefore = proxy.Received();
        WebRequest request = WebRequest::Get(c.url);
        request.timeout = 5;
        request.SetRequestHeader("Authorization", Token);
        ASSERT_TRUE(TestSupport::PollUntil(request.SendWebRequest()));
        EXPECT_EQ(request.GetResult(), c.result) << request.Error();
        if (c.errorHas.empty()) {
            EXPECT_EQ(request.DownloadText(), "from the server");
        } else {
            EXPECT_TRUE(Engine::Text::ContainsIgnoreCase(request.Error(), c.errorHas)) << request.Error();
        }
        const std::string seen = proxy.Received().substr(receivedBefore.size());
        if (c.tunnelled.empty()) {
            EXPECT_EQ(proxy.ConnectionCount(), connectionsBefore);
            EXPECT_EQ(seen, "");
        } else {
            // A search limited to position 0 asks whether the new text starts with the CONNECT
            // line. TLS bytes may follow it, so equality would be too strict.
            EXPECT_EQ(seen.rfind(c.tunnelled, 0), 0u) << seen.substr(0, 200);
        }
    }
    EXPECT_EQ(proxy.Received().find("proxy-secret-token"), std::string::npos);
    EXPECT_EQ(plain.ReceivedCount(), 2u);
    // Both https cases fail on the certificate during the handshake, directly and through the
    // tunnel, so no HTTP request is ever read by the secure server. The two counted by the plain
    // server are the address and the localhost case.
    EXPECT_EQ(secure.ReceivedCount(), 0u);
    EXPECT_EQ(plain.Received().front().Header("Authorization"), Token);
}
