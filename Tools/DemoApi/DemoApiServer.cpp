#include "Tools/DemoApi/DemoApiServer.h"

#include <cstdio>
#include <functional>

#include <sys/socket.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Tools/DemoApi/CitizenReporterSummary.h"
#include "Tools/DemoApi/DemoHttpServer.h"
#include "Tools/DemoApi/DemoQuery.h"
#include "Tools/DemoApi/EventRollupReply.h"
#include "Tools/DemoApi/FilterOptionsReply.h"
#include "Tools/DemoApi/FoodSecuritySummary.h"

namespace Tools::DemoApi {

using Json = nlohmann::ordered_json;

namespace {

constexpr std::size_t MaxBodyBytes = 64 * 1024;
constexpr const char* SignInPath = "/api/v1/auth/signin";

void WriteJson(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    // Query values are echoed in validation errors; bytes that are not UTF-8 must not break the reply.
    response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void WriteDetail(httplib::Response& response, int status, const std::string& detail) {
    WriteJson(response, status, Json{{"detail", detail}});
}

void WriteUnauthorized(httplib::Response& response, const std::string& detail) {
    response.set_header("WWW-Authenticate", "Bearer");
    WriteDetail(response, 401, detail);
}

// FastAPI's shape, with "msg" ahead of "loc" so that a reader that scans the raw text for the first
// "msg" before the first "]" finds it.
Json ValidationItem(const std::string& type, const std::string& msg, Json location) {
    return Json{{"type", type}, {"msg", msg}, {"loc", std::move(location)}};
}

void WriteValidation(httplib::Response& response, Json items) {
    WriteJson(response, 422, Json{{"detail", std::move(items)}});
}

std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void WriteTooLarge(httplib::Response& response) {
    WriteDetail(response, 413, "Request body too large");
    // What is left of the body would be read as the next request.
    DemoHttpServer::CloseAfterResponse(response);
}

// The methods cpp-httplib reads; it answers any other with 400.
bool IsKnownMethod(const std::string& method) {
    for (const char* known : {"GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"}) {
        if (method == known) return true;
    }
    return false;
}

// The method and path of a request line ("FOO /api/v1/filters?x=1 HTTP/1.1").
std::pair<std::string, std::string> MethodAndPath(const std::string& line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return {};
    const std::size_t end = line.find_first_of(" ?", blank + 1);
    return {line.substr(0, blank), line.substr(blank + 1, end == std::string::npos ? end : end - blank - 1)};
}

// Control bytes, bytes outside ASCII and the backslash as \xNN, so that a path (decoded from
// %0A and the like) can neither forge nor hide a log line.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

const char* StatusText(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 413: return "Request body too large";
        default: return "Request failed";
    }
}

}  // namespace

DemoApiServer::DemoApiServer(DemoApiOptions options)
    : options_(std::move(options)),
      credentials_(options_.user, options_.password),
      data_(DemoData::Generate()) {}

DemoApiServer::~DemoApiServer() { Stop(); }

bool DemoApiServer::Start() {
    error_.clear();
    if (server_) {
        error_ = "The server is already running.";
        return false;
    }
    if (options_.port < 0 || options_.port > 65535) {
        error_ = "The port must be between 0 and 65535.";
        return false;
    }
    auto server = std::make_unique<DemoHttpServer>();
    server->set_payload_max_length(MaxBodyBytes);
    // httplib's default adds SO_REUSEPORT, which would let a second server share the port and take
    // half of its connections; a busy port must fail to bind instead.
    server->set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    Route(*server);
    int port = options_.port;
    if (port == 0) {
        port = server->bind_to_any_port(options_.host);
    } else if (!server->bind_to_port(options_.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        error_ = "Cannot listen on " + options_.host + ":" + std::to_string(options_.port) + ".";
        return false;
    }
    server->WidenAcceptQueue();
    server_ = std::move(server);
    listenerDone_ = false;
    listener_ = std::thread([this] {
        server_->listen_after_bind();
        listenerDone_ = true;
    });
    // A stop is only heard once the accept loop runs; wait for it so that an early Stop() is not lost.
    while (!server_->is_running() && !listenerDone_) std::this_thread::sleep_for(std::chrono::microseconds(100));
    port_ = port;
    return true;
}

void DemoApiServer::Stop() {
    if (!server_) return;
    server_->stop();
    if (listener_.joinable()) listener_.join();
    server_.reset();
    port_ = 0;
}

std::chrono::system_clock::time_point DemoApiServer::Now() const {
    return options_.clock ? options_.clock() : std::chrono::system_clock::now();
}

void DemoApiServer::Log(const std::string& line) {
    if (!options_.log) return;
    std::lock_guard lock(logMutex_);
    options_.log(line);
}

void DemoApiServer::Route(httplib::Server& server) {
    methods_[SignInPath] = "POST";
    server.Post(SignInPath, [this](const httplib::Request&, httplib::Response& response,
                                   const httplib::ContentReader& read) {
        // Read here with the limit, which cpp-httplib applies only to a body with a Content-Length.
        std::string body;
        bool tooLarge = false;
        const bool whole = read([&](const char* data, std::size_t length) {
            tooLarge = length > MaxBodyBytes - body.size();
            if (!tooLarge) body.append(data, length);
            return !tooLarge;
        });
        if (tooLarge) {
            WriteTooLarge(response);
        } else if (!whole) {
            WriteDetail(response, 400, StatusText(400));
            DemoHttpServer::CloseAfterResponse(response);
        } else {
            SignIn(body, response);
        }
    });

    auto guarded = [&](const char* path, const QuerySpec& spec, std::function<Json(const DemoQuery&)> build) {
        const QuerySpec* keys = &spec;
        methods_[path] = "GET";
        server.Get(path, [this, keys, build](const httplib::Request& request, httplib::Response& response) {
            if (!Authorize(request, response)) return;
            DemoQuery query = DemoQuery::Parse(request.params, *keys);
            if (!query.issues.empty()) {
                Json items = Json::array();
                for (const ValidationIssue& issue : query.issues) {
                    Json item = ValidationItem(issue.type, issue.msg, Json::array({"query", issue.key}));
                    item["input"] = issue.input;
                    items.push_back(std::move(item));
                }
                WriteValidation(response, std::move(items));
                return;
            }
            WriteJson(response, 200, build(query));
        });
    };
    guarded("/api/v1/food-security/summary", QuerySpec::FoodSecurity(),
            [this](const DemoQuery& query) { return FoodSecuritySummary::Build(data_, query); });
    guarded("/api/v1/climate/events", QuerySpec::EventRollup(),
            [this](const DemoQuery& query) { return EventRollupReply::Build(data_, data_.climate, query); });
    guarded("/api/v1/deforestation/events", QuerySpec::EventRollup(),
            [this](const DemoQuery& query) { return EventRollupReply::Build(data_, data_.deforestation, query); });
    guarded("/api/v1/citizen-reporter/summary", QuerySpec::CitizenReporter(),
            [this](const DemoQuery& query) { return CitizenReporterSummary::Build(data_, query); });
    guarded("/api/v1/filters", QuerySpec::Filters(),
            [this](const DemoQuery& query) { return FilterOptionsReply::ForFoodSecurity(data_, query); });
    guarded("/api/v1/citizen-reporter/filters", QuerySpec::CitizenReporterFilters(),
            [this](const DemoQuery& query) { return FilterOptionsReply::ForCitizenReporter(data_, query); });

    // Before any body is read: an unknown path or a wrong method, as FastAPI answers them, and a
    // body that announces more than the limit.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!Refuse(request.method, request.path, response)) {
            if (request.get_header_value<uint64_t>("Content-Length") <= MaxBodyBytes) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            WriteTooLarge(response);
        } else if (request.has_header("Content-Length") || request.has_header("Transfer-Encoding")) {
            DemoHttpServer::CloseAfterResponse(response);
        }
        return httplib::Server::HandlerResponse::Handled;
    });
    // Replies httplib makes itself (a request it could not read) get a detail like every other
    // error; a method it does not know is still a wrong method for a known path.
    httplib::Server::HandlerWithResponse bareErrors = [this](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const auto [method, path] = MethodAndPath(DemoHttpServer::CurrentRequestLine());
        if (response.status == 400 && !method.empty() && !IsKnownMethod(method) && Refuse(method, path, response)) {
            DemoHttpServer::CloseAfterResponse(response);
        } else {
            WriteDetail(response, response.status, StatusText(response.status));
        }
        return httplib::Server::HandlerResponse::Handled;
    };
    server.set_error_handler(std::move(bareErrors));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        WriteDetail(response, 500, "Internal server error.");
    });
    // Method, path and status only: bodies carry the password, headers the token.
    server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        Log(Escaped(request.method) + " " + Escaped(request.path) + " " + std::to_string(response.status));
    });
}

