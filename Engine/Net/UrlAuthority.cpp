/*
 * Splits and resolves URLs with libcurl's parser and tells whether a host is this computer. Parse
 * and Resolve both load their first URL through ReadUrl, which gives an empty handle on failure,
 * and copy the parts they need out of it. The loopback test works on the stored text alone and
 * makes no name lookup.
 */
#include "Engine/Net/UrlAuthority.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cstring>
#include <memory>

#include "Engine/Net/TransferPool.h"
#include "Engine/Text/Text.h"

namespace Engine::Net {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// None when the URL lacks the part. libcurl allocates the text, so it is copied and given back
// with curl_free.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// A NUL would end the text early for libcurl and hide what follows it.
bool SetUrl(CURLU* url, std::string_view text) {
    return text.find('\0') == std::string_view::npos &&
           curl_url_set(url, CURLUPART_URL, std::string(text).c_str(), 0) == CURLUE_OK;
}

UrlHandle ReadUrl(std::string_view url) {
    TransferPool::Shared();  // initialises libcurl before its first use
    UrlHandle handle(curl_url());
    if (handle && !SetUrl(handle.get(), url)) handle.reset();
    return handle;
}

}  // namespace

std::optional<UrlAuthority> UrlAuthority::Parse(std::string_view url) {
    const UrlHandle handle = ReadUrl(url);
    if (!handle) return std::nullopt;
    auto scheme = Part(handle.get(), CURLUPART_SCHEME);
    auto host = Part(handle.get(), CURLUPART_HOST);
    // A URL may parse and still have no host, which leaves nothing to check or connect to.
    if (!scheme || !host || host->empty()) return std::nullopt;
    return UrlAuthority{Text::ToLowerInvariant(*scheme), std::move(*host)};
}

std::optional<std::string> UrlAuthority::Resolve(std::string_view base, std::string_view reference) {
    const UrlHandle handle = ReadUrl(base);
    // Set on a URL that holds one, a relative reference is resolved against it.
    if (!handle || !SetUrl(handle.get(), reference)) return std::nullopt;
    return Part(handle.get(), CURLUPART_URL);
}

bool UrlAuthority::IsLoopbackHost() const {
    if (Text::EqualsIgnoreCase(host, "localhost")) return true;
    // An IPv6 host keeps its brackets, which inet_pton does not accept: "[::1]" has 5 characters,
    // and the 3 from index 1 are "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr address{};
        const std::string literal = host.substr(1, host.size() - 2);
        // Compares the binary form, so a longer spelling of the same address matches too.
        return inet_pton(AF_INET6, literal.c_str(), &address) == 1 &&
               std::memcmp(&address, &in6addr_loopback, sizeof address) == 0;
    }
    in_addr address{};
    // Names other than localhost do not parse as an address and count as remote, whatever they
    // resolve to.
    if (inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
    // The address is in network byte order; after ntohl its first number is the top byte:
    // 0x7F000001 >> 24 is 0x7F, or 127.
    return (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace Engine::Net
