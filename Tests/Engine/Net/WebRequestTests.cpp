/*
 * Runs WebRequest against local servers and compares what the client reports with what the server
 * recorded. The usual path is to script a reply, build a request with Get or Post, set its headers
 * and limits, send it, and poll until it is done before reading the result, code, error and text.
 * An HTTP error status or a redirect that is refused gives ProtocolError, while a request that
 * cannot be completed gives ConnectionError. Server counts then show whether anything was sent
 * that should not have been.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Net/NetPoll.h"
#include "Engine/Net/WebRequest.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Text.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/PollUntil.h"

using Engine::Net::WebRequest;
using TestSupport::HttpHeaders;
using TestSupport::LocalHttpServer;
using TestSupport::PollUntil;
using TestSupport::ReceivedRequest;
using TestSupport::ScriptedReply;
using Result = WebRequest::Result;
using namespace std::chrono_literals;

namespace {

// The recorded headers with these names, in the order they arrived.
HttpHeaders Only(const HttpHeaders& headers, const std::vector<std::string>& names) {
    HttpHeaders kept;
    // The received headers drive the outer loop, so the result keeps their order of arrival, and a
    // header sent twice shows up twice. Comparing it with an expected list therefore catches
    // reordering and duplicates as well as wrong values.
    for (const auto& header : headers) {
        for (const auto& name : names) {
            if (Engine::Text::EqualsIgnoreCase(header.first, name)) {
                kept.push_back(header);
            }
        }
    }
    return kept;
}

}  // namespace

TEST(WebRequest, HeadersAndBodyArriveAsSent) {
    LocalHttpServer server;
    server.Reply("POST", "/echo", ScriptedReply::Of(200, "{}"));
    // The explicit length is needed because the body holds a zero byte: 7 bytes of JSON, 2 for the
    // line break, the zero, 0xff and 5 for the tail make 16. Built from the literal alone, the
    // string would end after 9.
    const std::string body("{\"a\":1}\r\n\0\xff tail", 16);

    WebRequest request = WebRequest::Post(server.Url("/echo?a=1&b=x%20y"), body, "application/json");
    request.SetRequestHeader("X-First", "1");
    request.SetRequestHeader("Authorization", "Bearer secret-token");
    request.SetRequestHeader("Accept", "application/json");
    request.SetRequestHeader("X-Empty", "");
    request.SetRequestHeader("x-first", "one");  // same name: replaced where it stands
    request.SetRequestHeader("X-Last", "z");
    ASSERT_TRUE(PollUntil(request.SendWebRequest()));
    EXPECT_EQ(request.GetResult(), Result::Success) << request.Error();

    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    const ReceivedRequest& got = received[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/echo");
    EXPECT_EQ(got.query, "a=1&b=x%20y");
    EXPECT_EQ(got.body, body);
    // Content-Type comes first because Post received it before the other headers were set. X-First
    // keeps its early place but carries the later value, and the empty X-Empty is still sent.
    const HttpHeaders expected = {{"Content-Type", "application/json"}, {"X-First", "one"},
                                  {"Authorization", "Bearer secret-token"}, {"Accept", "application/json"},
                                  {"X-Empty", ""}, {"X-Last", "z"}};
    EXPECT_EQ(Only(got.headers, {"Content-Type", "X-First", "Authorization", "Accept", "X-Empty", "X-Last"}),
              expected);
    // An Expect header would make the client wait for the server's go-ahead before sending the
    // body.
    EXPECT_FALSE(got.Header("Expect").has_value());

    // A GET sends no body, and a POST without a content type is not labelled as a form.
    WebRequest get = WebRequest::Get(server.Url("/plain"));
    WebRequest post = WebRequest::Post(server.Url("/echo"), "raw", "");
    // The GET is finished before the POST is sent, which fixes their places in the server's
    // record: index 0 is the first request of this test, 1 the GET and 2 the POST.
    ASSERT_TRUE(PollUntil(get.SendWebRequest()));
    ASSERT_TRUE(PollUntil(post.SendWebRequest()));
    const auto later = server.Received();
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[1].method, "GET");
    EXPECT_EQ(later[1].body, "");
    EXPECT_EQ(later[2].body, "raw");
    EXPECT_FALSE(later[2].Header("Content-Type").has_value());
}

TEST(WebRequest, RepliesAreClassifiedByStatus) {
    struct Case {
        int status;
        std::string body;
        Result result;
        std::string error;
    };
    const std::vector<Case> cases = {
        {200, "{\"items\":[]}", Result::Success, ""},
        {401, "{\"detail\":\"Token expired\"}", Result::ProtocolError, "HTTP/1.1 401 Unauthorized"},
        {422, "{\"detail\":[{\"msg\":\"bad\"}]}", Result::ProtocolError, "HTTP/1.1 422 Unprocessable Entity"},
        {500, "not json", Result::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
    };
    LocalHttpServer server;
    // An error status still counts as a full reply: code and body stay readable next to the
    // ProtocolError, so a caller can show the server's own details. The body is not parsed, as the
    // 500 case with plain text shows.
    for (const auto& c : cases) {
        const std::string path = "/status/" + std::to_string(c.status);
        server.Reply("GET", path, ScriptedReply::Of(c.status, c.body));
        WebRequest request = WebRequest::Get(server.Url(path));
        // A request that was never sent already reports InProgress, so that result does not prove
        // that a transfer is running.
        EXPECT_FALSE(request.IsDone());
        EXPECT_EQ(request.GetResult(), Result::InProgress);
        ASSERT_TRUE(PollUntil(request.SendWebRequest())) << c.status;
        EXPECT_EQ(request.GetResult(), c.result) << c.status << ": " << request.Error();
        EXPECT_EQ(request.ResponseCode(), c.status);
        EXPECT_EQ(request.DownloadText(), c.body);
        EXPECT_EQ(request.Error(), c.error);
    }
}

TEST(WebRequest, ServerSlowerThanTheTimeOutGivesConnectionError) {
    LocalHttpServer server;
    server.Reply("GET", "/slow", ScriptedReply::Of(200, "late", 10s));
    WebRequest request = WebRequest::Get(server.Url("/slow"));
    request.timeout = 1;
    const auto started = std::chrono::steady_clock::now();
    // Three times compete here: the request gives up after 1 s, polling after 5 s and the server
    // replies after 10 s. Ending within 3 s shows that the request's own limit was the one that
    // acted, with slack for a slow machine.
    ASSERT_TRUE(PollUntil(request.SendWebRequest(), 5s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_EQ(request.GetResult(), Result::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_TRUE(Engine::Text::ContainsIgnoreCase(request.Error(), "timed out")) << request.Error();
    EXPECT_EQ(request.DownloadText(), "");
}

TEST(WebRequest, RefusedConnectionGivesConnectionErrorAndCodeZero) {
    std::string url;
    {
        LocalHttpServer gone;
        // The address is read while the server lives, since it holds the port. The server is
        // destroyed at the end of this block, so nobody listens there when the request is sent.
        url = gone.Url("/nothing");
    }
    WebRequest request = WebRequest::Get(url);
    ASSERT_TRUE(PollUntil(request.SendWebRequest()));
    EXPECT_EQ(request.GetResult(), Result::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_TRUE(Engine::Text::ContainsIgnoreCase(request.Error(), "connect")) << request.Error();
}

TEST(WebRequest, RequestsReleasedMidTransferEndAtOnce) {
    LocalHttpServer server;
    server.Reply("GET", "/slow", ScriptedReply::Of(200, "late", 10s));
    server.Reply("GET", "/quick", ScriptedReply::Of(200, "quick"));

    auto destroyed = std::make_unique<WebRequest>(WebRequest::Get(server.Url("/slow")));
    WebRequest aborted = WebRequest::Get(server.Url("/slow"));
    destroyed->SendWebRequest();
    aborted.SendWebRequest();
    // Both requests must have reached the server first; otherwise the releases below might hit
    // transfers that had not really begun.
    ASSERT_TRUE(PollUntil([&] { return server.ReceivedCount() == 2; }));

    aborted.Abort();
    EXPECT_TRUE(aborted.IsDone());
    EXPECT_EQ(aborted.GetResult(), Result::ConnectionError);
    // Abort takes effect inside the call, so state and error can be read without another poll.
    EXPECT_EQ(aborted.Error(), "Request aborted.");
    // Destroying the object without Abort has to end its transfer too. The polling further down
    // would run into freed memory if the transfer still pointed at the request.
    destroyed.reset();
    aborted.Abort();  // a second release is harmless

    // Other transfers carry on, also when their request object moves while in flight.
    WebRequest quick = WebRequest::Get(server.Url("/quick"));
    quick.SendWebRequest();
    // The transfer is already under way when the object moves, so its result must reach the new
    // object and not the address it started from.
    WebRequest moved = std::move(quick);
    ASSERT_TRUE(PollUntil(moved));
    EXPECT_EQ(moved.GetResult(), Result::Success);
    EXPECT_EQ(moved.DownloadText(), "quick");
    // Polling the other transfer must not overwrite the outcome of the aborted one.
    EXPECT_EQ(aborted.Error(), "Request aborted.");
}

TEST(WebRequest, MisuseIsRefused) {
    LocalHttpServer server;
    WebRequest request = WebRequest::Get(server.Url("/"));
    request.SendWebRequest();
    // Headers are fixed and the text is incomplete while the transfer runs, so these calls throw.
    // They leave the transfer itself alone: it still finishes below, with 404 because no reply was
    // scripted for this path.
    EXPECT_THROW(request.SendWebRequest(), Engine::InvalidOperationException);
    EXPECT_THROW(request.SetRequestHeader("X-Late", "1"), Engine::InvalidOperationException);
    EXPECT_THROW(request.TakeDownloadText(), Engine::InvalidOperationException);
    ASSERT_TRUE(PollUntil(request));
    EXPECT_EQ(request.ResponseCode(), 404);

    WebRequest never = WebRequest::Get(server.Url("/"));
    // Aborting before sending uses the request up. It is done at once and can no longer be sent,
    // so the server counts just the first request.
    never.Abort();
    EXPECT_TRUE(never.IsDone());
    EXPECT_THROW(never.SendWebRequest(), Engine::InvalidOperationException);
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST(WebRequest, InvalidHeadersAreRefusedBeforeAnythingIsSent) {
    struct Case {
        std::string name;
        std::string value;
        std::string error;
    };
    // Both parts of a line break are refused on their own as well as together, since either could
    // start a new header line. The messages name the header but never repeat its value, which may
    // be a secret, and a line break inside a name is written out as visible characters.
    const std::vector<Case> cases = {
        {"X-Token", "secret\r\nX-Injected: 1",
         "The value of request header \"X-Token\" contains a line break; the request was not sent."},
        {"X-Token", "secret\ninjected",
         "The value of request header \"X-Token\" contains a line break; the request was not sent."},
        {"X-Token", "secret\rinjected",
         "The value of request header \"X-Token\" contains a line break; the request was not sent."},
        {"X-Bad\r\nName", "secret",
         "Request header name \"X-Bad\\r\\nName\" is not a valid header name; the request was not sent."},
        {"Bad Name", "secret", "Request header name \"Bad Name\" is not a valid header name; the request was not sent."},
        {"", "secret", "A request header has an empty name; the request was not sent."},
    };
    LocalHttpServer server;
    for (const auto& c : cases) {
        WebRequest request = WebRequest::Post(server.Url("/"), "body", "text/plain");
        // One valid header goes in first, to show that a single bad one stops the whole request
        // and is not just dropped.
        request.SetRequestHeader("Accept", "application/json");
        request.SetRequestHeader(c.name, c.value);
        request.SendWebRequest();
        // The refusal happens inside SendWebRequest, so the request is done without a single poll.
        // It is reported through the result and not by an exception.
        EXPECT_TRUE(request.IsDone());
        EXPECT_EQ(request.GetResult(), Result::ConnectionError);
        EXPECT_EQ(request.ResponseCode(), 0);
        EXPECT_EQ(request.Error(), c.error);
    }
    // The condition is never true, so this just keeps polling for 100 ms. A request that had
    // slipped out would have time to arrive before the count is read.
    PollUntil([] { return false; }, 100ms);
    EXPECT_EQ(server.ReceivedCount(), 0u);
}

TEST(WebRequest, SelfSignedCertificateIsRejected) {
    LocalHttpServer server(LocalHttpServer::Transport::Https);
    server.Reply("GET", "/secure", ScriptedReply::Of(200, "secret"));
    ASSERT_EQ(server.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);

    WebRequest request = WebRequest::Get(server.Url("/secure"));
    ASSERT_TRUE(PollUntil(request.SendWebRequest()));
    EXPECT_EQ(request.GetResult(), Result::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_EQ(request.DownloadText(), "");
    EXPECT_TRUE(Engine::Text::ContainsIgnoreCase(request.Error(), "certificate")) << request.Error();
    // The handshake fails before any HTTP is exchanged, so the server never sees the path or the
    // headers.
    EXPECT_EQ(server.ReceivedCount(), 0u);

    // The server itself works for a client that skips verification, so the certificate is the reason.
    httplib::SSLClient trusting("127.0.0.1", server.Port());
    trusting.enable_server_certificate_verification(false);
    const auto reply = trusting.Get("/secure");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "secret");
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST(WebRequest, RedirectsFollowTheStandardAndKeepAuthorizationOnItsHost) {
    LocalHttpServer origin;
    LocalHttpServer other;
    origin.Reply("GET", "/away", ScriptedReply::Redirect(other.Url("/landing")));
    origin.Reply("POST", "/away-307", ScriptedReply::Redirect(other.Url("/landing"), 307));
    origin.Reply("POST", "/away-303", ScriptedReply::Redirect(other.Url("/landing"), 303));
    origin.Reply("GET", "/here", ScriptedReply::Redirect("/landing"));
    origin.Reply("GET", "/landing", ScriptedReply::Of(200, "landed"));
    // The other server answers whatever path and method it gets, so a redirect that arrives in the
    // wrong form shows up in the recorded request and not as a 404.
    other.SetCatchAll([](const ReceivedRequest&) { return ScriptedReply::Of(200, "landed"); });

    struct Case {
        std::string method;
        std::string path;
        // The server that should receive the final request. The loop reads its last record, so a
        // redirect that ended elsewhere fails the checks below.
        const LocalHttpServer* target;
        std::string targetMethod;
        std::string targetBody;
        bool authorization;
    };
    const std::vector<Case> cases = {
        {"GET", "/away", &other, "GET", "", false},
        {"GET", "/here", &origin, "GET", "", true},
    };
    for (const auto& c : cases) {
        WebRequest request = c.method == "GET" ? WebRequest::Get(origin.Url(c.path))
                                               : WebRequest::Post(origin.Url(c.path), "payload", "text/plain");
        request.SetRequestHeader("Authorization", "Bearer secret-token");
        request.SetRequestHeader("X-Trace", "trace-1");
        ASSERT_TRUE(PollUntil(request.SendWebRequest())) << c.path;
        EXPECT_EQ(request.GetResult(), Result::Success) << c.path << ": " << request.Error();
        EXPECT_EQ(request.DownloadText(), "landed") << c.path;

        const ReceivedRequest last = c.target->Received().back();
        EXPECT_EQ(last.path, "/landing") << c.path;
        EXPECT_EQ(last.method, c.targetMethod) << c.path;
        EXPECT_EQ(last.body, c.targetBody) << c.path;
        // Ordinary headers travel with the redirect to either server. Authorization alone depends
        // on the target: it is kept for /here, which stays on the origin, and dropped for /away.
        EXPECT_EQ(last.Header("X-Trace"), "trace-1") << c.path;
        EXPECT_EQ(last.Header("Authorization").has_value(), c.authorization) << c.path;
    }
}

TEST(WebRequest, RequestsWithABodyAreNotRedirected) {
    LocalHttpServer origin;
    LocalHttpServer other;
    origin.Reply("POST", "/away-307", ScriptedReply::Redirect(other.Url("/landing"), 307));
    origin.Reply("POST", "/away-308", ScriptedReply::Redirect(other.Url("/landing"), 308));
    origin.Reply("POST", "/away-303", ScriptedReply::Redirect(other.Url("/landing"), 303));
    // 307 and 308 would send the body again to the new address, and 303 would turn the POST into a
    // GET. None of them is followed, so the caller gets the redirect itself as a ProtocolError
    // with its status.
    for (const char* path : {"/away-307", "/away-308", "/away-303"}) {
        WebRequest request = WebRequest::Post(origin.Url(path), R"({"password":"secret"})", "application/json");
        ASSERT_TRUE(PollUntil(request.SendWebRequest())) << path;
        EXPECT_EQ(request.GetResult(), Result::ProtocolError) << path;
        // The expected code is taken from the path: the 6 characters of "/away-" are skipped, so
        // "/away-307" gives 307.
        EXPECT_EQ(request.ResponseCode(), std::stol(std::string(path).substr(6))) << path;
        EXPECT_NE(request.Error().find("not followed"), std::string::npos) << request.Error();
    }
    EXPECT_EQ(other.ReceivedCount(), 0u);
}

TEST(WebRequest, PlainHttpToThisComputerIsRedirectedOnlyToThisComputerOrToHttps) {
    LocalHttpServer origin;
    LocalHttpServer other;
    const std::string otherByName = "http://localhost:" + std::to_string(other.Port());
    // Names under .invalid are reserved and never resolve. Had this redirect been followed, the
    // result would be a ConnectionError from the lookup, so a ProtocolError proves that it was
    // stopped beforehand.
    origin.Reply("GET", "/far", ScriptedReply::Redirect("http://redirect-check.invalid/landing"));
    origin.Reply("GET", "/far-301", ScriptedReply::Redirect("http://redirect-check.invalid/landing", 301));
    origin.Reply("GET", "/local", ScriptedReply::Redirect(otherByName + "/landing"));
    // The rule has to hold at every hop: the first redirect stays on this computer and is
    // followed, the second one leaves it and is refused. That is why the expected status is the
    // second server's 307 and not the origin's 302.
    origin.Reply("GET", "/two-hops", ScriptedReply::Redirect(other.Url("/hop")));
    origin.Reply("GET", "/secure", ScriptedReply::Redirect("https://redirect-check.invalid/landing"));
    other.Reply("GET", "/hop", ScriptedReply::Redirect("http://redirect-check.invalid/landing", 307));
    other.Reply("GET", "/landing", ScriptedReply::Of(200, "landed"));

    struct Case {
        std::string path;
        Result result;
        long status;
        std::string errorHas;
    };
    const std::vector<Case> cases = {
        {"/far", Result::ProtocolError, 302, "HTTP/1.1 302 Found (not followed: a plain-http request to this computer"},
        {"/far-301", Result::ProtocolError, 301, "not followed"},
        {"/two-hops", Result::ProtocolError, 307, "not followed"},
        {"/local", Result::Success, 200, ""},
        // Followed: the name of the https host is looked up, and cannot be found.
        {"/secure", Result::ConnectionError, 302, "resolv"},
    };
    for (const auto& c : cases) {
        WebRequest request = WebRequest::Get(origin.Url(c.path));
        request.timeout = 5;  // a name lookup that cannot be answered
        request.SetRequestHeader("Authorization", "Bearer secret-token");
        ASSERT_TRUE(PollUntil(request.SendWebRequest())) << c.path;
        EXPECT_EQ(request.GetResult(), c.result) << c.path << ": " << request.Error();
        // For /secure the code stays 302 although the result is a ConnectionError: it is the
        // status of the last reply that arrived before the lookup failed.
        EXPECT_EQ(request.ResponseCode(), c.status) << c.path;
        if (c.errorHas.empty()) {
            EXPECT_EQ(request.DownloadText(), "landed") << c.path;
        } else {
            EXPECT_TRUE(Engine::Text::ContainsIgnoreCase(request.Error(), c.errorHas)) << c.path << ": " << request.Error();
            EXPECT_EQ(request.DownloadText(), "") << c.path;
        }
    }
    // One request for /hop and one for /landing.
    EXPECT_EQ(other.Received().size(), 2u);
}

TEST(WebRequest, RepliesBeyondTheLimitEndWithAnErrorAndKeepNothing) {
    constexpr std::size_t MiB = 1024 * 1024;
    LocalHttpServer server;
    struct Case {
        const char* name;
        std::size_t limit;  // 0: the default
        std::size_t size;
        bool chunked;
        std::string error;  // empty: the reply arrives whole
    };
    // The limit itself is still allowed: 1048576 bytes pass and 1048577 fail. A chunked reply does
    // not announce its size, so there the limit can only be noticed while data arrives. The
    // message gives whole megabytes where the limit is a multiple of 1048576, and bytes otherwise,
    // as with 1000.
    const std::vector<Case> cases = {
        {"at the limit", MiB, MiB, false, ""},
        {"chunked at the limit", MiB, MiB, true, ""},
        {"one byte over", MiB, MiB + 1, false, "The reply is larger than 1 MB."},
        {"chunked one byte over", MiB, MiB + 1, true, "The reply is larger than 1 MB."},
        {"chunked far over", MiB, 8 * MiB, true, "The reply is larger than 1 MB."},
        {"a limit in bytes", 1000, 1001, true, "The reply is larger than 1000 bytes."},
        {"the default limit", 0, 64 * MiB + 1, false, "The reply is larger than 64 MB."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The element's index in the vector gives each case a path of its own.
        const std::string path = "/size/" + std::to_string(&c - cases.data());
        ScriptedReply reply = ScriptedReply::Of(200, std::string(c.size, 'x'));
        reply.chunked = c.chunked;
        server.Reply("GET", path, std::move(reply));
        WebRequest request = WebRequest::Get(server.Url(path));
        EXPECT_EQ(request.maxReplyBytes, 64 * MiB);
        if (c.limit > 0) request.maxReplyBytes = c.limit;
        ASSERT_TRUE(PollUntil(request.SendWebRequest()));
        if (c.error.empty()) {
            EXPECT_EQ(request.GetResult(), Result::Success) << request.Error();
            // Taking the text hands it over and leaves the request's own copy empty, which the
            // next check confirms.
            EXPECT_EQ(request.TakeDownloadText().size(), c.size);
            EXPECT_EQ(request.DownloadText(), "");
        } else {
            EXPECT_EQ(request.GetResult(), Result::ConnectionError);
            EXPECT_EQ(request.Error(), c.error);
            // The status line had arrived before the limit was passed, so the code is 200 even
            // though the request failed.
            EXPECT_EQ(request.ResponseCode(), 200);
            // Comparing capacities and not just sizes shows that the partial reply's memory was
            // given back. A cleared string would be empty too but could still hold a megabyte or
            // more.
            EXPECT_EQ(request.DownloadText().capacity(), std::string().capacity());
        }
    }
}

TEST(WebRequest, RedirectLoopsEndAfterALimit) {
    LocalHttpServer server;
    server.Reply("GET", "/loop", ScriptedReply::Redirect("/loop"));
    WebRequest request = WebRequest::Get(server.Url("/loop"));
    ASSERT_TRUE(PollUntil(request.SendWebRequest()));
    EXPECT_EQ(request.GetResult(), Result::ConnectionError);
    EXPECT_TRUE(Engine::Text::ContainsIgnoreCase(request.Error(), "redirect")) << request.Error();
    // The first request plus ten followed redirects; the eleventh redirect is not followed.
    EXPECT_EQ(server.ReceivedCount(), 11u);
}