bool DemoApiServer::Refuse(const std::string& method, const std::string& path, httplib::Response& response) const {
    const auto route = methods_.find(path);
    if (route == methods_.end()) {
        WriteDetail(response, 404, StatusText(404));
        return true;
    }
    // As for FastAPI's GET routes, HEAD goes with GET.
    if (method == route->second || (method == "HEAD" && route->second == "GET")) return false;
    response.set_header("Allow", route->second == "GET" ? "GET, HEAD" : route->second);
    WriteDetail(response, 405, StatusText(405));
    return true;
}

void DemoApiServer::SignIn(const std::string& text, httplib::Response& response) {
    // Errors name the offending field but never echo the body: it holds the password.
    nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded()) {
        WriteValidation(response, Json::array({ValidationItem("json_invalid", "JSON decode error", Json::array({"body"}))}));
        return;
    }
    if (!body.is_object()) {
        WriteValidation(response,
                        Json::array({ValidationItem("model_attributes_type",
                                                    "Input should be a valid dictionary or object to extract fields from",
                                                    Json::array({"body"}))}));
        return;
    }
    Json items = Json::array();
    for (const char* field : {"username", "password"}) {
        auto member = body.find(field);
        if (member == body.end()) {
            items.push_back(ValidationItem("missing", "Field required", Json::array({"body", field})));
        } else if (!member->is_string()) {
            items.push_back(ValidationItem("string_type", "Input should be a valid string", Json::array({"body", field})));
        }
    }
    if (!items.empty()) {
        WriteValidation(response, std::move(items));
        return;
    }
    if (!credentials_.Matches(body["username"].get_ref<const std::string&>(),
                              body["password"].get_ref<const std::string&>())) {
        WriteUnauthorized(response, "Incorrect username or password.");
        return;
    }
    std::string token = tokens_.Issue(Now(), options_.tokenSeconds);
    WriteJson(response, 200,
              Json{{"access_token", token}, {"token_type", "bearer"}, {"expires_in", std::max(0, options_.tokenSeconds)}});
}

bool DemoApiServer::Authorize(const httplib::Request& request, httplib::Response& response) {
    std::string header = Trim(request.get_header_value("Authorization"));
    if (header.empty()) {
        WriteUnauthorized(response, "Not authenticated.");
        return false;
    }
    std::size_t blank = header.find(' ');
    std::string scheme = header.substr(0, blank);
    std::string token = blank == std::string::npos ? "" : Trim(header.substr(blank + 1));
    if (!DemoQuery::SameText(scheme, "bearer") || token.empty()) {
        WriteUnauthorized(response, "Invalid authentication credentials; a bearer token is required.");
        return false;
    }
    switch (tokens_.Validate(token, Now())) {
        case TokenStore::Check::Valid:
            return true;
        case TokenStore::Check::Expired:
            WriteUnauthorized(response, "Access token expired.");
            return false;
        case TokenStore::Check::Unknown:
            break;
    }
    WriteUnauthorized(response, "Invalid access token.");
    return false;
}

}  // namespace Tools::DemoApi
